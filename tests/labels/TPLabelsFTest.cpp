/*
 * GUI tests for the TPLabelsF window, which lays out and prints sleeve and artist labels. SetUp
 * points the global programFolders() at the StripsDb home, copies the default label and
 * description ini files there as writable files, and adds five records and three artists, keeping
 * the record keys for selection. Each test opens the window with a ScriptedPrompter that answers
 * and records messages. It selects rows in a grid, builds the preview with showPreviewPage, and
 * checks the BandReport behind the preview, menu action states and the files written.
 * DialogScripts holds a script for the next dialog of a given type, so dialogs opened from the
 * window can be driven inside the test.
 */
#include "labels/ui/TPLabelsF.h"

#include "DialogScripts.h"
#include "MenuChecks.h"
#include "ScriptedPrompter.h"
#include "../strips/core/StripsDb.h"
#include "WindowPictures.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "labels/LabelSheet.h"
#include "labels/ui/ArtistSettingsPanel.h"
#include "labels/ui/SleeveImagePanel.h"
#include "labels/ui/SleeveSettingsPanel.h"
#include "labels/ui/TDetDescF.h"
#include "labels/ui/TLBlanksF.h"
#include "labels/ui/TLabelSetF.h"
#include "platform/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PagePreview.h"

#include <QAction>
#include <QMenuBar>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPainter>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class LabelsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // programFolders() and settings() are global; they are set here and reset in TearDown so
        // no test sees another's folders or settings.
        programFolders() = ProgramFolders::forHome(db.home.path());
        programFolders().createMissing();
        settings() = Settings();
        // The window reads and saves label settings in these two files. Write permission is set so
        // saving works even if the copied defaults were read-only.
        for (const char *name : {"Label Settings.ini", "Description Labels.ini"}) {
            const QString target = programFolders().data + QLatin1String(name);
            QFile::copy(TempHome::defaultDataDir() + QLatin1Char('/') + QLatin1String(name), target);
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        // Five records get RECNUM 1000 to 1004 and MFG_ID "45-0" to "45-4"; the detail line tests
        // later expect "45-0" from keys[0].
        const char *artists[][2] = {{"Elvis Presley", "Hound Dog"}, {"Patsy Cline", "Crazy"},
                                    {"Buddy Holly", "Peggy Sue"},   {"Chuck Berry", "Maybellene"},
                                    {"Fats Domino", "Blueberry Hill"}};
        int n = 0;
        for (const auto &a : artists) {
            keys << db.addRecord({{"RECNUM", 1000 + n}, {"ARTISTA", a[0]}, {"ARTISTB", a[0]}, {"DISPARTIST", a[0]},
                                  {"SONGA", a[1]}, {"SONGB", "Flip Side"}, {"MFG_ID", QStringLiteral("45-%1").arg(n)},
                                  {"CONDITION", "VG+"}});
            ++n;
        }
        // ARTISTS is replaced by exactly three rows, which the artist preview later shows as three
        // bands.
        db.exec(QStringLiteral("DELETE FROM ARTISTS"));
        db.exec(QStringLiteral("INSERT INTO ARTISTS (ARTNAME, ARTFILE) VALUES ('Elvis Presley', 'PRESLEY, ELVIS'), "
                               "('Patsy Cline', 'CLINE, PATSY'), ('The Everly Brothers', 'EVERLY BROTHERS, THE')"));
    }
    void TearDown() override
    {
        programFolders() = ProgramFolders();
        settings() = Settings();
    }

    // Finds a QAction by object name; it gives null when none has that name.
    static QAction *action(TPLabelsF &w, const char *name) { return w.findChild<QAction *>(QLatin1String(name)); }
    // Reads a QLineEdit of that name if there is one, else a QLabel. The label lookup is used
    // without a check, so the name must exist as one or the other.
    static QString text(TPLabelsF &w, const char *name)
    {
        if (auto *e = w.findChild<QLineEdit *>(QLatin1String(name)))
            return e->text();
        return w.findChild<QLabel *>(QLatin1String(name))->text();
    }

    StripsDb db;
    // Record keys in insertion order, so keys[0] is the first artist in the array.
    QList<qint64> keys;
};

} // namespace

