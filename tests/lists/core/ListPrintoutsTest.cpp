/*
 * Tests the printouts built by ListPrintouts and the reading and saving of location details. Each
 * printout test builds a BandReport from lines held in memory. It then uses texts() to collect the
 * elements with a given name from every band and compares them with the expected captions, counts
 * and positions. keepForALook can also write the report as a PDF, but no assertion depends on it.
 * The last test works on a TestDatabase and expects the ScriptedPrompter to have shown nothing.
 */
#include "lists/ListPrintouts.h"
#include "lists/LocationDetails.h"

#include "ScalarQuery.h"
#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The texts of a printout's elements with that name, page by page, and the
// page each one is on.
QStringList texts(const BandReport &report, const QString &name, QList<int> *pages = nullptr)
{
    // Matches are collected in band order, so the list lines up with the order the elements were
    // laid out.
    QStringList out;
    for (int band = 0; band < report.bandCount(); ++band)
        for (const BandElement &e : report.elements(band))
            if (e.name == name) {
                out << e.text;
                // One band index is appended per match, so counting an index in *pages gives how
                // many elements with that name sit on that page.
                if (pages)
                    *pages << band;
            }
    return out;
}

// With STYLANO_GRAB_DIR set the printout is also written there for a look.
void keepForALook(const BandReport &report, const QString &name)
{
    // With the variable unset or empty nothing is written; no assertion depends on the PDF.
    const QString folder = qEnvironmentVariable("STYLANO_GRAB_DIR");
    if (!folder.isEmpty())
        report.writePdf(QDir(folder).filePath(name + QStringLiteral(".pdf")));
}

TEST(ListPrintouts, RecordsShowTheBSideArtistOnlyWhereItDiffers)
{
    // The four rows cover a B artist equal to the A artist, a different one, one equal only after
    // trimming spaces, and an empty one.
    const QList<ListPrintouts::RecordLine> records = {
        {"Carl Perkins", "Blue Suede Shoes", "Honey Don't", "Carl Perkins"},
        {"Carl Perkins", "Matchbox", "Your True Love", "Elvis Presley"},
        {"The Everly Brothers", "Wake Up Little Susie", "Maybe Tomorrow", " The Everly Brothers "},
        {"Patsy Cline", "Crazy", "Who Can I Count On", ""},
    };
    const BandReport report = ListPrintouts::recordsReport("Records in Rockabilly Music Style", records);
    EXPECT_EQ(texts(report, "Title"), QStringList{"Records in Rockabilly Music Style"});
    EXPECT_EQ(texts(report, "Heading"), (QStringList{"Side A Artist", "Side A", "Side B", "Side B Artist"}));
    // Only the second row prints its B artist; the padded " The Everly Brothers " counts as the
    // same artist and the empty one prints as an empty text.
    EXPECT_EQ(texts(report, "ArtistB"), (QStringList{"", "Elvis Presley", "", ""}));
    EXPECT_EQ(texts(report, "SongB")[1], "Your True Love");
    // The summary counts the lines passed in, so four records give "4 Records".
    EXPECT_EQ(texts(report, "Summary"), QStringList{"4 Records"});
    EXPECT_EQ(texts(report, "PageOfPages"), QStringList{"Page 1 of 1"});
    keepForALook(report, "records-in-style");
}

TEST(ListPrintouts, LongListsGoOnOverPagesWithTheHeadingOnEach)
{
    QList<ListPrintouts::RecordLine> records;
    // One hundred twenty rows are enough to need at least three pages, which the test asserts
    // below.
    for (int i = 0; i < 120; ++i)
        records.append({QStringLiteral("Artist %1").arg(i), QStringLiteral("A side %1").arg(i),
                        QStringLiteral("B side %1").arg(i), QStringLiteral("Artist %1").arg(i)});
    // A title far longer than its column wraps and makes its row taller.
    records[5].songA = QString(30, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("Long title "));
    const BandReport report = ListPrintouts::recordsReport("Records at Inventory", records);
    ASSERT_GE(report.pageCount(), 3);
    QList<int> headingPages;
    texts(report, "Heading", &headingPages);
    // Every page must carry all four column headings, not only the first page.
    for (int page = 0; page < report.pageCount(); ++page)
        EXPECT_EQ(headingPages.count(page), 4) << "page " << page;
    EXPECT_EQ(texts(report, "Title").size(), 1) << "the title on the first page only";
    QList<int> songPages;
    EXPECT_EQ(texts(report, "SongA", &songPages).size(), 120);
    // The last page number matches the page count, for example "Page 3 of 3" when the report has
    // three pages.
    EXPECT_EQ(texts(report, "PageOfPages").last(), QStringLiteral("Page %1 of %1").arg(report.pageCount()));
    // Every row stays above the page foot.
    for (int band = 0; band < report.bandCount(); ++band)
        for (const BandElement &e : report.elements(band))
            if (e.kind == BandElement::Kind::Rectangle) {
                // The small tolerance absorbs floating point rounding in the row layout.
                EXPECT_LE(e.rect.bottom(), ListPrintouts::ContentBottom + 1e-9);
            }
}

