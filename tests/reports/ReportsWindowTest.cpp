/*
 * Tests the reports window over the recs table together with its dialogs and print preview. Named
 * grid settings hold the column layout, grouping, colour scheme, footer and filter bar position,
 * and are kept as files in the grids folder. The setting in use is remembered under
 * Reports/CurrentGrid, and filters are never kept in a setting. Printing goes through a
 * replaceable preview opener and builds a BandReport. The preview lays the report out again when
 * its toggles change, fills only the bands it draws, and can show the first pages while a
 * Collector is still gathering rows. Other tests cover saved reports, filter value boxes, colour
 * schemes on the grouped tree and the scrolling column chooser.
 */
#include "ConnectedHome.h"
#include "DialogScripts.h"
#include "ScriptedPrompter.h"
#include "WindowPictures.h"
#include "platform/GridModel.h"
#include "platform/IniFile.h"
#include "platform/ui/CustomFilterDialog.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FilterBuilderDialog.h"
#include "platform/ui/GridHeaderView.h"
#include "platform/ui/PageView.h"
#include "reports/ReportGroups.h"
#include "reports/ui/ReportFooter.h"
#include "reports/ui/TDelGridF.h"
#include "reports/ui/TGridAppF.h"
#include "reports/ui/TGridReportPreviewF.h"
#include "reports/ui/TReportsF.h"
#include "reports/ui/TSavedReportsF.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QDeadlineTimer>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using homedb::exec;
using homedb::scalar;

