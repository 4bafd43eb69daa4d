/*
 * Sets up the Record Labels list window as a TListValuesF driven by the texts from windowTexts().
 * Its kind is Labels, which makes the base window also refill the label info lines on renames and
 * case changes.
 */
#include "lists/ui/TLabelsF.h"

#include "app/Database.h"
#include "app/Settings.h"

TLabelsF::TLabelsF(QWidget *parent)
    : TLabelsF(Database::connection(), parent)
{
}

// build() runs here, after the base constructor has stored the texts and the database, so the
// pages and menus use the label wording.
TLabelsF::TLabelsF(const QSqlDatabase &db, QWidget *parent)
    : TListValuesF(windowTexts(), db, parent)
{
    build();
}

ListWindowTexts TLabelsF::windowTexts()
{
    ListWindowTexts t;
    t.kind = ListKind::Labels;
    t.objectName = QStringLiteral("LabelsF");
    t.caption = QStringLiteral("Record Labels");
    t.helpTopic = QStringLiteral("1025");
    t.countNoun = QStringLiteral("Label");
    t.addPage = QStringLiteral("Add a New Record Label");
    t.printList = QStringLiteral("Print Record Labels List");
    t.listTitle = QStringLiteral("Record Labels");
    t.listHeading = QStringLiteral("Labels");
    // named() puts the label name in place of %1 for the menus, the page heading and the report
    // title.
    t.recordsMenu = QStringLiteral("Records with %1 Label");
    t.recordsHeading = QStringLiteral("Records with %1 Label - A Side Info Only");
    t.recordsReport = QStringLiteral("Records with %1 Label");
    t.modifiedName = QStringLiteral("Modified Record Label Name");
    t.modifyOnly = QStringLiteral("Only Change the Record Label Name");
    t.modifyUpdate = QStringLiteral("Change the Label Name and Update All Records ");
    t.modifyNote = QStringLiteral("Updating the records will update any Info Lines using this label");
    t.deleteOnly = QStringLiteral("Only Delete the Record Label");
    t.deleteWithRecords = QStringLiteral("Delete the Label and All Records With This Label");
    t.deleteListHeading = QStringLiteral("Records With This Record Label - A Side Only");
    t.caseMenu = QStringLiteral("Modify Case - Labels and Records");
    // The labelCaps setting is read when the window is first shown, so a change made before then
    // still takes effect.
    t.upperCase = [] { return settings().tabStops.labelCaps; };
    return t;
}