// Every menu entry opens by its letter once its menu is open.
TEST_F(LabelsWindow, EveryMenuEntryHasItsLetter)
{
    ScriptedPrompter prompter;
    TPLabelsF w;
    w.show();
    // Checks each entry of the window's menu bar for its mnemonic letter.
    expectMnemonics(w.findChild<QMenuBar *>());
}

TEST_F(LabelsWindow, PreviewShowsTheSelectedRecordsAfterTheBlanks)
{
    ScriptedPrompter prompter;
    TPLabelsF w;
    w.resize(1000, 760);
    w.show();
    // Before any selection there is no preview, the counter reads 0 and the print and sleeve-only
    // actions are disabled.
    EXPECT_FALSE(w.previewShown());
    EXPECT_EQ(text(w, "EdSelected"), QStringLiteral("0 Selected"));
    EXPECT_EQ(text(w, "LbPage"), QStringLiteral("Page Info"));
    EXPECT_FALSE(action(w, "MnPrintSleeve")->isEnabled());
    EXPECT_FALSE(action(w, "MnLabelSettings")->isEnabled());
    EXPECT_FALSE(action(w, "MnSleeveLabels")->isEnabled());
    EXPECT_TRUE(action(w, "MnArtistLabels")->isEnabled());

    // Nothing selected: the preview is refused.
    EXPECT_FALSE(w.showPreviewPage());
    EXPECT_EQ(prompter.lastText(), QStringLiteral("No records are selected."));
    EXPECT_FALSE(w.previewShown());

    // Three records are selected out of order. The bands follow the grid's display-artist order,
    // so the first band holds keys[3]'s artist, which sorts first among the three.
    w.sleeveGrid()->selectKeys({keys[3], keys[0], keys[4]});
    EXPECT_EQ(text(w, "EdSelected"), QStringLiteral("3 Selected"));
    grabWindow(w, QStringLiteral("labels-sleeve-data"));
    ASSERT_TRUE(w.showPreviewPage());
    EXPECT_TRUE(action(w, "MnPrintSleeve")->isEnabled());
    // Select All is disabled while the preview is shown.
    EXPECT_FALSE(action(w, "MnSelectAll")->isEnabled());
    EXPECT_EQ(w.sleevePreview()->report().bandCount(), 3);
    EXPECT_EQ(text(w, "LbPage"), QStringLiteral("Page 1 of 1"));
    // Grid order: display artist order of the grid.
    const QList<BandElement> first = w.sleevePreview()->report().elements(0);
    const auto line1 = std::find_if(first.begin(), first.end(), [](const BandElement &e) { return e.name == "LabLine1"; });
    ASSERT_NE(line1, first.end());
    EXPECT_EQ(line1->text, QStringLiteral("Chuck Berry"));
    grabWindow(w, QStringLiteral("labels-sleeve-preview"));

    // Blanks come first; removing them rebuilds again.
    EXPECT_FALSE(action(w, "MnRemoveBlanks")->isEnabled());
    DialogScripts dialogs;
    // The script sets five blanks and accepts the dialog, and ran() confirms that it was used.
    dialogs.onNext<TLBlanksF>([](TLBlanksF *d) {
        d->setBlanks(5);
        d->accept();
    });
    action(w, "MnAddBlanks")->trigger();
    EXPECT_TRUE(dialogs.ran());
    EXPECT_EQ(w.blanks(), 5);
    const BandReport withBlanks = w.sleevePreview()->report();
    // Five blanks plus three records make 8 bands; each blank carries only one element.
    ASSERT_EQ(withBlanks.bandCount(), 8);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(withBlanks.elements(i).size(), 1) << i; // the outline only
    // The first record band is placed at row 5, directly after the blanks in rows 0 to 4.
    EXPECT_EQ(withBlanks.placements(0).at(5).row, 5);
    EXPECT_TRUE(action(w, "MnRemoveBlanks")->isEnabled());
    action(w, "MnRemoveBlanks")->trigger();
    EXPECT_EQ(w.sleevePreview()->report().bandCount(), 3);
    // The only message in the whole test is the early refusal for no selection.
    EXPECT_EQ(prompter.texts().size(), 1);
}

