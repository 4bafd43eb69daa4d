/*
 * Makes the generic list-values window into the music styles window by giving it the texts for its
 * captions, menus and reports. Both constructors end in the same base setup.
 */
#include "lists/ui/TStylesF.h"

#include "app/Database.h"
#include "app/Settings.h"

TStylesF::TStylesF(QWidget *parent)
    : TStylesF(Database::connection(), parent)
{
}

TStylesF::TStylesF(const QSqlDatabase &db, QWidget *parent)
    : TListValuesF(windowTexts(), db, parent)
{
    // Called only after the base has been constructed with these texts and the database.
    build();
}

ListWindowTexts TStylesF::windowTexts()
{
    ListWindowTexts t;
    t.kind = ListKind::Styles;
    t.objectName = QStringLiteral("StylesF");
    t.caption = QStringLiteral("Music Styles");
    t.helpTopic = QStringLiteral("1020");
    t.countNoun = QStringLiteral("Style");
    t.addPage = QStringLiteral("Add a New Music Style");
    t.printList = QStringLiteral("Print Music Styles List");
    t.listTitle = QStringLiteral("Music Styles");
    t.listHeading = QStringLiteral("Style");
    // These texts carry a %1 placeholder, unlike the fixed captions above.
    t.recordsMenu = QStringLiteral("Records with %1 Style");
    t.recordsHeading = QStringLiteral("Records with %1 Style - A Side Info Only");
    t.recordsReport = QStringLiteral("Records in %1 Music Style");
    t.modifiedName = QStringLiteral("Modified Music Style Name");
    t.modifyOnly = QStringLiteral("Only Change the Music Style Name");
    t.modifyUpdate = QStringLiteral("Change the Music Style and Update All Records ");
    t.deleteOnly = QStringLiteral("Only Delete the Music Style");
    t.deleteWithRecords = QStringLiteral("Delete the Music Style and All Records With This Style");
    t.deleteListHeading = QStringLiteral("Records With This Music Style - A Side Only");
    t.caseMenu = QStringLiteral("Modify Case - Styles and Records");
    // A function, not a stored value: the styleCaps setting is read on each call, so a later
    // change to it is seen.
    t.upperCase = [] { return settings().tabStops.styleCaps; };
    return t;
}
