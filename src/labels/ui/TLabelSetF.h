#pragma once

#include "labels/LabelSettings.h"

#include <QDialog>
#include <QHash>
#include <functional>

class PagePreview;
class QAction;
class QLabel;
class QListWidget;
class QPushButton;

// "Label Settings": chooses the active label setting of a kind, and makes
// new settings (copies of a layout), renames and deletes them. The values
// of the setting chosen in the list are shown read-only, with a sheet of
// empty label frames in its layout. OK ("Use selected setting for Sleeve
// labels") makes the chosen setting the active one; renaming an active
// setting changes the active name in settings() at once.
class TLabelSetF : public QDialog
{
    Q_OBJECT
public:
    TLabelSetF(const QString &activeSetting, LabelKind kind, QWidget *parent = nullptr);

    // The setting chosen in the list.
    QString chosenSetting() const { return m_chosen; }
    void choose(const QString &name);

    // The "File" menu commands on the chosen setting. The dialogs that ask
    // for a name can be replaced (tests); they return an empty name on Cancel.
    void newSetting();
    void renameSetting();
    void deleteSetting();
    using NameAsker = std::function<QString(const QString &current)>;
    void setNewNameAsker(NameAsker asker) { m_askNewName = std::move(asker); }
    void setRenameAsker(NameAsker asker) { m_askRename = std::move(asker); }

    QListWidget *settingList() const { return m_list; }
    QAction *renameAction() const { return m_rename; }
    QAction *deleteAction() const { return m_delete; }
    QPushButton *useButton() const { return m_use; }

private:
    void fillList(const QString &select);
    void showChosen();

    QString m_active;
    LabelKind m_kind;
    QString m_chosen;
    NameAsker m_askNewName;
    NameAsker m_askRename;
    QListWidget *m_list;
    QHash<QString, QLabel *> m_values;
    QWidget *m_detailBox = nullptr;
    PagePreview *m_sheet;
    QPushButton *m_use;
    QAction *m_rename;
    QAction *m_delete;
};