namespace {

class ReportsWindow : public ::testing::Test
{
protected:
    // Seeds 60 records. STYLE cycles through six entries, giving 30 ROCK, 20 COUNTRY and 10 DOO
    // WOP. LOCATION is Den for odd i and Hall for even i. RECCOST is 0.25 * (i % 7), and RECVAL
    // runs through 0.1, 1.6, 3.1, 4.6 and 6.1.
    ReportsWindow() : home({QStringLiteral("SL6Data.db")})
    {
        exec("DELETE FROM recs");
        const char *styles[] = {"ROCK", "COUNTRY", "DOO WOP", "ROCK", "COUNTRY", "ROCK"};
        for (int i = 0; i < 60; ++i) {
            QSqlQuery q(Database::connection());
            q.prepare("INSERT INTO recs (RECNUM, ARTISTA, DISPARTIST, SONGA, SONGB, STYLE, LOCATION, RECCOST, RECVAL,"
                      " RECQTY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
            // Zero-padded to two digits, so artist names sort in number order from ARTIST 00 to
            // ARTIST 59.
            const QString artist = QStringLiteral("ARTIST %1").arg(i, 2, 10, QLatin1Char('0'));
            for (const QVariant &v : QVariantList{i + 1, artist, artist, QStringLiteral("A SIDE %1").arg(i),
                                                  QStringLiteral("B SIDE %1").arg(i), styles[i % 6],
                                                  i % 2 ? "Den" : "Hall", 0.25 * (i % 7), 1.5 * (i % 5) + 0.1})
                q.addBindValue(v);
            EXPECT_TRUE(q.exec());
        }
    }

    // Makes a distinctive arrangement: Style and Cost shown, Style moved
    // first and widened, sorted by artist descending, colour scheme 4,
    // footer on, filter bar on top.
    static void arrange(TReportsF &w)
    {
        // Works on a copy of the layout and applies the changes in one call at the end.
        GridLayout l = w.grid()->gridLayout();
        for (auto &c : l.columns)
            if (c.name == "STYLE" || c.name == "RECCOST" || c.name == "RECVAL")
                c.visible = true;
        // Finds STYLE's position in the layout, or -1 when the layout has no such column.
        const int style = [&] {
            for (int i = 0; i < l.columns.size(); ++i)
                if (l.columns[i].name == "STYLE")
                    return i;
            return -1;
        }();
        // A failed ASSERT here returns only from arrange, so the calling test goes on but is
        // marked failed.
        ASSERT_GE(style, 0);
        l.columns.move(style, 0);
        l.columns[0].width = 144;
        l.sort = {{"DISPARTIST", Qt::DescendingOrder}};
        w.grid()->applyGridLayout(l);
        w.setColorIndex(4);
        w.setFooterShown(true);
        w.setFilterPosition(0);
    }

    ConnectedHome home;
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(ReportsWindow, AGridSettingComesBackAfterAnotherAndAfterARestart)
{
    GridLayout arranged;
    {
        // Inner block: the window is accepted and destroyed before the settings file and a second
        // window are looked at.
        TReportsF w;
        w.show();
        EXPECT_EQ(w.currentGridName(), "ReportGrid_Default");
        EXPECT_EQ(w.model().rowCount(), 60);
        arrange(w);
        w.setGrouping({"LOCATION"});
        // Queues the name that the next input prompt will receive, which createGridSetting asks
        // for.
        prompter.inputAnswer(QStringLiteral("By Location"));
        w.createGridSetting();
        EXPECT_EQ(w.currentGridName(), "By Location");
        // Kept so the layout can be compared after switching settings and after a restart.
        arranged = w.currentSetting().layout;

        // Another setting with other choices, then back.
        prompter.inputAnswer(QStringLiteral("Plain"));
        w.createGridSetting();
        // These changes are made while Plain is current. Plain later comes back with no grouping
        // and scheme 0, so changes to the setting in use are kept when another setting is chosen.
        w.setGrouping({});
        w.grid()->resetLayout();
        w.setColorIndex(0);
        w.setFooterShown(false);
        EXPECT_EQ(w.availableGridNames(), QStringList({"By Location", "Plain", "ReportGrid_Default"}));
        w.chooseGridSetting("By Location");
        EXPECT_EQ(w.currentSetting().layout, arranged);
        EXPECT_EQ(w.grouping(), QStringList({"LOCATION"}));
        EXPECT_EQ(w.colorIndex(), 4);
        EXPECT_TRUE(w.findChild<QCheckBox *>("CbFooter")->isChecked());
        EXPECT_EQ(w.findChild<QComboBox *>("CbFilterPosition")->currentIndex(), 0);
        w.chooseGridSetting("Plain");
        EXPECT_TRUE(w.grouping().isEmpty());
        EXPECT_EQ(w.colorIndex(), 0);
        w.chooseGridSetting("By Location");
        // Accepting with By Location current makes it the CurrentGrid written to the Reports
        // section.
        w.accept();
    }
    EXPECT_EQ(IniFile(programFolders().data + "SLX6.ini").readString("Reports", "CurrentGrid"), "By Location");

    // A new window, standing for a restart, opens on the remembered setting with its layout,
    // grouping and scheme.
    TReportsF again;
    again.show();
    EXPECT_EQ(again.currentGridName(), "By Location");
    EXPECT_EQ(again.currentSetting().layout, arranged);
    EXPECT_EQ(again.grouping(), QStringList({"LOCATION"}));
    EXPECT_EQ(again.colorIndex(), 4);
    EXPECT_EQ(again.findChild<QComboBox *>("CbGridSettings")->currentText(), "By Location");
    again.resize(1100, 700);
    grabWindow(again, "ReportsF-grouped");
    again.setGrouping({});
    grabWindow(again, "ReportsF-grid");
    again.reject();
}

TEST_F(ReportsWindow, AFilterIsNeverPartOfAGridSetting)
{
    TReportsF w;
    w.show();
    // Only the 30 ROCK records pass the filter.
    w.model().setFilter(FilterNode::condition("STYLE", FilterOp::Equal, QStringLiteral("ROCK")));
    ASSERT_EQ(w.model().rowCount(), 30);
    ASSERT_TRUE(w.saveGridSetting());
    QFile ini(programFolders().grids + "ReportGrid_Default.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // Saving while filtered writes nothing of the filter value into the setting's file.
    EXPECT_FALSE(QString::fromUtf8(ini.readAll()).contains("ROCK"));
}

TEST_F(ReportsWindow, CreatingAndDeletingSettingsAnswerAsTheyShould)
{
    TReportsF w;
    w.show();
    // Three refused names: a cancelled prompt, a name of spaces only, and a name containing "/".
    // Each gives its own message and leaves the current setting unchanged.
    prompter.inputAnswer(std::nullopt);
    w.createGridSetting();
    prompter.inputAnswer(QStringLiteral("   "));
    w.createGridSetting();
    prompter.inputAnswer(QStringLiteral("a/b"));
    w.createGridSetting();
    EXPECT_TRUE(prompter.sawText("New Grid Setting Cancelled"));
    EXPECT_TRUE(prompter.sawText("File Name is blank"));
    EXPECT_TRUE(prompter.lastText().startsWith("A grid setting name can not be"));
    EXPECT_EQ(w.currentGridName(), "ReportGrid_Default");

    // With only the default setting on disk, delete refuses and explains that nothing can be
    // deleted.
    w.saveGridSetting();
    prompter.clear();
    w.deleteGridSetting();
    EXPECT_EQ(prompter.lastText(), "There is only 1 existing grid configuration setting.\n"
                                   "There are no grid settings available to delete.");

    // An empty Records.ini in the grids folder, to show it is never offered for deletion.
    QFile(programFolders().grids + "Records.ini").open(QIODevice::WriteOnly);
    prompter.inputAnswer(QStringLiteral("Second"));
    w.createGridSetting();
    DialogScripts dialogs;
    // Runs when the next delete dialog opens. "Second" is current and Records.ini is excluded, so
    // only the default is offered.
    dialogs.onNext<TDelGridF>([&](TDelGridF *d) {
        QStringList offered;
        for (int i = 0; i < d->list()->count(); ++i)
            offered << d->list()->item(i)->text();
        EXPECT_EQ(offered, QStringList({"ReportGrid_Default"})) << "never the current one, never Records.ini";
        // Answers the confirmation that deleteSelected asks for.
        prompter.answer(Prompter::Answer::Yes);
        EXPECT_TRUE(d->deleteSelected());
        d->accept();
    });
    w.deleteGridSetting();
    EXPECT_TRUE(dialogs.ran());
    EXPECT_TRUE(prompter.sawText("Delete grid setting ReportGrid_Default"));
    EXPECT_EQ(w.availableGridNames(), QStringList({"Second"}));
    // Deleting the setting also removes its .sch file.
    EXPECT_FALSE(QFile::exists(programFolders().grids + "ReportGrid_Default.sch"));
}

TEST_F(ReportsWindow, TheFooterCountFollowsTheLeftmostColumnThatDoesNotSum)
{
    TReportsF w;
    w.show();
    arrange(w);
    auto *footer = w.findChild<ReportFooter *>();
    ASSERT_NE(footer, nullptr);
    // After arrange, STYLE is leftmost and has no sum, so the record count sits under it.
    EXPECT_EQ(footer->countColumn(), w.model().columnIndex("STYLE"));
    // Cost moved to the far left: the count stays under the first non-sum.
    QHeaderView *h = w.grid()->view()->horizontalHeader();
    // RECCOST is summed, so moving it to the far left leaves the count under STYLE, the leftmost
    // column without a sum.
    h->moveSection(h->visualIndex(w.model().columnIndex("RECCOST")), 0);
    EXPECT_EQ(footer->countColumn(), w.model().columnIndex("STYLE"));
    h->moveSection(h->visualIndex(w.model().columnIndex("SONGA")), 0);
    EXPECT_EQ(footer->countColumn(), w.model().columnIndex("SONGA"));
    // The count column shows the 60 records, and the cost column shows the database sum formatted
    // as currency by the model.
    EXPECT_EQ(footer->textFor(w.model().columnIndex("SONGA")), "60");
    EXPECT_EQ(footer->textFor(w.model().columnIndex("RECCOST")),
              w.model().formatCurrency(scalar("SELECT SUM(RECCOST) FROM recs").toDouble()));
}

TEST_F(ReportsWindow, PrintingChecksTheTitleAndWarnsAboutTheFooter)
{
    TReportsF w;
    w.show();
    int previews = 0;
    w.setPreviewOpener([&](const BandReport &) { ++previews; });
    // A title of spaces only is refused with a prompt, and no preview opens.
    w.titleBox()->setText("   ");
    EXPECT_FALSE(w.print());
    EXPECT_EQ(prompter.lastText(), "The Report Title can not be blank.");
    EXPECT_EQ(previews, 0);

    w.titleBox()->setText("Rock");
    w.setFooterShown(true);
    // Printing selected rows with every row selected keeps the footer total right, so no warning
    // appears.
    w.findChild<QCheckBox *>("CbSelectedOnly")->setChecked(true);
    w.grid()->selectAll();
    prompter.clear();
    EXPECT_TRUE(w.print());
    EXPECT_TRUE(prompter.texts().isEmpty()) << "every row selected: no warning";

    w.grid()->clearSelection();
    // With one row selected the footer total would not match. Answering Yes turns the footer off
    // and printing goes on, which makes two previews in all.
    w.grid()->setCurrentRow(3);
    w.grid()->selectCurrent(true);
    prompter.answer(Prompter::Answer::Yes);
    EXPECT_TRUE(w.print());
    EXPECT_EQ(prompter.lastText(), "The Summary Footer total will not\nmatch the number of printed records.\n"
                                   "Click Yes to turn off the Summary Footer.");
    EXPECT_FALSE(w.findChild<QCheckBox *>("CbFooter")->isChecked());
    EXPECT_EQ(previews, 2);
}

TEST_F(ReportsWindow, TheFilterLineIsLeftOutWhenTheFilterDisplayIsHidden)
{
    TReportsF w;
    w.show();
    w.model().setFilter(FilterNode::condition("STYLE", FilterOp::Equal, QStringLiteral("ROCK")));
    // Position 1 shows the filter line in the report; position 2 hides the filter display and
    // drops the line.
    w.setFilterPosition(1);
    EXPECT_FALSE(w.reportContent().filterText.isEmpty());
    w.setFilterPosition(2);
    EXPECT_TRUE(w.reportContent().filterText.isEmpty());
    // Grouped, the grid and its filter bar give way to the tree: the filter
    // is named under it.
    w.setGrouping({"LOCATION"});
    // Grouped, the summary label under the tree names the filtered count of 30 and the filter.
    auto *summary = w.findChild<QLabel *>("LbGroupSummary");
    EXPECT_TRUE(summary->isVisibleTo(&w));
    EXPECT_TRUE(summary->text().contains("Records: 30")) << summary->text().toStdString();
    EXPECT_TRUE(summary->text().contains("Filter: ")) << summary->text().toStdString();
}

TEST_F(ReportsWindow, TheGroupedReportPrintsTheSumsOfTheTable)
{
    // Looked up first, but the test skips only after the PDF is written and the optional picture
    // is made.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    TReportsF w;
    w.show();
    arrange(w);
    w.setGrouping({"STYLE"});
    w.titleBox()->setText("Records by Style");
    BandReport printed;
    w.setPreviewOpener([&](const BandReport &r) { printed = r; });
    ASSERT_TRUE(w.print());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    ASSERT_TRUE(printed.writePdf(pdf));
    // A picture of page 1 is made only when pdftoppm and a picture folder are both available.
    if (!QStandardPaths::findExecutable("pdftoppm").isEmpty() && !grabFolder().isEmpty())
        QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf, grabFolder() + "/ReportsF-printed"});
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess p;
    // -layout keeps each printed line together, so a group's cost and value sums appear on one
    // line separated only by spaces.
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Records by Style"));
    EXPECT_TRUE(text.contains("Style: COUNTRY"));
    QSqlQuery q(Database::connection());
    // The expected count and sums for each style come straight from SQL, giving three groups.
    q.exec("SELECT STYLE, COUNT(*), SUM(RECCOST), SUM(RECVAL) FROM recs GROUP BY STYLE");
    int groups = 0;
    while (q.next()) {
        ++groups;
        // The group's footer line: its count and both sums, in that order.
        const QString line = QStringLiteral("Count: %1").arg(q.value(1).toInt());
        const QString cost = w.model().formatCurrency(q.value(2).toDouble());
        const QString value = w.model().formatCurrency(q.value(3).toDouble());
        // The currency strings are escaped because they may hold characters with a meaning in a
        // regular expression, such as ".".
        const QRegularExpression footer(QRegularExpression::escape(cost) + "\\s+" + QRegularExpression::escape(value));
        EXPECT_TRUE(text.contains(footer)) << q.value(0).toString().toStdString() << " " << cost.toStdString()
                                           << " " << value.toStdString();
        EXPECT_TRUE(text.contains(line));
    }
    EXPECT_EQ(groups, 3);
    // The grand total of RECVAL appears somewhere in the text.
    const QString total = w.model().formatCurrency(scalar("SELECT SUM(RECVAL) FROM recs").toDouble());
    EXPECT_TRUE(text.contains(total));
}

TEST_F(ReportsWindow, SavedReportsAreKeptListedShownAndDeleted)
{
    TReportsF w;
    w.show();
    w.viewSavedReports();
    EXPECT_EQ(prompter.lastText(), "There are no saved reports in the proper folder.\n"
                                   "Please place your saved report files in the\n"
                                       + QDir::toNativeSeparators(programFolders().savedReports) + "folder.");

    BandReport shown;
    w.setPreviewOpener([&](const BandReport &r) { shown = r; });
    w.titleBox()->setText("Rock Report");
    ASSERT_TRUE(w.print());
    // Copied because loading the saved report below writes into shown.
    const BandReport printed = shown;
    prompter.inputAnswer(QStringLiteral("Rock Report"));
    ASSERT_TRUE(w.saveReport(printed));
    ASSERT_TRUE(QFile::exists(programFolders().savedReports + "Rock Report.rps"));
    // The data changes after saving. The report loaded below is then compared with the printed one
    // by page count.
    exec("UPDATE recs SET DISPARTIST = 'CHANGED SINCE'");

    DialogScripts dialogs;
    dialogs.onNext<TSavedReportsF>([&](TSavedReportsF *d) {
        ASSERT_EQ(d->list()->count(), 1);
        EXPECT_FALSE(d->findChild<QPushButton *>("BtLoad")->isEnabled()) << "nothing chosen yet";
        QListWidgetItem *item = d->list()->item(0);
        d->list()->setCurrentItem(item);
        // Setting the current item alone does not enable Load, so the click signal is emitted by
        // hand.
        Q_EMIT d->list()->itemClicked(item);
        ASSERT_TRUE(d->findChild<QPushButton *>("BtLoad")->isEnabled());
        d->findChild<QPushButton *>("BtLoad")->click();
        prompter.answer(Prompter::Answer::Yes);
        // Deleting the only saved report asks for confirmation and then says the screen will
        // close.
        d->deleteSelected();
    });
    w.viewSavedReports();
    EXPECT_TRUE(dialogs.ran());
    ASSERT_EQ(shown.pageCount(), printed.pageCount());
    EXPECT_TRUE(prompter.sawText("Delete saved report\nRock Report.rps?"));
    EXPECT_EQ(prompter.lastText(), "There are no saved reports remaining.\nThe Saved Reports screen will now close.");
    EXPECT_FALSE(QFile::exists(programFolders().savedReports + "Rock Report.rps"));

    QFile junk(programFolders().savedReports + "junk.rps");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a report");
    junk.close();
    // A file with the right extension but wrong content is refused with a prompt.
    EXPECT_FALSE(w.openSavedReport(junk.fileName()));
    EXPECT_TRUE(prompter.lastText().contains("is not a saved report of Stylano 6"));
}

TEST_F(ReportsWindow, ThePreviewLaysTheReportOutAgainForItsToggles)
{
    GridReportPrint::Content content;
    content.title = "Preview";
    content.columns = {{"Artist", 200, false}};
    for (int i = 0; i < 10; ++i)
        content.lines << GridReportPrint::Line{GridReportPrint::Line::Kind::Row, 0, {}, {QString::number(i)}};
    GridReportPrint::PrintSettings s;
    s.statusBar = true;
    // The preview is given a builder rather than a finished report, so each toggle lays the report
    // out again with the new settings.
    TGridReportPreviewF preview([&](const GridReportPrint::PrintSettings &p) {
        return GridReportPrint::makeReport(content, p, QDate(2026, 12, 13));
    }, s, "Preview");
    preview.resize(900, 700);
    grabWindow(preview, "GridReportPreviewF");
    EXPECT_FALSE(preview.findChild<QWidget *>("PnMargins")->isVisibleTo(&preview));
    EXPECT_TRUE(preview.findChild<QWidget *>("LbStatus")->isVisibleTo(&preview));
    // The margin bar starts hidden and this action shows it.
    preview.action("MnMarginBar")->trigger();
    EXPECT_TRUE(preview.findChild<QWidget *>("PnMargins")->isVisibleTo(&preview));
    preview.action("MnPageFooter")->trigger();
    EXPECT_TRUE(preview.settings().pageFooter);
    bool footer = false;
    // The footerPage element is on the first band only after the report is laid out again with
    // page footers on.
    for (const BandElement &e : preview.report().elements(0))
        footer = footer || e.name == "footerPage";
    EXPECT_TRUE(footer);
    QTemporaryDir dir;
    ASSERT_TRUE(preview.exportPdf(dir.filePath("p.pdf")));
    // A real PDF was written, larger than a near-empty file.
    EXPECT_GT(QFileInfo(dir.filePath("p.pdf")).size(), 500);
}

// A long report's preview draws the pages in view, not every page of the
// report before it shows the first one.
TEST_F(ReportsWindow, ThePreviewDrawsOnlyThePagesInView)
{
    GridReportPrint::Content content;
    content.title = "Long";
    content.columns = {{"Artist", 200, false}, {"Song", 200, false}};
    for (int i = 0; i < 20000; ++i)
        content.lines << GridReportPrint::Line{GridReportPrint::Line::Kind::Row, 0, {},
                                               {QStringLiteral("ARTIST %1").arg(i), QStringLiteral("SONG %1").arg(i)}};
    int filled = 0;
    GridReportPrint::PrintSettings s;
    TGridReportPreviewF preview([&](const GridReportPrint::PrintSettings &p) {
        const BandReport whole = GridReportPrint::makeReport(content, p, QDate(2026, 12, 13));
        // Wraps the finished report in one that fills each band on request and counts the fills,
        // so the test can see how many bands the preview asked for.
        return BandReport(whole.setup(), whole.bandCount(), [whole, &filled](int band, QList<BandElement> &out) {
            ++filled;
            out = whole.elements(band);
        });
    }, s, "Long");
    preview.resize(900, 700);
    preview.show();
    QApplication::processEvents();
    // Rows per column serves as the band count of a page, the unit for the limits below.
    const int perPage = preview.report().setup().rowsPerColumn();
    ASSERT_GT(preview.report().pageCount(), 400);
    EXPECT_EQ(preview.preview()->pageCount(), preview.report().pageCount());
    // The preview knows every page, yet has filled at most three pages' worth of bands.
    EXPECT_LE(filled, 3 * perPage) << "bands drawn for " << preview.report().pageCount() << " pages";
    // Paging draws the pages it comes to.
    preview.action("MnNextPage")->trigger();
    // Jumping to page 300 fills the bands near that page only, keeping the total under eight
    // pages' worth.
    preview.preview()->setCurrentPage(300);
    QApplication::processEvents();
    // Paints at once, so the bands for page 300 are filled before the counts and image are
    // checked.
    preview.preview()->viewport()->repaint();
    EXPECT_EQ(preview.preview()->currentPage(), 300);
    EXPECT_LE(filled, 8 * perPage);
    const QImage page = preview.preview()->pageImage(300);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), 100);
    grabWindow(preview, "GridReportPreviewF-page300");
}