TEST(ListPrintouts, ValueListInTwoColumnsUnderItsTitle)
{
    // An empty value list still gives one page, with its title and headings but no Name elements.
    const BandReport empty = ListPrintouts::twoColumnList("Record Conditions", "Condition", {}, QString());
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_TRUE(texts(empty, "Name").isEmpty());

    QStringList values;
    // Numbers padded to three digits ("Label 000" to "Label 149") keep the expected order equal to
    // the order the values were given.
    for (int i = 0; i < 150; ++i)
        values << QStringLiteral("Label %1").arg(i, 3, 10, QLatin1Char('0'));
    const BandReport report = ListPrintouts::twoColumnList("Record Labels", "Labels", values, QString());
    // One hundred fifty values fill more than one page and fit on two.
    EXPECT_EQ(report.pageCount(), 2);
    EXPECT_EQ(texts(report, "Name"), values);
    EXPECT_EQ(texts(report, "Title"), QStringList{"Record Labels"});
    // The heading appears four times over the two pages.
    EXPECT_EQ(texts(report, "Heading"), QStringList(4, "Labels"));
    keepForALook(report, "record-labels");
}

TEST(ListPrintouts, LocationBlocksGrowWithTheirAddressAndComments)
{
    // The address has four lines, so this location's block must be taller than the empty shelf's.
    LocationDetails jukebox{"Joe's Diner", "Seeburg", "V200", "SN 12345", "45", 200,
                            "Joe's Diner\n12 Main Street\nSpringfield\nIllinois", "By the door"};
    LocationDetails shelf{"Shelf", "", "", "", "", 0, "", ""};
    const BandReport report = ListPrintouts::locationsList({jukebox, shelf});
    EXPECT_EQ(texts(report, "Title"), QStringList{"Locations"});
    EXPECT_EQ(texts(report, "Name"), (QStringList{"Joe's Diner", "Shelf"}));
    // A capacity of zero prints as an empty text.
    EXPECT_EQ(texts(report, "Capacity"), (QStringList{"200", ""})) << "no capacity prints nothing";
    EXPECT_EQ(texts(report, "Address")[0], jukebox.address);
    QList<QRectF> blocks;
    // Both locations fit on the first band, so only band 0 is searched for the block rectangles.
    for (const BandElement &e : report.elements(0))
        if (e.kind == BandElement::Kind::Rectangle)
            blocks << e.rect;
    ASSERT_EQ(blocks.size(), 2);
    // The 0.3 margin makes sure the extra address lines really added height, not just rounding.
    EXPECT_GT(blocks[0].height(), blocks[1].height() + 0.3) << "four address lines make the block taller";
    // The blocks are stacked without overlap, the first ending above where the second starts.
    EXPECT_LT(blocks[0].bottom(), blocks[1].top());
    keepForALook(report, "locations");
}

// The details of a location, read and written with a quote in its name.
TEST(LocationDetails, SavedDetailsAreCutToTheirColumnsAndKeptInRange)
{
    // Each test gets its own database; the table is emptied first so only the two rows below
    // exist.
    TestDatabase tdb;
    ScriptedPrompter prompter;
    QSqlQuery q(tdb.db());
    ASSERT_TRUE(q.exec("DELETE FROM LOCATIONS"));
    // The doubled quote is how SQL writes a single quote inside a literal.
    ASSERT_TRUE(q.exec("INSERT INTO LOCATIONS (JUKENAME, MAKE) VALUES ('Joe''s Diner', 'Wurlitzer'), ('Shelf', 'Ikea')"));

    LocationDetails d = LocationDetailsOps::read(tdb.db(), "Joe's Diner");
    EXPECT_EQ(d.make, "Wurlitzer");
    // Fifty characters are too long for the column; the read-back value is cut to 40.
    d.make = QString(50, 'M');
    // The record type is trimmed, so " 78 " is saved as "78".
    d.recType = " 78 ";
    // A capacity above MaxCapacity is clamped to it on save.
    d.capacity = 250000;
    d.address = "Line 1\nLine 2";
    ASSERT_TRUE(LocationDetailsOps::save(tdb.db(), d));
    const LocationDetails back = LocationDetailsOps::read(tdb.db(), "Joe's Diner");
    EXPECT_EQ(back.make, QString(40, 'M'));
    EXPECT_EQ(back.recType, "78");
    EXPECT_EQ(back.capacity, LocationDetailsOps::MaxCapacity);
    EXPECT_EQ(back.address, "Line 1\nLine 2");
    // Saving by name touches only the row of that location, so the shelf keeps its make.
    EXPECT_EQ(LocationDetailsOps::read(tdb.db(), "Shelf").make, "Ikea") << "only that location changes";
    EXPECT_EQ(LocationDetailsOps::readAll(tdb.db()).size(), 2);
    // A save that succeeds shows no message.
    EXPECT_TRUE(prompter.texts().isEmpty());
}

} // namespace
