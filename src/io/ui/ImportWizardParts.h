#pragma once

#include "io/ImportFields.h"
#include "platform/Progress.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class EnterMovesFocus;
class LinkLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Pieces the import wizards of files (DBF, version 4.5, version 5) share.
namespace ImportWizardParts {

// The header panel (Pn1) that shows the active page's hint.
QLabel *pageHint(QWidget *parent);
// A link label with the wizards' look.
LinkLabel *link(const QString &name, const QString &text, QWidget *parent);
// A button that Enter in an editor does not press.
QPushButton *button(const QString &name, const QString &text, QWidget *parent);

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
