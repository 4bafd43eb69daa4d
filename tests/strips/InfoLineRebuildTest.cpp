/*
 * Tests how changes to the info line settings rebuild the INFOA and INFOB columns of recs.
 * infoLinesToRebuild compares old and new settings and names the sides to rebuild without asking.
 * UpdateInfoLines asks through the prompter, whose scripted answers are used in order, then
 * rewrites or clears the chosen sides. RebuildInfoLines rewrites in one go and reports errors.
 * Catalogue seeds three records whose typed info lines show whether anything was overwritten; the
 * last test drives the TInfoLineF window.
 */
#include "strips/InfoLineRebuild.h"
#include "strips/ui/TInfoLineF.h"

#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A default InfoSettings is treated by these tests as manual entry on both sides; this one builds
// the A side from two fields, with sep choosing the separator.
InfoSettings twoFieldsA(int sep = 1)
{
    InfoSettings i;
    i.infoAStyle = kInfoTwoFields;
    i.infoA1Index = 0; // Record Label
    i.infoA2Index = 1; // Cat #
    i.infoASep = sep;
    return i;
}

// The exact prompt texts, which the tests expect in the order they are asked.
const QString kUpdateAll = QStringLiteral("Click YES to update all records\nwith the Info Lines changes.\n"
                                          "Click NO to not update the records.");
const QString kClearA = QStringLiteral("You are changing the A Side Info Line to Manual Entry\n"
                                       "Do you want to clear the existing A Side Info data?");

