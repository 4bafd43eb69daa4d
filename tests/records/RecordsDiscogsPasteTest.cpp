/*
 * Tests that the Records window's Discogs paste command fills a new record from copied page text
 * and adds the new artist, label and style to their lists. wire() swaps the window's artist file
 * name question and its paste window opener for scripted versions. Each opening is counted in
 * opened and reads kCopiedPage instead of the clipboard. The commands are enabled only while a
 * record is inserted, and hidden when no paster is set.
 */
#include "records/ui/TRecordsF.h"

#include "RecordsHome.h"
#include "ScriptedPrompter.h"
#include "WindowPictures.h"
#include "app/Settings.h"
#include "io/ui/TDiscogsF.h"
#include "records/RecordRules.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

using recordsdb::scalar;

// Worked example from the checks below: artist "Ricky Dalton", A title "Summer Kiss", B title
// "Golden Train", label "Sun Ray", catalogue number "SR-209".
const char *kCopiedPage = "Ricky Dalton \u2013 Summer Kiss / Golden Train\n"
                          "Label:\tSun Ray \u2013 SR-209\n"
                          "Released:\t1959\n"
                          "Style:\tRockabilly\n";

// The Records window with the paste window behind "Paste from Discogs":
// the paste window reads kCopiedPage and is accepted as shown.
class RecordsDiscogsPaste : public ::testing::Test
{
protected:
    // NoCapitals lets the expected fields below match the page's own spelling.
    void SetUp() override { settings().prefs.discogsCaps = PreferenceValues::NoCapitals; }

    void wire(TRecordsF &w)
    {
        // Records which artist was asked about and accepts the proposed file name, so no dialog
        // waits for input.
        w.rules().askArtistFileName = [this](const ArtistFileRequest &r) {
            askedFileFor = r.name;
            return std::optional<QString>(r.proposed);
        };
        // Builds a real paste window, feeds it kCopiedPage, pastes, saves a picture and returns
        // its release without any user step.
        w.setDiscogsPaster([this](QWidget *parent) -> std::optional<DiscogsPaste::Release> {
            ++opened;
            TDiscogsF paste(parent);
            paste.clipboardText = [] { return QString::fromUtf8(kCopiedPage); };
            paste.show();
            paste.pasteCopiedText();
            grabWindow(paste, "records-discogs-paste");
            return paste.release();
        });
    }
    // Null when no action has that object name, so callers assert before use.
    QAction *action(TRecordsF &w, const char *name) { return w.findChild<QAction *>(QLatin1String(name)); }

    RecordsHome home;
    ScriptedPrompter prompter;
    int opened = 0;
    QString askedFileFor;
};

} // namespace

TEST_F(RecordsDiscogsPaste, MenuFillsTheNewRecordAndTheLists)
{
    TRecordsF w;
    wire(w);
    w.show();
    QAction *menu = action(w, "MnDiscogs");
    QAction *popup = action(w, "PmDiscogs");
    ASSERT_TRUE(menu && popup);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(menu->isEnabled()) << "only while a new record is entered";

    // Insert state is what enables both commands; popupMenu refreshes their enabled flags.
    w.addRecord();
    ASSERT_EQ(w.recordTable().state(), DataSet::State::Insert);
    w.popupMenu();
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(popup->isEnabled());
    popup->trigger();
    EXPECT_EQ(opened, 1);

    DataSet &recs = w.recordTable();
    const QStringList filled{recs.string("ARTISTA"), recs.string("ARTISTB"), recs.string("TITLEA1"),
                             recs.string("TITLEB1"), recs.string("LABEL"),   recs.string("MFG_ID"),
                             recs.string("RELEASEA"), recs.string("STYLE")};
    EXPECT_EQ(filled, (QStringList{"Ricky Dalton", "Ricky Dalton", "Summer Kiss", "Golden Train", "Sun Ray", "SR-209",
                                   "1959", "Rockabilly"}));
    EXPECT_EQ(w.findChild<QComboBox *>("EdArtA")->currentText(), QStringLiteral("Ricky Dalton"));
    // The new artist was given its file name; label and style joined their lists.
    EXPECT_EQ(askedFileFor, QStringLiteral("Ricky Dalton"));
    // "Dalton, Ricky" is the proposal the askArtistFileName hook returned unchanged.
    EXPECT_EQ(scalar("SELECT ARTFILE FROM ARTISTS WHERE ARTNAME = 'Ricky Dalton'").toString(),
              QStringLiteral("Dalton, Ricky"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LABELS WHERE LABEL = 'Sun Ray'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM STYLES WHERE STYLE = 'Rockabilly'").toInt(), 1);
    grabWindow(w, "records-after-discogs-paste");

    // No keeps the window on the saved record instead of starting another.
    prompter.answer(Prompter::Answer::No); // "Enter another record?"
    ASSERT_TRUE(w.saveRecord());
    EXPECT_EQ(scalar("SELECT TITLEB1 || ' ' || MFG_ID FROM recs WHERE ARTISTA = 'Ricky Dalton'").toString(),
              QStringLiteral("Golden Train SR-209"));
    // Back in browse on the grid page, both commands are disabled again.
    w.showGridPage();
    w.popupMenu();
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(popup->isEnabled());
}

TEST_F(RecordsDiscogsPaste, PreferenceOpensThePasteWindowAtANewRecord)
{
    TRecordsF w;
    wire(w);
    w.show();
    w.addRecord();
    // Runs pending events so that an opening made after addRecord returns is counted before opened
    // is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 0) << "preference off";
    // Leaves Insert so the next addRecord starts a fresh record.
    w.cancelRecord();

    settings().prefs.openDiscogs = true;
    w.addRecord();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w.recordTable().string("TITLEA1"), QStringLiteral("Summer Kiss"));
}

// Without wire() no paster is set, so both commands stay hidden even while inserting.
TEST_F(RecordsDiscogsPaste, CommandsAreHiddenWithoutThePasteWindow)
{
    TRecordsF w;
    w.show();
    w.addRecord();
    w.popupMenu();
    EXPECT_FALSE(action(w, "MnDiscogs")->isVisible());
    EXPECT_FALSE(action(w, "PmDiscogs")->isVisible());
}