TEST_F(LabelsWindow, ValueAdjustmentShowsInThePreviewAtOnce)
{
    ScriptedPrompter prompter;
    TPLabelsF w;
    w.resize(1000, 760);
    w.show();
    w.sleeveGrid()->selectKeys({keys[0]});
    ASSERT_TRUE(w.showPreviewPage());
    // The default setting starts with a top margin of 0.5.
    EXPECT_DOUBLE_EQ(w.sleevePreview()->report().setup().topMargin, 0.5);

    w.sleevePanel()->openAdjustment(QStringLiteral("PaperTop"));
    AdjustmentPanel *panel = w.sleevePanel()->adjustmentPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->plusText(), QStringLiteral("Move Down"));
    // At increment index 2 a step is 0.1 here, so one step up moves the top margin from 0.5 to
    // 0.6. The preview and the value label both follow at once.
    panel->setIncrementIndex(2);
    panel->stepUp();
    EXPECT_NEAR(w.sleevePreview()->report().setup().topMargin, 0.6, 1e-9);
    EXPECT_EQ(w.sleevePanel()->valueLabel(QStringLiteral("PaperTop"))->text(), QStringLiteral("0.6"));
    grabWindow(w, QStringLiteral("labels-sleeve-adjusting"));
    panel->accept();

    // Line heights keep to their range and read "Smaller" / "Bigger".
    w.sleevePanel()->openAdjustment(QStringLiteral("Line2Height"));
    // Line2Height is bounded to about 1/6 to 0.3, and one step down is expected to land on the
    // minimum.
    EXPECT_EQ(panel->minusText(), QStringLiteral("Smaller"));
    EXPECT_NEAR(panel->minimum(), 0.1667, 0.001);
    EXPECT_DOUBLE_EQ(panel->maximum(), 0.3);
    panel->stepDown();
    EXPECT_NEAR(w.sleevePanel()->values().lines[1].height, 0.1667, 0.001);
    panel->accept();

    // A detail line and a style show at once too.
    w.sleevePanel()->findChild<QCheckBox *>(QStringLiteral("CbPrintDetail1"))->setChecked(true);
    // activated is emitted by hand because setCurrentIndex alone does not emit it, and the panel
    // reacts to activated.
    auto *first = w.sleevePanel()->findChild<QComboBox *>(QStringLiteral("CbDet1A"));
    first->setCurrentIndex(1);
    Q_EMIT first->activated(1);
    auto *second = w.sleevePanel()->findChild<QComboBox *>(QStringLiteral("CbDet1B"));
    second->setCurrentIndex(2);
    Q_EMIT second->activated(2);
    w.sleevePanel()->findChild<QCheckBox *>(QStringLiteral("CbDescriptions1"))->setChecked(true);
    // Style 1 is expected to make the lines bold.
    w.sleevePanel()->applyStyleToAll(1);
    const QList<BandElement> elements = w.sleevePreview()->report().elements(0);
    const auto line4 = std::find_if(elements.begin(), elements.end(), [](const BandElement &e) { return e.name == "LabLine4"; });
    ASSERT_NE(line4, elements.end());
    EXPECT_EQ(line4->text, QStringLiteral("Cat # 45-0 - Cond: VG+"));
    EXPECT_TRUE(line4->font.bold());
    w.sleevePanel()->pages()->setCurrentIndex(1);
    grabWindow(w, QStringLiteral("labels-sleeve-detail-lines"));
    w.sleevePanel()->pages()->setCurrentIndex(2);
    grabWindow(w, QStringLiteral("labels-sleeve-fonts"));

    // A layout that cannot print is named under the preview and refused for printing.
    w.sleevePanel()->openAdjustment(QStringLiteral("Columns"));
    panel->accept();
    // Columns set to 0 makes the layout unprintable. edited is emitted by hand so the window
    // checks the layout again and shows the reason.
    w.sleevePanel()->setNumber(QStringLiteral("Columns"), 0);
    Q_EMIT w.sleevePanel()->edited();
    auto *note = w.findChild<QLabel *>(QStringLiteral("LbSleeveProblem"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("\"5160 (USA)\" cannot be used: it has 0 columns")));
    int printed = 0;
    // The print handler replaces real printing; it is never called for a layout that was refused.
    w.setPrintHandler([&printed](const BandReport &, bool) { ++printed; });
    w.printLabels();
    EXPECT_EQ(printed, 0);
    EXPECT_TRUE(prompter.lastText().contains(QStringLiteral("0 columns")));
}

