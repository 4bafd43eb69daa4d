/*
 * Sets up the Conditions list window as a TListValuesF whose behaviour comes entirely from the
 * texts returned by windowTexts(): the list kind, captions, help topic, menu and page wording, and
 * the upper-case rule.
 */
#include "lists/ui/TConditionsF.h"

#include "app/Database.h"
#include "app/Settings.h"

TConditionsF::TConditionsF(QWidget *parent)
    : TConditionsF(Database::connection(), parent)
{
}

// build() runs here, after the base constructor has stored the texts and the database, so the
// pages and menus are made with this window's wording.
TConditionsF::TConditionsF(const QSqlDatabase &db, QWidget *parent)
    : TListValuesF(windowTexts(), db, parent)
{
    build();
}

ListWindowTexts TConditionsF::windowTexts()
{
    ListWindowTexts t;
    t.kind = ListKind::Conditions;
    t.objectName = QStringLiteral("ConditionsF");
    t.caption = QStringLiteral("Conditions");
    t.helpTopic = QStringLiteral("1015");
    t.countNoun = QStringLiteral("Condition");
    t.addPage = QStringLiteral("Add a New Condition");
    t.printList = QStringLiteral("Print Conditions List");
    t.listTitle = QStringLiteral("Record Conditions");
    t.listHeading = QStringLiteral("Condition");
    // named() replaces %1 with the condition, e.g. "Mint" gives "Records in Mint Condition".
    t.recordsMenu = QStringLiteral("Records in %1 Condition");
    t.recordsHeading = QStringLiteral("Records in %1 Condition - A Side Info Only");
    t.recordsReport = QStringLiteral("Records in %1 Condition");
    t.modifiedName = QStringLiteral("Modified Condition");
    t.modifyOnly = QStringLiteral("Only Change the Condition");
    t.modifyUpdate = QStringLiteral("Change the Condition and Update All Records ");
    t.deleteOnly = QStringLiteral("Only Delete the Condition");
    t.deleteWithRecords = QStringLiteral("Delete the Condition and All Records In This Condition");
    t.deleteListHeading = QStringLiteral("Records In This Condition - A Side Only");
    t.caseMenu = QStringLiteral("Modify Case - Conditions and Records");
    // The setting is read through this function when the window is first shown, not when the texts
    // are made.
    t.upperCase = [] { return settings().tabStops.conditionCaps; };
    return t;
}
