#include "records/ui/TRecordsF.h"

#include "RecordsHome.h"
#include "ScriptedPrompter.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "records/RecordRules.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using recordsdb::scalar;

// The Records window with a look-up window behind "Look Up on Discogs" that
// accepts a split single on shellac with its picture.
class RecordsDiscogsLookUp : public ::testing::Test
{
protected:
    // With no capitals applied, the fields are expected exactly as the look-up returns them.
    void SetUp() override { settings().prefs.discogsCaps = PreferenceValues::NoCapitals; }
    // settings() is shared by every test, so it is reset after each one.
    void TearDown() override { settings() = Settings(); }

    void wire(TRecordsF &w)
    {
        // The artist file name question is answered with the proposed name, so no box appears.
        w.rules().askArtistFileName = [](const ArtistFileRequest &r) { return std::optional<QString>(r.proposed); };
        w.setDiscogsLookUp([this](QWidget *) -> std::optional<DiscogsReplies::LookedUp> {
            ++opened;
            DiscogsReplies::LookedUp found;
            // In the checks below, these fill ARTISTA, TITLEA1, TITLEB1, LABEL, MFG_ID, RELEASEA
            // and STYLE, in that order.
            found.fields = {"Lulu Fernway", "Hey There", "Night Train", "Jukebox Favourites", "JS-12", "1961", "Ballad"};
            found.artistB = "Dor Avuduviruve";
            found.rpm = "78";
            // picture is read when the look-up runs, so a test that empties it first gets a result
            // without a picture.
            found.picture = picture;
            return found;
        });
    }
    QAction *action(TRecordsF &w, const char *name) { return w.findChild<QAction *>(QLatin1String(name)); }
    // A SHA-1 of the file's bytes shows whether a later save rewrote it.
    static QByteArray digest(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }

    RecordsHome home;
    ScriptedPrompter prompter;
    int opened = 0;
    QImage picture = [] {
        QImage i(200, 200, QImage::Format_RGB32);
        i.fill(Qt::darkRed);
        return i;
    }();
};

} // namespace

TEST_F(RecordsDiscogsLookUp, TheNewRecordGetsSidesArtistsSpeedAndPictureWithoutReplacingAFile)
{
    TRecordsF w;
    wire(w);
    w.show();
    QAction *menu = action(w, "MnDiscogsLookUp");
    QAction *popup = action(w, "PmDiscogsLookUp");
    ASSERT_TRUE(menu && popup);
    EXPECT_EQ(menu->text(), QString::fromUtf8("&Look Up on Discogs\u2026"));
    EXPECT_TRUE(menu->isVisible());
    // Disabled until a new record is being entered.
    EXPECT_FALSE(menu->isEnabled()) << "only while a new record is entered";

    QString firstFile;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        w.addRecord();
        // Opening the popup menu updates the popup command's state.
        w.popupMenu();
        ASSERT_TRUE(popup->isEnabled());
        popup->trigger();
        ASSERT_EQ(opened, round + 1);
        DataSet &recs = w.recordTable();
        EXPECT_EQ((QStringList{recs.string("ARTISTA"), recs.string("ARTISTB"), recs.string("TITLEA1"),
                               recs.string("TITLEB1"), recs.string("LABEL"), recs.string("MFG_ID"),
                               recs.string("RELEASEA"), recs.string("STYLE"), recs.string("PB")}),
                  (QStringList{"Lulu Fernway", "Dor Avuduviruve", "Hey There", "Night Train", "Jukebox Favourites",
                               "JS-12", "1961", "Ballad", "78"}));
        const QString name = recs.string("SLVIMAGE1");
        ASSERT_FALSE(name.isEmpty());
        const QString path = programFolders().sleeveImages + name;
        EXPECT_EQ(QImage(path).size(), QSize(200, 200));
        if (round == 0) {
            EXPECT_TRUE(name.endsWith(" 1.jpg")) << name.toStdString();
            firstFile = path;
        } else {
            // The same name is taken: the next free one, the first file untouched.
            EXPECT_NE(path, firstFile);
            // The second picture gets " 1(1).jpg" because " 1.jpg" is already taken.
            EXPECT_TRUE(name.endsWith(" 1(1).jpg")) << name.toStdString();
        }
        const QByteArray before = digest(firstFile);
        // Saving a new record asks whether to enter another one; No ends entry.
        prompter.answer(Prompter::Answer::No); // "Enter another record?"
        ASSERT_TRUE(w.saveRecord());
        // The first round's file is unchanged after each save.
        EXPECT_EQ(digest(firstFile), before);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM recs WHERE ARTISTB = 'Dor Avuduviruve' AND PB = '78'").toInt(), 2);
}

TEST_F(RecordsDiscogsLookUp, PreferenceOpensTheLookUpAtANewRecordAndNoPictureLeavesTheSlots)
{
    picture = QImage();
    TRecordsF w;
    wire(w);
    w.show();
    w.addRecord();
    // Events are processed before counting, so any look-up started by adding a record has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 0) << "preference off";
    // Cancelled so the next addRecord() starts a fresh record.
    w.cancelRecord();

    settings().prefs.openDiscogsLookUp = true;
    w.addRecord();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w.recordTable().string("TITLEB1"), QStringLiteral("Night Train"));
    // With no picture, the first sleeve slot stays empty, while the fields are still filled.
    EXPECT_EQ(w.recordTable().string("SLVIMAGE1"), QString());
}

TEST_F(RecordsDiscogsLookUp, CommandsAreHiddenWithoutTheLookUpWindow)
{
    // No setDiscogsLookUp() call here, so there is no look-up to open.
    TRecordsF w;
    w.show();
    w.addRecord();
    w.popupMenu();
    EXPECT_FALSE(action(w, "MnDiscogsLookUp")->isVisible());
    EXPECT_FALSE(action(w, "PmDiscogsLookUp")->isVisible());
}