// The grid's rows are gathered into lines while the preview already shows
// the first page: a bar tells how far it got and Cancel stops it; the
// report is printed or exported only once every page is there.
TEST_F(ReportsWindow, ThePreviewShowsTheFirstPageWhileTheRestIsLaidOut)
{
    // The recursive query adds RECNUM 61 to 6000, so the table then holds 6000 records.
    exec("WITH RECURSIVE n(i) AS (SELECT 61 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)"
         " INSERT INTO recs (RECNUM, ARTISTA, DISPARTIST, SONGA, SONGB, STYLE, LOCATION, RECCOST, RECVAL, RECQTY)"
         " SELECT i, 'ARTIST ' || i, 'ARTIST ' || i, 'A SIDE ' || i, 'B SIDE ' || i,"
         " CASE i % 3 WHEN 0 THEN 'ROCK' WHEN 1 THEN 'COUNTRY' ELSE 'DOO WOP' END, 'Den', 0.25, 1.5, 1 FROM n");
    TReportsF w;
    w.show();
    w.setGrouping({"STYLE"});
    w.setFooterShown(true);
    w.titleBox()->setText("Everything");
    ASSERT_EQ(w.model().rowCount(), 6000);
    const QDate day(2026, 12, 13);
    // A reference report built in one go from the same content and date, for comparing with the
    // preview once it is complete.
    const BandReport whole = GridReportPrint::makeReport(w.reportContent(), {}, day);
    ASSERT_GT(whole.pageCount(), 100);

    // Shared so the test can keep checking the Collector's progress after the preview that uses it
    // has closed.
    auto lines = std::make_shared<GridReportPrint::Collector>(w.reportSource());
    TGridReportPreviewF preview(lines, day, {}, "Everything", &w);
    preview.resize(900, 700);
    // Shown at once: the first pages, numbered for the whole report.
    EXPECT_FALSE(preview.isComplete());
    EXPECT_GE(preview.report().pageCount(), 1);
    EXPECT_LT(preview.report().pageCount(), whole.pageCount());
    QStringList first;
    for (const BandElement &e : preview.report().elements(0))
        first << e.text;
    // The first page already shows the final page total, not the count of pages laid out so far.
    EXPECT_TRUE(first.contains(QStringLiteral("Page 1 of %1").arg(whole.pageCount()))) << first.join(", ").toStdString();
    EXPECT_TRUE(preview.findChild<QWidget *>("PnLayout")->isVisibleTo(&preview));
    EXPECT_FALSE(preview.action("MnPrint")->isEnabled());
    EXPECT_FALSE(preview.action("MnExportPdf")->isEnabled());
    EXPECT_EQ(preview.findChild<QLabel *>("LbPage")->text().trimmed(),
              QStringLiteral("Page 1 of %1").arg(whole.pageCount()));
    QTemporaryDir dir;
    // Export is refused before the layout is complete, and no file is created.
    EXPECT_FALSE(preview.exportPdf(dir.filePath("early.pdf"))) << "not before every page is there";
    EXPECT_FALSE(QFile::exists(dir.filePath("early.pdf")));
    preview.show();
    grabWindow(preview, "GridReportPreviewF-layingOut");

    // The rest arrives while the window goes on taking events.
    // Bounded by time, not by rounds: a round with nothing to do returns at once.
    const QDeadlineTimer deadline(60000);
    int grew = 0;
    int lastPages = preview.preview()->pageCount();
    // Each round handles events for up to 50 ms and counts how often the preview's page count
    // grew.
    while (!preview.isComplete() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (preview.preview()->pageCount() > lastPages) {
            ++grew;
            lastPages = preview.preview()->pageCount();
        }
    }
    ASSERT_TRUE(preview.isComplete());
    EXPECT_GE(grew, 1);
    EXPECT_FALSE(preview.findChild<QWidget *>("PnLayout")->isVisibleTo(&preview));
    EXPECT_TRUE(preview.action("MnPrint")->isEnabled());
    ASSERT_EQ(preview.report().pageCount(), whole.pageCount());
    EXPECT_EQ(preview.preview()->pageCount(), whole.pageCount());
    // Compares the first, second, middle and last bands of the preview with the reference report.
    for (int band : {0, 1, whole.bandCount() / 2, whole.bandCount() - 1}) {
        QStringList a, b;
        for (const BandElement &e : preview.report().elements(band))
            a << e.text;
        for (const BandElement &e : whole.elements(band))
            b << e.text;
        EXPECT_EQ(a, b) << "band " << band;
    }
    EXPECT_TRUE(preview.exportPdf(dir.filePath("all.pdf")));

    // Cancel stops the gathering and closes the preview.
    auto more = std::make_shared<GridReportPrint::Collector>(w.reportSource());
    TGridReportPreviewF stopped(more, day, {}, "Everything", &w);
    stopped.show();
    ASSERT_FALSE(more->done());
    // Cancel rejects and hides the preview, and the Collector gathers no further rows however many
    // events follow.
    stopped.findChild<QPushButton *>("BtCancelLayout")->click();
    EXPECT_EQ(stopped.result(), QDialog::Rejected);
    EXPECT_FALSE(stopped.isVisible());
    const int done = more->rowsDone();
    for (int i = 0; i < 50; ++i)
        QApplication::processEvents();
    EXPECT_EQ(more->rowsDone(), done);
}