// Three records with their own info lines.
struct Catalogue {
    TestDatabase db;
    Catalogue()
    {
        QSqlQuery q(db.db());
        q.exec(QStringLiteral("DELETE FROM recs"));
        // The third record has no catalogue number, which shows the separator is left out when a
        // field is empty.
        q.prepare(QStringLiteral("INSERT INTO recs (ARTISTA, LABEL, MFG_ID, INFOA, INFOB) VALUES (?, ?, ?, ?, ?)"));
        const QStringList rows[] = {
            {"The Platters", "Mercury", "70753", "typed A 1", "typed B 1"},
            {"Elvis Presley", "RCA Victor", "47-6604", "typed A 2", "typed B 2"},
            {"Patsy Cline", "Decca", "", "typed A 3", "typed B 3"},
        };
        for (const QStringList &r : rows) {
            for (int i = 0; i < r.size(); ++i)
                q.bindValue(i, r.at(i));
            EXPECT_TRUE(q.exec());
        }
    }
    QStringList column(const char *name) const
    {
        QSqlQuery q(db.db());
        // Ordered by RLOC so each column comes back as a list in a fixed row order.
        q.exec(QStringLiteral("SELECT %1 FROM recs ORDER BY RLOC").arg(QLatin1String(name)));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

} // namespace

TEST(InfoLines, WhichSidesNeedRebuildingWithoutAsking)
{
    InfoSettings manual;
    InfoSettings sepChanged = twoFieldsA(1);
    sepChanged.infoASep = 2;
    InfoSettings bOneField = twoFieldsA();
    bOneField.infoBStyle = kInfoOneField;
    InfoSettings manualWithOtherFields;
    manualWithOtherFields.infoA1Index = 5;

    struct Case {
        const char *what;
        InfoSettings before, after;
        InfoLineSides expected;
    };
    // Only a switch to a built style, or a changed separator, rebuilds on its own; going back to
    // manual is asked about, and field choices while manual count for nothing.
    const Case cases[] = {
        {"manual stays manual", manual, manual, {}},
        {"manual with other fields listed", manual, manualWithOtherFields, {}},
        {"nothing changed", twoFieldsA(), twoFieldsA(), {}},
        {"manual to two fields", manual, twoFieldsA(), {true, false}},
        {"only the separator", twoFieldsA(1), sepChanged, {true, false}},
        {"B side to one field", twoFieldsA(), bOneField, {false, true}},
        {"two fields to manual: asked, not assumed", twoFieldsA(), manual, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(infoLinesToRebuild(c.before, c.after), c.expected) << c.what;
}

TEST(InfoLines, TurningASideManualAndAnsweringYesTwiceEmptiesIt)
{
    Catalogue cat;
    ScriptedPrompter prompter;
    // The first Yes answers the clear question and the second the update-all question; the
    // finished message follows, and only the A side is emptied.
    prompter.answer(Prompter::Answer::Yes).answer(Prompter::Answer::Yes);
    EXPECT_TRUE(UpdateInfoLines(twoFieldsA(), InfoSettings(), cat.db.db()));
    EXPECT_EQ(prompter.texts(), (QStringList{kClearA, kUpdateAll, QStringLiteral("The Info Lines update is finished.")}));
    EXPECT_EQ(cat.column("INFOA"), (QStringList{"", "", ""}));
    EXPECT_EQ(cat.column("INFOB"), (QStringList{"typed B 1", "typed B 2", "typed B 3"}));
}

TEST(InfoLines, NoToClearingLeavesTheRecordsAlone)
{
    Catalogue cat;
    ScriptedPrompter prompter;
    // No to clearing stops at once: no further question, false returned, records unchanged.
    prompter.answer(Prompter::Answer::No);
    EXPECT_FALSE(UpdateInfoLines(twoFieldsA(), InfoSettings(), cat.db.db()));
    EXPECT_EQ(prompter.texts(), QStringList{kClearA});
    EXPECT_EQ(cat.column("INFOA"), (QStringList{"typed A 1", "typed A 2", "typed A 3"}));
}

TEST(InfoLines, ASeparatorChangeAsksAndRebuildsLikeTheSaveRule)
{
    Catalogue cat;
    InfoSettings comma = twoFieldsA(2);
    {
        ScriptedPrompter prompter;
        prompter.answer(Prompter::Answer::No);
        // A separator change skips the clear question and asks only whether to update all records.
        EXPECT_FALSE(UpdateInfoLines(twoFieldsA(1), comma, cat.db.db()));
        EXPECT_EQ(prompter.texts(), QStringList{kUpdateAll});
        EXPECT_EQ(cat.column("INFOA"), (QStringList{"typed A 1", "typed A 2", "typed A 3"}));
    }
    ScriptedPrompter prompter;
    prompter.answer(Prompter::Answer::Yes);
    EXPECT_TRUE(UpdateInfoLines(twoFieldsA(1), comma, cat.db.db()));
    // An empty field leaves out the separator, as saving a record does.
    EXPECT_EQ(cat.column("INFOA"), (QStringList{"Mercury, 70753", "RCA Victor, 47-6604", "Decca"}));
    EXPECT_EQ(cat.column("INFOB"), (QStringList{"typed B 1", "typed B 2", "typed B 3"}));
}

TEST(InfoLines, AFailedUpdateChangesNoRecord)
{
    Catalogue cat;
    QSqlQuery q(cat.db.db());
    // The trigger rejects only the third row, yet all three rows must stay unchanged, so the rows
    // already rewritten are undone as well.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse_third BEFORE UPDATE OF INFOA ON recs "
                                      "WHEN NEW.LABEL = 'Decca' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QString error;
    InfoSettings oneField;
    oneField.infoAStyle = kInfoOneField;
    oneField.infoA1Index = 0;
    EXPECT_FALSE(RebuildInfoLines(oneField, {true, false}, cat.db.db(), &error));
    // The database's own message is passed through in the error text.
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    EXPECT_EQ(cat.column("INFOA"), (QStringList{"typed A 1", "typed A 2", "typed A 3"}));
}

TEST(InfoLines, WindowEnablesTheListsByStyleAndReturnsItsValues)
{
    TInfoLineF dialog;
    InfoSettings start;
    start.infoBStyle = kInfoOneField;
    start.infoB1Index = 21;
    // With A manual and B set to one field, only the first B list is enabled; index 21 of the 27
    // choices reads "Record Number".
    dialog.load(start);
    auto *a1 = dialog.findChild<QComboBox *>(QStringLiteral("CbInfoA1"));
    auto *a2 = dialog.findChild<QComboBox *>(QStringLiteral("CbInfoA2"));
    auto *aSep = dialog.findChild<QComboBox *>(QStringLiteral("CbInfoASep"));
    auto *b1 = dialog.findChild<QComboBox *>(QStringLiteral("CbInfoB1"));
    auto *b2 = dialog.findChild<QComboBox *>(QStringLiteral("CbInfoB2"));
    ASSERT_TRUE(a1 && a2 && aSep && b1 && b2);
    EXPECT_EQ(a1->count(), 27);
    EXPECT_FALSE(a1->isEnabled());
    EXPECT_FALSE(a2->isEnabled());
    EXPECT_TRUE(b1->isEnabled());
    EXPECT_FALSE(b2->isEnabled());
    EXPECT_EQ(b1->currentText(), QStringLiteral("Record Number"));

    // Choosing two fields for A enables both A lists and the separator; values() then returns the
    // choices made, with the B side left as loaded.
    dialog.findChild<QRadioButton *>(QStringLiteral("RbInfoATwo"))->click();
    EXPECT_TRUE(a1->isEnabled());
    EXPECT_TRUE(a2->isEnabled());
    EXPECT_TRUE(aSep->isEnabled());
    aSep->setCurrentIndex(3);
    a2->setCurrentIndex(4);
    const InfoSettings v = dialog.values();
    EXPECT_EQ(v.infoAStyle, kInfoTwoFields);
    EXPECT_EQ(v.infoA2Index, 4);
    EXPECT_EQ(v.infoASep, 3);
    EXPECT_EQ(v.infoBStyle, kInfoOneField);
    EXPECT_EQ(v.infoB1Index, 21);
}