TEST_F(LabelsWindow, PrintingLeavesTheOutlineOutAndSwitchingKindsKeepsTheValues)
{
    ScriptedPrompter prompter;
    TPLabelsF w;
    w.resize(1000, 760);
    w.show();
    w.sleeveGrid()->selectKeys({keys[0], keys[1]});
    ASSERT_TRUE(w.showPreviewPage());
    // A marked value for TextLeftS, used later to check that sleeve values are saved when
    // switching kinds.
    w.sleevePanel()->setNumber(QStringLiteral("TextLeftS"), 0.12);
    Q_EMIT w.sleevePanel()->edited();

    QList<bool> previews;
    // Each print paints page 0 twice, once as printed and once as previewed. 3937 dots per metre
    // is about 100 dots per inch, so 850 x 1100 pixels cover an 8.5 x 11 inch page.
    w.setPrintHandler([&previews](const BandReport &report, bool showPreview) {
        previews << showPreview;
        QImage printed(850, 1100, QImage::Format_RGB32), shown(850, 1100, QImage::Format_RGB32);
        printed.setDotsPerMeterX(3937);
        printed.setDotsPerMeterY(3937);
        shown.setDotsPerMeterX(3937);
        shown.setDotsPerMeterY(3937);
        printed.fill(Qt::white);
        shown.fill(Qt::white);
        {
            QPainter p(&printed);
            report.paintPage(p, 0, false);
        }
        {
            QPainter p(&shown);
            report.paintPage(p, 0, true);
        }
        // The outline is drawn in the preview only: below the first label's
        // text, where its bottom edge runs, the paper stays blank.
        const QRect edge(150, 140, 120, 16);
        QImage blank(edge.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_NE(shown.copy(edge), blank);
        EXPECT_EQ(printed.copy(edge), blank);
    });
    // Show Preview starts checked, so the first print passes true. Unchecking it clears the
    // setting, so the second print passes false.
    EXPECT_TRUE(action(w, "MnShowPreview")->isChecked());
    action(w, "MnPrintSleeve")->trigger();
    action(w, "MnShowPreview")->trigger();
    EXPECT_FALSE(settings().plabelsShowPreview);
    action(w, "MnPrintSleeve")->trigger();
    EXPECT_EQ(previews, (QList<bool>{true, false}));

    // To the artists and back: the sleeve values were saved on the way.
    w.showKind(LabelKind::Artist);
    // Switching kinds hides the preview and clears the sleeve selection. The sleeve values are
    // saved under the active setting "5160 (USA)" on the way.
    EXPECT_FALSE(w.previewShown());
    EXPECT_EQ(w.sleeveGrid()->selectedCount(), 0);
    EXPECT_NEAR(loadSleeveLabelSetting(labelSettingsFile(), QStringLiteral("5160 (USA)")).TextLeftS, 0.12, 1e-9);
    EXPECT_FALSE(w.showPreviewPage());
    EXPECT_EQ(prompter.lastText(), QStringLiteral("No artists are selected."));
    // All three artists are selected, and the artist sheet holds 80 labels per page.
    w.artistGrid()->selectAll();
    ASSERT_TRUE(w.showPreviewPage());
    EXPECT_EQ(w.artistPreview()->report().bandCount(), 3);
    EXPECT_EQ(w.artistPreview()->report().setup().bandsPerPage(), 80);
    EXPECT_EQ(w.findChild<LinkLabel *>(QStringLiteral("LbArtistFont"))->text(), QStringLiteral("Arial - 10"));
    w.artistPanel()->applyFont(QStringLiteral("Arial"), 12, true, false, 0x0000C0);
    // The font link follows the new font at once, and the first artist band is drawn in bold.
    EXPECT_EQ(w.findChild<LinkLabel *>(QStringLiteral("LbArtistFont"))->text(), QStringLiteral("Arial - 12 Bold"));
    const QList<BandElement> artist = w.artistPreview()->report().elements(0);
    EXPECT_TRUE(std::any_of(artist.begin(), artist.end(), [](const BandElement &e) {
        return e.name == "RpArtistName" && e.font.bold() && e.text == "Elvis Presley";
    }));
    grabWindow(w, QStringLiteral("labels-artist-preview"));
    w.showKind(LabelKind::Sleeve);
    // Returning to sleeves restores the value saved on the way out.
    EXPECT_NEAR(w.sleevePanel()->values().TextLeftS, 0.12, 1e-9);
    // Closing the window saves the artist font under "8167 (USA)" and writes SleeveLabels.ini to
    // the reports folder.
    w.reject();
    const ArtistLabelSetting saved = loadArtistLabelSetting(labelSettingsFile(), QStringLiteral("8167 (USA)"));
    EXPECT_EQ(saved.FontSizeA, 12);
    EXPECT_TRUE(saved.FontBoldA);
    EXPECT_TRUE(QFile::exists(programFolders().reports + QStringLiteral("SleeveLabels.ini")));
}

TEST_F(LabelsWindow, SleevePictureMovesStayOnTheLabel)
{
    ScriptedPrompter prompter;
    TPLabelsF w;
    w.resize(1000, 760);
    w.show();
    w.sleeveGrid()->selectKeys({keys[0]});
    ASSERT_TRUE(w.showPreviewPage());
    auto *adjust = w.sleevePanel()->findChild<QPushButton *>(QStringLiteral("BtAdjustImage"));
    // The image adjustment button is enabled only while printing the sleeve image is checked.
    EXPECT_FALSE(adjust->isEnabled());
    w.sleevePanel()->findChild<QCheckBox *>(QStringLiteral("CbPrintSleeveImage"))->setChecked(true);
    ASSERT_TRUE(adjust->isEnabled());
    adjust->click();
    SleeveImagePanel *panel = w.imagePanel();
    ASSERT_TRUE(panel->isVisible());
    // The default image height is 0.9.
    EXPECT_NEAR(panel->place().height(), 0.9, 1e-6);
    grabWindow(w, QStringLiteral("labels-sleeve-image"));
    // 0.03 from the right edge: a step of .05 would reach past it.
    panel->setIncrementIndex(1);
    // At increment index 1 a step is 0.05. The image sits 0.03 from the right edge, so a move
    // right is refused and ImageLeft stays put, while a move left of 0.05 succeeds.
    EXPECT_FALSE(panel->moveImage(ImageMove::Right));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Image can not be moved further to the right"));
    EXPECT_NEAR(w.sleevePanel()->values().ImageLeft, 2.625 - 0.93, 1e-6);
    EXPECT_TRUE(panel->moveImage(ImageMove::Left));
    EXPECT_NEAR(w.sleevePanel()->values().ImageLeft, 2.625 - 0.93 - 0.05, 1e-6);
    EXPECT_FALSE(panel->moveImage(ImageMove::Up)); // 0.03 from the top
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Image can not be moved higher"));
    // setSize changes the width. cancelChanges then restores both the size and the position the
    // panel opened with.
    panel->setSize(0.5);
    EXPECT_NEAR(w.sleevePanel()->values().ImageWidth, 0.5, 1e-9);
    panel->cancelChanges();
    EXPECT_NEAR(w.sleevePanel()->values().ImageHeight, 0.9, 1e-6);
    EXPECT_NEAR(w.sleevePanel()->values().ImageLeft, 2.625 - 0.93, 1e-6);
}

TEST_F(LabelsWindow, LabelSettingsDialogChoosesCopiesRenamesAndDeletes)
{
    ScriptedPrompter prompter;
    TPLabelsF w;
    w.show();
    w.sleeveGrid()->selectKeys({keys[0]});
    ASSERT_TRUE(w.showPreviewPage());

    DialogScripts dialogs;
    dialogs.onNext<TLabelSetF>([](TLabelSetF *d) {
        // The active setting is preselected. Use and Delete are disabled while it is the one
        // chosen.
        EXPECT_EQ(d->chosenSetting(), QStringLiteral("5160 (USA)"));
        EXPECT_FALSE(d->useButton()->isEnabled());
        EXPECT_FALSE(d->deleteAction()->isEnabled()); // the active settings cannot go
        // The name asker is replaced so no input dialog opens. newSetting copies the chosen L7160
        // setting under "My A4" and makes it the chosen one.
        d->setNewNameAsker([](const QString &) { return QStringLiteral("My A4"); });
        d->choose(QStringLiteral("L7160 (A4)"));
        d->newSetting();
        EXPECT_EQ(d->chosenSetting(), QStringLiteral("My A4"));
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("LbPaperSize"))->text(), QStringLiteral("A4 210 x 297mm"));
        EXPECT_TRUE(d->deleteAction()->isEnabled());
        EXPECT_EQ(d->deleteAction()->text(), QStringLiteral("Delete My A4"));
        grabWindow(*d, QStringLiteral("labels-settings-dialog"));
        EXPECT_EQ(d->useButton()->text(), QStringLiteral("Use selected setting for Sleeve labels"));
        // Using the new setting moves the window to A4 paper, 8.268 x 11.69 inches with 21 labels
        // per page.
        d->useButton()->click();
    });
    w.openLabelSettings();
    ASSERT_TRUE(dialogs.ran());
    EXPECT_EQ(settings().sleeveLabelName, QStringLiteral("My A4"));
    EXPECT_EQ(w.sleevePreview()->report().setup().paperSize, QSizeF(8.268, 11.69));
    EXPECT_EQ(w.sleevePreview()->report().setup().bandsPerPage(), 21);

    // Renaming the active setting: the window shows and saves under the new name.
    dialogs.onNext<TLabelSetF>([](TLabelSetF *d) {
        // Renaming the active setting changes the window's setting name and removes the old
        // section from the ini file.
        d->setRenameAsker([](const QString &) { return QStringLiteral("Avery A4"); });
        d->renameSetting();
        EXPECT_EQ(d->chosenSetting(), QStringLiteral("Avery A4"));
        d->reject();
    });
    w.openLabelSettings();
    EXPECT_EQ(settings().sleeveLabelName, QStringLiteral("Avery A4"));
    EXPECT_EQ(w.sleevePanel()->findChild<LinkLabel *>(QStringLiteral("LbSettingName"))->text(), QStringLiteral("Avery A4"));
    EXPECT_FALSE(IniFile(labelSettingsFile()).sectionExists(QStringLiteral("My A4")));

    // Yes answers the delete confirmation, so the chosen setting is removed from the file.
    prompter.answer(Prompter::Answer::Yes);
    dialogs.onNext<TLabelSetF>([](TLabelSetF *d) {
        d->choose(QStringLiteral("L7651 (A4)"));
        d->deleteSetting();
        d->reject();
    });
    w.openLabelSettings();
    EXPECT_TRUE(prompter.sawText(QStringLiteral("Delete Setting L7651 (A4)?")));
    EXPECT_FALSE(labelSettingNames(labelSettingsFile()).contains(QStringLiteral("L7651 (A4)")));
}

