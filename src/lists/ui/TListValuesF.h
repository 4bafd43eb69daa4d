#pragma once

#include "lists/ListValueOperations.h"
#include "platform/BandReport.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class GridModel;
class IncrementalSearch;
class LinkLabel;
class QAction;
class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QTableWidget;

// The texts and rules in which the list windows differ ("%1" stands for
// the value being handled).
struct ListWindowTexts
{
    ListKind kind = ListKind::Labels;
    QString objectName;        // "LabelsF"
    QString caption;           // window caption and list page heading
    QString helpTopic;
    QString countNoun;         // "Label": the grid's count reads "3 Labels"
    QString addPage;           // "Add a New Record Label"
    QString addNote;           // below the add page's name box (may be empty)
    QString listNote;          // beside the grid (may be empty)
    QString printList;         // "Print Record Labels List"
    QString listTitle;         // title of the list printout
    QString listHeading;       // column heading of the list printout
    QString recordsMenu;       // "Records with %1 Label"
    QString recordsHeading;    // "Records with %1 Label - A Side Info Only"
    QString recordsReport;     // "Records with %1 Label"
    QString modifiedName;      // heading of the modify page's name box
    QString modifyOnly;        // the modify options
    QString modifyUpdate;
    QString modifyNote;        // below the modify options (may be empty)
    QString deleteOnly;        // the delete options
    QString deleteWithRecords;
    QString deleteListHeading; // "Records With This Record Label - A Side Only"
    QString caseMenu;          // the case submenu; empty: none
    int minimumToDelete = 1;   // Delete is offered from this many values on
    std::function<bool()> upperCase; // the tab-stop upper-case setting
};

// The pattern of the reference list windows (record labels, conditions,
// music styles and, with its details, locations): a read-only list with
// incremental search and the new-record default, and the pages that add,
// modify (rename) and delete a value, list the records holding it and
// print them; the case changes of the whole list. ListOps does the work;
// the window gathers the input and shows the result.
class TListValuesF : public QDialog
{
    Q_OBJECT
public:
    enum class Page { List, Records, Modify, Delete, Add };

    TListValuesF(const ListWindowTexts &texts, const QSqlDatabase &db, QWidget *parent);
    ~TListValuesF() override;

    const ListWindowTexts &texts() const { return m_texts; }
    Page page() const;
    // The value of the grid's focused row (empty with none).
    QString currentValue() const;
    bool selectValue(const QString &value);

    // The commands of the menus, links and buttons.
    void showRecords();
    void showModify();
    void showDelete();
    void showAdd();
    void backToList();
    void clearDefault();
    void changeDefault();
    void printList();
    void printRecords();
    void modifyCase(ListOps::CaseChange change);
    // Renames the menu entries for the focused value and enables them.
    void updateMenus();

    // Shows a printout; the default opens the print preview maximised.
    std::function<void(const BandReport &, const QString &title)> showReport;

protected:
    // Builds the window; subclasses call it from their constructor.
    void build();
    // A part shown below the grid on the list page (none by default).
    virtual QWidget *buildDetails(QWidget *parent);
    // The focused value changed (also to none).
    virtual void focusedValueChanged(const QString &value);
    // Writes what the part below the grid holds unsaved, before the window
    // leaves the list page or closes.
    virtual void commitDetails();
    virtual BandReport listReport();
    // The window's fixed size.
    virtual QSize windowSize() const;

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void refreshGrid(const QString &select = QString());

    QSqlDatabase m_db;
    QStackedWidget *m_pages = nullptr;

public Q_SLOTS:
    void done(int result) override;

private:
    QWidget *buildListPage();
    QWidget *buildRecordsPage();
    QWidget *buildModifyPage();
    QWidget *buildDeletePage();
    QWidget *buildAddPage();
    void buildMenus();
    void setPage(Page page, const QString &heading);
    void onCurrentChanged();
    void showDefault();
    void applyUpperCase();
    void saveNewValue();
    void modifyValue();
    void deleteValue();
    void bottomButtonClicked();
    void focusSoon(QWidget *target);
    QString named(const QString &pattern, const QString &value) const;

    ListWindowTexts m_texts;
    GridModel *m_model = nullptr;
    IncrementalSearch *m_search = nullptr;
    QString m_pageValue;       // the value the open page works on
    QString m_shownValue;      // the focused value the list page shows
    bool m_defaultChanged = false;
    bool m_shown = false;

    QLabel *m_heading = nullptr;
    QPushButton *m_bottom = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_actionsMenu = nullptr;
    QMenu *m_popup = nullptr;
    QList<QAction *> m_recordsActions, m_modifyActions, m_deleteActions, m_addActions;

    // list
    QTableView *m_grid = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_default = nullptr;
    LinkLabel *m_clear = nullptr;
    QLabel *m_focused = nullptr;
    LinkLabel *m_changeDefault = nullptr;
    // records
    QTableWidget *m_records = nullptr;
    QLabel *m_recordsCount = nullptr;
    QPushButton *m_print = nullptr;
    // modify
    QLineEdit *m_modName = nullptr;
    QGroupBox *m_modGroup = nullptr;
    QRadioButton *m_modOnly = nullptr;
    QRadioButton *m_modUpdate = nullptr;
    QPushButton *m_modify = nullptr;
    // delete
    QListWidget *m_delList = nullptr;
    QLabel *m_delCount = nullptr;
    QGroupBox *m_delGroup = nullptr;
    QRadioButton *m_delOnly = nullptr;
    QRadioButton *m_delRecords = nullptr;
    QPushButton *m_delete = nullptr;
    // add
    QLineEdit *m_newName = nullptr;
};
