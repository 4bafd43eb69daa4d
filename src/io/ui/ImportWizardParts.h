#pragma once

#include "io/ImportFields.h"
#include "platform/Progress.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class EnterMovesFocus;
class LinkLabel;
class QCheckBox;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QAbstractItemModel;
class QDialog;
class QPushButton;
class QRadioButton;
class QTableView;
class QSpinBox;

// Pieces the import wizards of files (DBF, version 4.5, version 5) share.
namespace ImportWizardParts {

// The header panel (Pn1) that shows the active page's hint.
QLabel *pageHint(QWidget *parent);
// Lays out a wizard: the page hint above the pages, Cancel (BtCancel,
// rejects the wizard) below them. Returns Cancel.
QPushButton *frame(QDialog *window, QLabel *hint, QWidget *pages);
// A link label with the wizards' look.
LinkLabel *link(const QString &name, const QString &text, QWidget *parent);
// A button that Enter in an editor does not press.
QPushButton *button(const QString &name, const QString &text, QWidget *parent);

// The read-only grid (GrImport) of a window that shows import data, on the
// model; finishViewWindow() then selects its first row and puts it above
// Close (BtClose) in the window.
QTableView *viewGrid(QWidget *window, QAbstractItemModel *model);
void finishViewWindow(QDialog *window, QTableView *grid);

// F1 anywhere in the window opens the help topic.
void openHelpOnF1(QWidget *window, const QString &topic);
// Closing the open drop-down of the list (by a choice, Enter or Escape)
// moves the focus on to the next control. A closed list that changes its
// value by a key (Down, a letter) keeps the focus, so every list can be set
// by keyboard; Enter moves on from there (EnterMovesFocus).
void moveOnWhenListCloses(QComboBox *list);

// Before an import deletes the records there: refuses a second replace in
// one session and makes the safety copy (or lets the collector go on
// without it). False when the import is not to run.
bool mayReplaceData(const QString &operation);
// Tells that the import failed and changed nothing.
void importFailed(const QString &error);

// The action label (LbAction), the "Progress" caption and the progress bar
// (ConProg) of a wizard's last page, hidden while no import runs.
struct ProgressParts
{
    QLabel *action = nullptr;
    QLabel *caption = nullptr;
    QProgressBar *bar = nullptr;
    QHBoxLayout *row = nullptr; // the caption and the bar

    void setVisible(bool visible);
};
ProgressParts progressParts(QWidget *page);

// The progress of an import, shown by an action label and a progress bar
// on the wizard's last page. Installs itself while alive.
class PageProgress : public Progress
{
public:
    PageProgress(QLabel *action, QProgressBar *bar);
    ~PageProgress() override;
    void begin(const QString &caption, int maximum) override;
    void step() override;
    void setPosition(int position) override;
    void setCaption(const QString &caption) override;
    void end() override;

private:
    QLabel *m_action;
    QProgressBar *m_bar;
    Progress *m_previous;
};

} // namespace ImportWizardParts

// The field page of an import wizard: one assignment list per record field
// (CbRPM, CbArtistA, ...) filled from the file's column names, and the
// artist options (CbABCombined, CbSepArtists, EdSepChar). changed() is
// emitted after every change of a choice.
class ImportFieldsPanel : public QWidget
{
    Q_OBJECT
public:
    ImportFieldsPanel(EnterMovesFocus *enterMovesOn, QWidget *parent = nullptr);

    // Fills every list from the columns and resets every choice.
    void fill(const QStringList &columns);
    ImportFields::Assignment assignment() const;
    bool requiredFieldsComplete() const;
    QComboBox *fieldList(ImportFields::Field field) const { return m_lists[size_t(field)]; }
    void setRpmCaption(const QString &caption);

Q_SIGNALS:
    void changed();

private:
    void artistChoicesChanged();
    void combinedChanged();

    std::array<QComboBox *, ImportFields::FieldCount> m_lists{};
    QLabel *m_rpmCaption = nullptr;
    QCheckBox *m_combined = nullptr;   // CbABCombined
    QCheckBox *m_split = nullptr;      // CbSepArtists
    QLabel *m_sepBy = nullptr;         // LbSepBy
    QLineEdit *m_sepChar = nullptr;    // EdSepChar
};

// The last page of an import wizard: the location list (CbImpLoc), the
// keep-or-delete group for the records already there (RgKeepData), the
// record numbering list (CbNumberOption) with the starting number
// (EdStartNumber), the action label and progress bar, and Back with the
// import button (BtImport). With the usual numbering the panel runs the
// numbering choices itself: "Enter the Starting Number" alone on an empty
// catalogue, else an entered or the next consecutive number once "Add
// Import to Existing Data" is chosen.
class ImportChoicesPanel : public QWidget
{
    Q_OBJECT
public:
    enum class LinkPlace { None, Top, BelowNumbering };
    struct Setup
    {
        QString pageName;                 // the page's objectName
        QString backName;                 // the Back button's objectName
        QString importCaption;            // BtImport's caption
        QString linkName;                 // the view link, when there is one
        QString linkCaption;
        LinkPlace linkPlace = LinkPlace::None;
        bool enterMovesOnLocation = true;
        bool usualNumbering = true;       // false: the wizard runs the numbering list
    };

    ImportChoicesPanel(const Setup &setup, EnterMovesFocus *enterMovesOn, const QSqlDatabase &db,
                       QWidget *parent = nullptr);

    QComboBox *location() const { return m_location; }
    QGroupBox *keepBox() const { return m_keepBox; }
    QButtonGroup *keepData() const { return m_keepData; }
    QRadioButton *addData() const { return m_addData; }
    QRadioButton *deleteData() const { return m_deleteData; }
    QComboBox *numberOption() const { return m_numberOption; }
    QLabel *startLabel() const { return m_startLabel; }
    QSpinBox *startNumber() const { return m_startNumber; }
    QLabel *action() const { return m_progress.action; }
    QProgressBar *progressBar() const { return m_progress.bar; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *importButton() const { return m_import; }
    LinkLabel *viewLink() const { return m_link; }

    // Fills the location list and selects its first entry.
    void fillLocations(const QStringList &items);
    // Neither keep nor delete chosen.
    void clearKeepChoice();
    // The usual numbering for a catalogue that is empty or not; also
    // clears the keep choice.
    void prepareNumbering(bool catalogueEmpty);
    bool replaceChosen() const;
    void setProgressVisible(bool visible) { m_progress.setVisible(visible); }

private:
    void keepDataChosen();
    void numberOptionChosen();

    QSqlDatabase m_db;
    ImportWizardParts::ProgressParts m_progress;
    LinkLabel *m_link = nullptr;
    QComboBox *m_location = nullptr;
    QGroupBox *m_keepBox = nullptr;
    QButtonGroup *m_keepData = nullptr;
    QRadioButton *m_addData = nullptr;
    QRadioButton *m_deleteData = nullptr;
    QComboBox *m_numberOption = nullptr;
    QLabel *m_startLabel = nullptr;
    QSpinBox *m_startNumber = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_import = nullptr;
};
