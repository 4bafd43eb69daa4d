/*
 * Checks the pure name helpers through case tables and one save rule on a live DataSet.
 * MakeArtistFileName turns a title strip name into a file name, either "Last, First" or kept
 * whole. AutoDisplayArtist joins the two side artists. The table rule deletes a row right after it
 * is saved with a blank name.
 */
#include "lists/ArtistNames.h"
#include "lists/ArtistTable.h"
#include "platform/DataSet.h"

#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

TEST(ArtistNames, MakeArtistFileName)
{
    const struct {
        const char *name;
        bool removeThe;
        const char *file;
    } cases[] = {
        {"The Who", false, "Who, The"},
        {"The Who", true, "Who"},
        {"THE BEATLES", false, "BEATLES, THE"},
        {"THE BEATLES", true, "BEATLES"},
        {"the   Ronettes", false, "Ronettes, the"},
        {"Elvis", false, "Elvis"},
        {"THEM", false, "THEM"},                               // no blank after THE: a single name
        {"Buddy Holly", false, "Holly, Buddy"},
        {"Buddy Holly", true, "Holly, Buddy"},
        {"Ben E. King", false, "E. King, Ben"},                  // always split at the first blank
        {"ANTHONY & THE IMPERIALS", false, "ANTHONY & THE IMPERIALS"},
        {"GERRY AND THE PACEMAKERS", false, "GERRY AND THE PACEMAKERS"},
        {"Sam and Dave", false, "Sam and Dave"},
        {"Martha And The Vandellas", false, "Martha And The Vandellas"},
        {"Peter, Paul and Mary", false, "Peter, Paul and Mary"},
        {"Crosby, Stills", false, "Crosby, Stills"},
        {"Jay-Z Band", false, "Jay-Z Band"},
        {"Hall / Oates", false, "Hall / Oates"},
        {"Sonny aNd Cher", false, "aNd Cher, Sonny"},           // only three spellings of "and" count
        {"  Buddy Holly ", false, "Holly, Buddy"},
    };
    // On failure the streamed name and flag show which row of the table broke.
    for (const auto &c : cases)
        EXPECT_EQ(MakeArtistFileName(QString::fromLatin1(c.name), c.removeThe), QString::fromLatin1(c.file))
            << c.name << (c.removeThe ? " (remove THE)" : "");
}

TEST(ArtistNames, AutoDisplayArtist)
{
    const struct {
        const char *a;
        const char *b;
        const char *shown;
    } cases[] = {
        {"The Who", "The Who", "The Who"},
        {"The Who", "", "The Who"},
        {"The Who", "   ", "The Who"},
        {"The Who", "The Who ", "The Who"},
        {"Elvis Presley", "The Jordanaires", "Elvis Presley/The Jordanaires"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AutoDisplayArtist(c.a, c.b), QString::fromLatin1(c.shown)) << c.a << " | " << c.b;
}

TEST(ArtistTable, ABlankArtistNameIsRemovedAfterItsSave)
{
    ScriptedPrompter prompter;
    TestDatabase tdb;
    DataSet artists(QStringLiteral("ARTISTS"), tdb.db());
    // The rules have to be installed before open() so they apply to every post().
    installArtistTableRules(artists);
    ASSERT_TRUE(artists.open());
    const int before = artists.count();

    artists.insert();
    artists.setValue("ARTNAME", "The Kinks");
    artists.setValue("ARTFILE", "Kinks, The");
    ASSERT_TRUE(artists.post());
    // A normal save shows no prompt at all.
    EXPECT_TRUE(prompter.shown().isEmpty());

    artists.insert();
    artists.setValue("ARTNAME", "  ");
    artists.setValue("ARTFILE", "Nobody");
    // post() still saves the blank-named row; the rule then warns and removes it.
    artists.post();
    EXPECT_EQ(prompter.texts(),
              QStringList({"The artist name is blank.\nBlank artist names are prohibited.\n\nThis entry will be removed."}));
    // Only The Kinks row remains added, and the cursor is back at the first row.
    EXPECT_EQ(artists.count(), before + 1);
    EXPECT_EQ(artists.position(), 0);
    QSqlQuery q(tdb.db());
    // The removed row is checked in the database itself, not only in the DataSet.
    q.exec("SELECT COUNT(*) FROM ARTISTS WHERE ARTFILE = 'Nobody'");
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}