// A value typed into a filter box is used exactly as typed: the stored
// values offered while typing never complete it.
TEST_F(ReportsWindow, FilterValuesAreUsedExactlyAsTyped)
{
    ScriptedPrompter prompter;
    TReportsF w;
    w.show();
    const int value = w.model().columnIndex("RECVAL");
    ASSERT_GE(value, 0);
    // RECVAL holds 0.1, 1.6, 3.1, 4.6 and 6.1: above 1 are 48 of the 60.
    // An editable box left as it comes turns the typed 1 into a stored value.
    {
        // An editable box with default settings, shown for comparison with the filter boxes below.
        QComboBox plain;
        plain.setEditable(true);
        plain.addItems({"0.1", "1.6", "3.1"});
        plain.setCurrentText(QString());
        plain.show();
        plain.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&plain));
        plain.lineEdit()->setFocus();
        QTest::keyClicks(plain.lineEdit(), "1");
        QTest::keyClick(plain.lineEdit(), Qt::Key_Return);
        EXPECT_EQ(plain.currentText(), QStringLiteral("1.6")) << "the fault this test is about";
    }
    DialogScripts dialogs;
    dialogs.onNext<CustomFilterDialog>([](CustomFilterDialog *d) {
        auto *op = d->findChild<QComboBox *>("CustomOp1");
        // "Greater than 1" leaves out the 12 records holding 0.1, one in every five, so 48 of the
        // 60 remain.
        op->setCurrentIndex(op->findText("is greater than"));
        auto *box = d->findChild<QComboBox *>("CustomValue1");
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        box->lineEdit()->setFocus();
        QTest::keyClicks(box->lineEdit(), "1");
        // The box still reads "1" both before and after Return, with no stored value filled in.
        EXPECT_EQ(box->currentText(), QStringLiteral("1"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(box->currentText(), QStringLiteral("1"));
        d->accept();
    });
    w.grid()->openCustomFilter(value);
    ASSERT_TRUE(dialogs.ran());
    EXPECT_EQ(w.model().rowCount(), 48);

    // The filter builder's value boxes behave alike, for text as for numbers.
    w.model().clearFilter();
    dialogs.onNext<FilterBuilderDialog>([](FilterBuilderDialog *d) {
        // Adds a condition row with no value; its value box is the editable combo found next.
        d->addCondition("DISPARTIST", FilterOp::Greater, QVariant());
        QComboBox *box = nullptr;
        // Takes the last editable combo in the dialog as the new condition's value box.
        for (QComboBox *c : d->findChildren<QComboBox *>())
            if (c->isEditable())
                box = c;
        ASSERT_TRUE(box);
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        box->lineEdit()->setFocus();
        QTest::keyClicks(box->lineEdit(), "ARTIST 5");
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(box->currentText(), QStringLiteral("ARTIST 5"));
        d->accept();
    });
    w.grid()->openFilterBuilder();
    ASSERT_TRUE(dialogs.ran());
    // ARTIST 50 .. ARTIST 59 sort after "ARTIST 5".
    EXPECT_EQ(w.model().rowCount(), 10);
}

// A colour scheme chosen while the rows are grouped paints the grouped rows.
TEST_F(ReportsWindow, ColourSchemesApplyToGroupedRows)
{
    TReportsF w;
    w.resize(1000, 700);
    w.show();
    w.setGrouping({"LOCATION"});
    QTreeView *tree = w.groupedView();
    tree->expandAll();
    QApplication::processEvents();
    // Reads a pixel a few points left of the row's rectangle, in the tree's indentation, so the
    // colour is the row background and not its text.
    auto rowBackground = [tree](int row) {
        const QModelIndex group = tree->model()->index(0, 0);
        const QRect r = tree->visualRect(tree->model()->index(row, 0, group));
        const QImage image = tree->viewport()->grab().toImage();
        // The indentation in front of the row, clear of its text.
        return QColor(image.pixel(qMax(1, r.left() - 3), r.center().y()));
    };
    w.setColorIndex(4); // "Medium - Alternating Rows"
    EXPECT_TRUE(tree->alternatingRowColors());
    // With alternating colours the two rows differ, and one of them has the scheme's odd-row grey.
    const QColor first = rowBackground(0), second = rowBackground(1);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first == QColor(0xDF, 0xDF, 0xDF) || second == QColor(0xDF, 0xDF, 0xDF))
        << first.name().toStdString() << " " << second.name().toStdString();
    EXPECT_EQ(QFontInfo(tree->font()).pixelSize(), 13);
    grabWindow(w, "ReportsF-grouped-alternating");

    // A scheme without alternating rows paints both rows white and uses a 16-pixel font.
    w.setColorIndex(2); // "Large Font - White"
    EXPECT_EQ(rowBackground(0), QColor(Qt::white));
    EXPECT_EQ(rowBackground(1), QColor(Qt::white));
    EXPECT_EQ(QFontInfo(tree->font()).pixelSize(), 16);

    // The Color Schemes dialog shows each scheme on the grouped rows at once.
    DialogScripts dialogs;
    dialogs.onNext<TGridAppF>([&](TGridAppF *d) {
        // Highlighting a scheme in the dialog changes the grouped tree at once; rejecting puts
        // back scheme 2 with white rows and 16 pixels.
        d->schemeList()->setCurrentRow(3);
        EXPECT_TRUE(tree->alternatingRowColors());
        EXPECT_EQ(QFontInfo(tree->font()).pixelSize(), 11);
        d->reject();
    });
    w.chooseColorScheme();
    ASSERT_TRUE(dialogs.ran());
    EXPECT_FALSE(tree->alternatingRowColors());
    EXPECT_EQ(QFontInfo(tree->font()).pixelSize(), 16);
}

