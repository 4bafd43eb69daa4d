/*
 * Applies the tab-stop and capital-letter settings to a form's editors, walking the tab-stop item
 * table and finding each editor by object name. setTabStop gives an editor, a combo box's line
 * edit and any buttons under it either Tab-and-click focus or click-only focus. setUpperCase sets
 * the "caps" property on the line edit itself or the one inside a combo box.
 */
#include "records/ui/EditorTabStops.h"

#include "app/TabStopItems.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace {

void setTabStop(QWidget *editor, bool on)
{
    const Qt::FocusPolicy policy = on ? Qt::StrongFocus : Qt::ClickFocus;
    editor->setProperty("tabStop", on);
    editor->setFocusPolicy(policy);
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->lineEdit())
        combo->lineEdit()->setFocusPolicy(policy);
    // The buttons of a group of choices (script options).
    for (QAbstractButton *b : editor->findChildren<QAbstractButton *>())
        b->setFocusPolicy(policy);
}

void setUpperCase(QWidget *editor, bool on)
{
    QLineEdit *line = qobject_cast<QLineEdit *>(editor);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        line = combo->lineEdit();
    if (line)
        line->setProperty("caps", on);
}

} // namespace

void applyTabStopsAndCase(QWidget *form, const TabStops &tabStops)
{
    for (const TabStopItem &item : tabStopItems()) {
        for (const QString &name : item.editors) {
            auto *editor = form->findChild<QWidget *>(name);
            if (!editor)
                continue;
            // item.tab and item.upperCase are pointers to TabStops members; when upperCase is
            // null, the editor's case setting is left alone.
            setTabStop(editor, tabStops.*item.tab);
            if (item.upperCase)
                setUpperCase(editor, tabStops.*item.upperCase);
        }
    }
}