TEST_F(LabelsWindow, DescriptionsDialogAppliesAndResets)
{
    ScriptedPrompter prompter;
    TPLabelsF w;
    w.show();
    w.sleeveGrid()->selectKeys({keys[0]});
    ASSERT_TRUE(w.showPreviewPage());
    SleeveLabelSetting s = w.sleevePanel()->values();
    s.PrintDetail2 = true;
    s.PrintDescription2 = true;
    s.Det2A = 1;
    w.sleevePanel()->setValues(s);

    DialogScripts dialogs;
    // The first description is changed to "No. " and applied; the preview is expected to show it
    // at once.
    dialogs.onNext<TDetDescF>([](TDetDescF *d) {
        EXPECT_EQ(d->edit(0)->text(), QStringLiteral("Cat # "));
        d->edit(0)->setText(QStringLiteral("No. "));
        grabWindow(*d, QStringLiteral("labels-descriptions"));
        d->findChild<QPushButton *>(QStringLiteral("BtApply"))->click();
    });
    w.findChild<QPushButton *>(QStringLiteral("BtModifyDescriptions"))->click();
    ASSERT_TRUE(dialogs.ran());
    // Returns the text of LabLine5 in the first band, or an empty string when that element is
    // absent.
    auto line5 = [&w] {
        for (const BandElement &e : w.sleevePreview()->report().elements(0))
            if (e.name == QLatin1String("LabLine5"))
                return e.text;
        return QString();
    };
    EXPECT_EQ(line5(), QStringLiteral("No. 45-0"));

    prompter.answer(Prompter::Answer::Ok);
    dialogs.onNext<TDetDescF>([](TDetDescF *d) { d->findChild<QPushButton *>(QStringLiteral("BtReset"))->click(); });
    w.openDescriptions();
    EXPECT_TRUE(prompter.sawText(QStringLiteral("This will reset all the descriptions to the\n"
                                                "default settings and close this window.\n\nContinue?")));
    EXPECT_EQ(line5(), QStringLiteral("Cat # 45-0"));
}