// On the very first opening (no grid setting saved yet) the setting in use
// is listed under "Available Grid Settings".
TEST_F(ReportsWindow, TheSettingInUseIsListedOnTheFirstOpening)
{
    // Emptying the grids folder makes this the first opening, with no grid setting saved.
    QDir(programFolders().grids).removeRecursively();
    QDir().mkpath(programFolders().grids);
    TReportsF w;
    w.show();
    auto *list = w.findChild<QComboBox *>("CbGridSettings");
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->count(), 1);
    EXPECT_FALSE(list->currentText().isEmpty());
}

// Grouped, with another column moved to the far left: the group rows show
// their text in the first column shown (the one the tree spans over the
// row), from the row's left edge.
TEST_F(ReportsWindow, GroupTextStartsInTheColumnMovedFirst)
{
    TReportsF w;
    w.resize(1100, 700);
    w.show();
    w.setGrouping({"STYLE"});
    auto *tree = w.findChild<QTreeView *>("TvGrouped");
    ASSERT_NE(tree, nullptr);
    QHeaderView *h = tree->header();
    const int songA = w.model().columnIndex("SONGA");
    ASSERT_GE(songA, 0);
    // Shows SONGA and moves it to the far left of the grouped tree.
    h->setSectionHidden(songA, false);
    h->moveSection(h->visualIndex(songA), 0);
    QCoreApplication::processEvents();
    // Takes group row 0 in the logical column now shown first. groupOf >= 0 confirms it is a group
    // row, whose text must start there.
    const QModelIndex group = w.groupModel().index(0, h->logicalIndex(0));
    ASSERT_GE(w.groupModel().groupOf(group), 0);
    EXPECT_TRUE(group.data().toString().startsWith("Style: ")) << group.data().toString().toStdString();
    grabWindow(w, "reports-grouped-moved");
}

