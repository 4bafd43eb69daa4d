/*
 * Tests the label work tables: buildSleeveLabels and buildArtistLabels refill a table with the
 * given number of blank rows followed by one row per key, and readSleeveLabels and
 * readArtistLabels return those rows as LabelRow values. The bool argument switches the artist
 * text from the plain names to the file-style names. The sleeve rows then go through
 * sleeveLabelReport, which puts the blanks in the first places of page 1. recordKeysInArtistOrder
 * sorts record keys by display artist and can be limited to a range of record numbers.
 */
#include "labels/LabelSheet.h"
#include "labels/LabelWork.h"

#include "StripsDb.h"

#include <gtest/gtest.h>

TEST(LabelWork, SleeveLabelsPutBlanksFirstThenTheRecordsInTheOrderGiven)
{
    StripsDb db;
    const qint64 elvis = db.addRecord({{"RECNUM", 1001}, {"ARTISTA", "Elvis Presley"}, {"ARTISTB", "Elvis Presley"},
                                       {"DISPARTA", "PRESLEY, ELVIS"}, {"DISPARTB", "PRESLEY, ELVIS"},
                                       {"SONGA", "Hound Dog"}, {"SONGB", "Don't Be Cruel"},
                                       {"MFG_ID", "47-6604"}, {"RECCOST", 2.5}, {"SLVIMAGE1", "hound.jpg"}});
    const qint64 duet = db.addRecord({{"RECNUM", 1002}, {"ARTISTA", "Les Paul"}, {"ARTISTB", "Mary Ford"},
                                      {"DISPARTA", "PAUL, LES"}, {"DISPARTB", "FORD, MARY"}, {"SONGA", "How High"}});
    const qint64 caseOnly = db.addRecord({{"RECNUM", 1003}, {"ARTISTA", "The Platters"}, {"ARTISTB", "THE PLATTERS"}});

    QString error;
    // The keys are passed as duet, elvis, caseOnly, so rows 5 to 7 must follow that order rather
    // than the order the records were added.
    ASSERT_TRUE(buildSleeveLabels(db.db, 5, {duet, elvis, caseOnly}, false, &error)) << error.toStdString();
    QList<LabelRow> rows = readSleeveLabels(db.db, &error);
    ASSERT_EQ(rows.size(), 8);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(rows[i].blank) << i;
    EXPECT_EQ(rows[5].text("dispartist"), QStringLiteral("Les Paul/Mary Ford"));
    EXPECT_EQ(rows[6].text("dispartist"), QStringLiteral("Elvis Presley")); // same artist once
    // These two names differ only in case, and both are kept, so the same-artist check compares
    // case exactly.
    EXPECT_EQ(rows[7].text("dispartist"), QStringLiteral("The Platters/THE PLATTERS"));
    EXPECT_EQ(rows[6].text("songb"), QStringLiteral("Don't Be Cruel"));
    EXPECT_EQ(rows[6].text("slvimage"), QStringLiteral("hound.jpg"));
    EXPECT_DOUBLE_EQ(rows[6].values.value("reccost").toDouble(), 2.5);

    // Built again: the table starts over; with the file names.
    ASSERT_TRUE(buildSleeveLabels(db.db, 0, {duet}, true, &error));
    rows = readSleeveLabels(db.db, &error);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text("dispartist"), QStringLiteral("PAUL, LES/FORD, MARY"));

    // On the sheet the five blanks hold the first five places of page 1.
    ASSERT_TRUE(buildSleeveLabels(db.db, 5, QList<qint64>(10, elvis), false, &error));
    rows = readSleeveLabels(db.db, &error);
    SleeveLabelSetting s;
    const BandReport report = sleeveLabelReport(s, rows, SleeveLabelContent{});
    const QList<BandPlacement> page = report.placements(0);
    ASSERT_EQ(page.size(), 15);
    for (const BandPlacement &p : page) {
        // The test treats a band with more than one element as printed text, so each blank must
        // carry at most one element.
        const bool hasText = report.elements(p.band).size() > 1;
        EXPECT_EQ(hasText, p.band >= 5) << p.band;
        // The first record follows the five blanks, so it sits in the sixth place, row 5 of column
        // 0.
        if (p.band == 5) {
            EXPECT_EQ(p.row, 5);
            EXPECT_EQ(p.column, 0);
        }
    }
}

TEST(LabelWork, ArtistLabelsAndTheRecordsOfANumberRange)
{
    StripsDb db;
    // Removes the shipped artists so that only the two inserted here are selected.
    db.exec(QStringLiteral("DELETE FROM ARTISTS"));
    db.exec(QStringLiteral("INSERT INTO ARTISTS (ARTNAME, ARTFILE) VALUES ('Patsy Cline', 'CLINE, PATSY'), "
                           "('buddy holly', 'HOLLY, BUDDY')"));
    QString error;
    // The order ignores case, so "buddy holly" comes before "Patsy Cline".
    const QList<qint64> artists = artistKeysInNameOrder(db.db, &error);
    ASSERT_EQ(artists.size(), 2);
    ASSERT_TRUE(buildArtistLabels(db.db, 1, artists, false, &error));
    QList<LabelRow> rows = readArtistLabels(db.db);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].blank);
    EXPECT_EQ(rows[1].text("labelartist"), QStringLiteral("buddy holly"));
    EXPECT_EQ(rows[2].text("labelartist"), QStringLiteral("Patsy Cline"));
    ASSERT_TRUE(buildArtistLabels(db.db, 0, artists, true, &error));
    // With true, the label text is ARTFILE rather than ARTNAME.
    EXPECT_EQ(readArtistLabels(db.db).at(0).text("labelartist"), QStringLiteral("HOLLY, BUDDY"));

    const qint64 b = db.addRecord({{"RECNUM", 20}, {"DISPARTIST", "beta"}});
    const qint64 a = db.addRecord({{"RECNUM", 30}, {"DISPARTIST", "Alpha"}});
    const qint64 c = db.addRecord({{"RECNUM", 40}, {"DISPARTIST", "Gamma"}});
    // Without a range, records sort by DISPARTIST ignoring case (Alpha, beta, Gamma), not by
    // RECNUM.
    EXPECT_EQ(recordKeysInArtistOrder(db.db, false, 0, 0), (QList<qint64>{a, b, c}));
    // The range 20 to 30 includes both ends and keeps artist order, so a (30) comes before b (20).
    EXPECT_EQ(recordKeysInArtistOrder(db.db, true, 20, 30), (QList<qint64>{a, b}));
    EXPECT_TRUE(recordKeysInArtistOrder(db.db, true, 41, 50).isEmpty());
}