TEST_F(LabelsWindow, RenamedSettingShowsAtOnceAndLabelsPrintToAPdfFile)
{
    ScriptedPrompter prompter;
    TPLabelsF w;
    w.show();
    w.sleeveGrid()->selectKeys({keys[0], keys[1]});
    ASSERT_TRUE(w.showPreviewPage());

    // "Current Setting:" follows a rename of the active setting.
    DialogScripts dialogs;
    // The dialog's "Current Setting:" label follows the rename at once.
    dialogs.onNext<TLabelSetF>([](TLabelSetF *d) {
        d->setRenameAsker([](const QString &) { return QStringLiteral("Avery 5160"); });
        d->renameSetting();
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("LbCurrentSetting"))->text(),
                  QStringLiteral("Current Setting: Avery 5160"));
        d->reject();
    });
    w.openLabelSettings();
    ASSERT_TRUE(dialogs.ran());

    // A setting whose sheet is absurd shows its reason instead of frames.
    IniFile ini(labelSettingsFile());
    // An ini section with 2000000000 columns and a tiny label width. The dialog preview shows a
    // single element naming the reason instead of label frames.
    ASSERT_TRUE(ini.writeString(QStringLiteral("Absurd"), QStringLiteral("Columns"), QStringLiteral("2000000000")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("Absurd"), QStringLiteral("LabelWidth"), QStringLiteral("0.000000001")));
    dialogs.onNext<TLabelSetF>([](TLabelSetF *d) {
        d->choose(QStringLiteral("Absurd"));
        const QList<BandElement> shown = d->findChild<PagePreview *>()->report().elements(0);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("2000000000 columns"))) << shown[0].text.toStdString();
        d->reject();
    });
    w.openLabelSettings();
    ASSERT_TRUE(dialogs.ran());

    // The print menu writes the labels to a PDF file.
    QAction *pdf = action(w, "MnPrintPdf");
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(pdf->isEnabled());
    EXPECT_EQ(pdf->text(), QStringLiteral("Print Sleeve Labels to PDF File..."));
    const QString file = db.home.file(QStringLiteral("labels.pdf"));
    // printToPdf writes a file whose first five bytes are the PDF signature.
    ASSERT_TRUE(w.printToPdf(file));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF-"));
    written.close();
    // Writing into the data folder is refused with a message that mentions data folders.
    EXPECT_FALSE(w.printToPdf(programFolders().data + QStringLiteral("labels.pdf")));
    EXPECT_TRUE(prompter.lastText().contains(QStringLiteral("data folders"))) << prompter.lastText().toStdString();

    // Text that would start outside the label is refused by key, in the
    // preview's note and when printing.
    SleeveLabelSetting s = w.sleevePanel()->values();
    // A negative text top puts text outside the label. layoutProblem names the key and its value,
    // and printToPdf refuses without creating the file.
    s.TextTopS = -5;
    w.sleevePanel()->setValues(s);
    EXPECT_TRUE(w.layoutProblem().contains(QStringLiteral("TextTopS is -5")));
    EXPECT_FALSE(w.printToPdf(db.home.file(QStringLiteral("again.pdf"))));
    EXPECT_FALSE(QFile::exists(db.home.file(QStringLiteral("again.pdf"))));

    // The PDF menu text follows the kind of label shown.
    w.showKind(LabelKind::Artist);
    EXPECT_EQ(pdf->text(), QStringLiteral("Print Artist Labels to PDF File..."));
}