// The column chooser is a short list that scrolls, not a menu as tall as
// the screen, and it still shows and hides columns.
TEST_F(ReportsWindow, TheColumnChooserIsAShortScrollingList)
{
    TReportsF w;
    w.show();
    DataGrid *grid = w.grid();
    const int columns = grid->header()->count();
    ASSERT_GT(columns, 30);
    int height = -1;
    bool hidden = false;
    // The timer fires while the chooser is open. The checks after showColumnChooser depend on what
    // it records, so the call returns only once the popup is closed.
    QTimer::singleShot(0, [&] {
        QWidget *popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        height = popup->height();
        auto *list = popup->findChild<QListWidget *>("ColumnChooserList");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), columns);
        // The first column shown, unchecked from the keyboard.
        int row = 0;
        // Finds the first checked item, which is the first column shown.
        while (row < list->count() && list->item(row)->checkState() != Qt::Checked)
            ++row;
        list->setCurrentRow(row);
        // Each item holds its column's logical index, so the matching header section can be
        // checked.
        const int logical = list->item(row)->data(Qt::UserRole).toInt();
        // Space unchecks the current item, which hides that column at once.
        QTest::keyClick(list, Qt::Key_Space);
        hidden = grid->header()->isSectionHidden(logical);
        popup->close();
    });
    grid->showColumnChooser(QPoint(10, 10));
    EXPECT_GT(height, 0);
    // More than 30 columns still give a popup lower than 500 pixels.
    EXPECT_LT(height, 500);
    EXPECT_TRUE(hidden);
}
