/*
 * Tests that changing the info line settings rewrites the stored INFOA and INFOB columns only when
 * a side needs it, and only after the user agrees. infoLinesToRebuild picks the sides that change
 * without asking. updateInfoLines asks through the scripted prompter, which hands out its queued
 * answers in order and records every message text. rebuildInfoLines does the writing, and a
 * failure there must leave all rows untouched. Each test builds a fresh Catalogue, so every row
 * starts from its typed values.
 */
#include "records/InfoLineRebuild.h"

#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Only side A is set up; side B keeps whatever a default-constructed InfoSettings holds.
InfoSettings twoFieldsA(int sep = 1)
{
    InfoSettings i;
    i.infoAStyle = kInfoTwoFields;
    i.infoA1Index = 0; // Record Label
    i.infoA2Index = 1; // Cat #
    i.infoASep = sep;
    return i;
}

// These texts are compared verbatim with prompter.texts(), so any change to the wording of the
// dialogs must also be made here.
const QString kUpdateAll = QStringLiteral("Click YES to update all records\nwith the Info Lines changes.\n"
                                          "Click NO to not update the records.");
const QString kClearA = QStringLiteral("You are changing the A Side Info Line to Manual Entry\n"
                                       "Do you want to clear the existing A Side Info data?");

// Three records with their own info lines.
struct Catalogue {
    TestDatabase db;
    // The table is emptied first so that column() sees exactly these three rows, with RLOC order
    // matching insert order. The third row has an empty MFG_ID so that separator handling can be
    // checked.
    Catalogue()
    {
        QSqlQuery q(db.db());
        q.exec(QStringLiteral("DELETE FROM recs"));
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
    // The name is spliced into the SQL text, so only pass literal column names.
    QStringList column(const char *name) const
    {
        QSqlQuery q(db.db());
        q.exec(QStringLiteral("SELECT %1 FROM recs ORDER BY RLOC").arg(QLatin1String(name)));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

} // namespace

// The cases show that a side is rebuilt when its style leaves manual or its separator changes.
// Field indexes listed while a side stays manual do not count.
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
    // Expected values are written as {A side, B side}.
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

// Two Yes answers: the first clears side A, the second confirms the update of all records. A
// closing notice follows. INFOB keeps its typed text because only side A changed.
TEST(InfoLines, TurningASideManualAndAnsweringYesTwiceEmptiesIt)
{
    Catalogue cat;
    ScriptedPrompter prompter;
    prompter.answer(Prompter::Answer::Yes).answer(Prompter::Answer::Yes);
    EXPECT_TRUE(updateInfoLines(twoFieldsA(), InfoSettings(), cat.db.db()));
    EXPECT_EQ(prompter.texts(), (QStringList{kClearA, kUpdateAll, QStringLiteral("The Info Lines update is finished.")}));
    EXPECT_EQ(cat.column("INFOA"), (QStringList{"", "", ""}));
    EXPECT_EQ(cat.column("INFOB"), (QStringList{"typed B 1", "typed B 2", "typed B 3"}));
}

// A single No to the clearing question ends the run there: the update-all question is never shown
// and false is returned.
TEST(InfoLines, NoToClearingLeavesTheRecordsAlone)
{
    Catalogue cat;
    ScriptedPrompter prompter;
    prompter.answer(Prompter::Answer::No);
    EXPECT_FALSE(updateInfoLines(twoFieldsA(), InfoSettings(), cat.db.db()));
    EXPECT_EQ(prompter.texts(), QStringList{kClearA});
    EXPECT_EQ(cat.column("INFOA"), (QStringList{"typed A 1", "typed A 2", "typed A 3"}));
}

// The inner block keeps the first prompter's answers and recorded texts apart from the second run.
// Separator 2 gives ", ", as the expected values show.
TEST(InfoLines, ASeparatorChangeAsksAndRebuildsLikeTheSaveRule)
{
    Catalogue cat;
    InfoSettings comma = twoFieldsA(2);
    {
        ScriptedPrompter prompter;
        prompter.answer(Prompter::Answer::No);
        EXPECT_FALSE(updateInfoLines(twoFieldsA(1), comma, cat.db.db()));
        EXPECT_EQ(prompter.texts(), QStringList{kUpdateAll});
        EXPECT_EQ(cat.column("INFOA"), (QStringList{"typed A 1", "typed A 2", "typed A 3"}));
    }
    ScriptedPrompter prompter;
    prompter.answer(Prompter::Answer::Yes);
    EXPECT_TRUE(updateInfoLines(twoFieldsA(1), comma, cat.db.db()));
    // An empty field leaves out the separator, as saving a record does.
    EXPECT_EQ(cat.column("INFOA"), (QStringList{"Mercury, 70753", "RCA Victor, 47-6604", "Decca"}));
    EXPECT_EQ(cat.column("INFOB"), (QStringList{"typed B 1", "typed B 2", "typed B 3"}));
}

// The trigger aborts the update of the third (Decca) row. Even so, the first two rows keep their
// typed text, so the rewrite is all or nothing, and the trigger's message reaches error.
TEST(InfoLines, AFailedUpdateChangesNoRecord)
{
    Catalogue cat;
    QSqlQuery q(cat.db.db());
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse_third BEFORE UPDATE OF INFOA ON recs "
                                      "WHEN NEW.LABEL = 'Decca' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QString error;
    InfoSettings oneField;
    oneField.infoAStyle = kInfoOneField;
    oneField.infoA1Index = 0;
    // {true, false} asks for side A only.
    EXPECT_FALSE(rebuildInfoLines(oneField, {true, false}, cat.db.db(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    EXPECT_EQ(cat.column("INFOA"), (QStringList{"typed A 1", "typed A 2", "typed A 3"}));
}
