/*
 * Runs printLabelsToPdf, which writes sleeve or artist labels to a PDF, inside a temporary program
 * folder that holds copies of the shipped label ini files and a few records. Each test calls the
 * command through printLabels and checks its exit code and its messages. It then reads word boxes
 * back with pdftotext (pdfWords), or font names with pdffonts, and compares them with the label
 * rectangles from layoutBands, which are in inches and are multiplied by 72 to get points. When a
 * tool is missing, the PDF checks are skipped. LabelsHome changes the global programFolders and
 * settings, and puts them back when it is destroyed.
 */
#include "labels/LabelSheet.h"
#include "labels/PrintLabelsCommand.h"

#include "PdfWords.h"
#include "StripsDb.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// status stays -1 unless the command returns.
struct CommandResult
{
    int status = -1;
    QString out, err;
};

// The arguments are taken by position: kind, PDF path, setting name, record range and blank count.
// QStringList::value gives an empty string for any argument not passed.
CommandResult printLabels(const QStringList &args)
{
    CommandResult r;
    QTextStream out(&r.out), err(&r.err);
    r.status = printLabelsToPdf(args.value(0), args.value(1), args.value(2), args.value(3), args.value(4), out, err);
    // Flushes the streams so the text is in the QString fields before r is returned.
    out.flush();
    err.flush();
    return r;
}

// A program folder with the shipped label files and a few records.
struct LabelsHome
{
    LabelsHome()
    {
        // The db member is built before this body runs, so its temporary home already exists when
        // the program folders are pointed at it.
        programFolders() = ProgramFolders::forHome(db.home.path());
        programFolders().createMissing();
        settings() = Settings();
        for (const char *name : {"Label Settings.ini", "Description Labels.ini"}) {
            const QString target = programFolders().data + QLatin1String(name);
            QFile::copy(TempHome::defaultDataDir() + QLatin1Char('/') + QLatin1String(name), target);
            // The copies are made writable because the tests save and edit these ini files.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    ~LabelsHome()
    {
        // Resets the globals so later tests do not see this temporary home.
        programFolders() = ProgramFolders();
        settings() = Settings();
    }
    StripsDb db;
};

} // namespace

TEST(PrintLabelsCommand, SleeveLabelTextLiesInsideEachLabelOfTheSheet)
{
    LabelsHome home;
    // 35 records are added, but the range 1000-1033 selects only 34 of them.
    for (int i = 0; i < 35; ++i)
        home.db.addRecord({{"RECNUM", 1000 + i}, {"ARTISTA", QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0'))},
                           {"ARTISTB", QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0'))},
                           {"DISPARTIST", QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0'))},
                           {"SONGA", "A Very Long Song Title That Keeps Going Past The Edge Of The Label"},
                           {"SONGB", "Flip"}});
    SleeveLabelSetting s = loadSleeveLabelSetting(labelSettingsFile(), QStringLiteral("5160 (USA)"));
    s.PrintDetail1 = true;
    s.Det1A = 8; // record number
    s.PrintDescription1 = true;
    ASSERT_TRUE(saveSleeveLabelSetting(labelSettingsFile(), s));
    const QString pdf = home.db.home.file(QStringLiteral("sleeves.pdf"));

    // The last two arguments are the range and 2 blanks, so 2 + 34 = 36 places, which the command
    // reports as 2 pages.
    const CommandResult r = printLabels({"sleeve", pdf, "", "1000-1033", "2"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("34 sleeve labels after 2 blanks on 2 pages (5160 (USA)) written to %1.")
                                   .arg(QDir::toNativeSeparators(pdf)));

    bool available = false;
    const QList<PdfWord> words = pdfWords(pdf, &available);
    if (!available)
        GTEST_SKIP() << "pdftotext is not installed";
    const BandPageSetup page = labelPageSetup(s.layout);
    // Lays out the 36 places: the 2 blanks and then the 34 records.
    const QList<BandPlacement> placed = layoutBands(page, 36);
    int artists = 0;
    for (const PdfWord &w : words) {
        bool inside = false;
        for (const BandPlacement &p : placed) {
            const QRectF label(p.rect.left() * 72, p.rect.top() * 72, p.rect.width() * 72, p.rect.height() * 72);
            // Half a point of slack allows for rounding in the boxes pdftotext reports.
            if (p.page == w.page && label.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box)) {
                inside = true;
                // The label that holds it is the one of its record: blanks first.
                if (w.text == QLatin1String("Artist"))
                    ++artists;
                // Four-digit words starting with 10 are the printed record numbers. Record 1000+k
                // must lie in band k+2 because of the two blanks, for example 1005 in band 7.
                if (w.text.startsWith(QLatin1String("10")) && w.text.size() == 4) {
                    EXPECT_EQ(w.text.toInt() - 1000 + 2, p.band) << w.text.toStdString();
                }
            }
        }
        EXPECT_TRUE(inside) << w.text.toStdString() << " at " << w.box.x() << "," << w.box.y() << " page " << w.page;
    }
    // Each of the 34 printed records contributes one "Artist" word.
    EXPECT_EQ(artists, 34);
}

TEST(PrintLabelsCommand, ArtistLabelsOptionsAndExitCodes)
{
    LabelsHome home;
    home.db.exec(QStringLiteral("DELETE FROM ARTISTS"));
    const QString pdf = home.db.home.file(QStringLiteral("labels.pdf"));

    // With no artists and no records, the command returns 2 and writes its message to standard
    // output, not to the error stream.
    CommandResult r = printLabels({"artist", pdf});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("No artists are selected."));
    r = printLabels({"sleeve", pdf});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("No records are selected."));

    home.db.exec(QStringLiteral("INSERT INTO ARTISTS (ARTNAME, ARTFILE) VALUES ('Patsy Cline', 'CLINE, PATSY')"));
    // The stock name is matched ignoring case, and the report gives the stored name "L7651 (A4)".
    r = printLabels({"artist", pdf, "L7651 (a4)"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("1 artist label on 1 page (L7651 (A4)) written to %1.")
                                   .arg(QDir::toNativeSeparators(pdf)));
    bool available = false;
    const QList<PdfWord> words = pdfWords(pdf, &available);
    if (available) {
        ASSERT_EQ(words.size(), 2);
        EXPECT_EQ(words[0].text, QStringLiteral("Patsy"));
        // The first label's text area in points: 0.185 in from the left, 0.43 in from the top, 1.5
        // in wide and 0.835 in high.
        const QRectF first(0.185 * 72, 0.43 * 72, 1.5 * 72, 0.835 * 72);
        EXPECT_TRUE(first.contains(words[0].box) && first.contains(words[1].box));
    }

    struct Bad {
        QStringList args;
        const char *says;
    };
    // Each bad call must return 1 with an error containing the given words. These cover an unknown
    // kind, an unknown stock, a badly formed or reversed range, a range with artist labels, a
    // blank count above 80, and an output path in the data folder.
    const QList<Bad> bad = {
        {{"labels", pdf}, "sleeve or artist"},
        {{"artist", pdf, "No Such Stock"}, "No Such Stock"},
        {{"sleeve", pdf, "", "1000"}, "range of record numbers"},
        {{"sleeve", pdf, "", "20-10"}, "starts after it ends"},
        {{"artist", pdf, "", "1-2"}, "sleeve labels only"},
        {{"artist", pdf, "", "", "81"}, "0 to 80"},
        {{"artist", programFolders().data + "labels.pdf"}, "data folders"},
        {{"artist", programFolders().data + "Label Settings.ini"}, "data folders"},
    };
    for (const Bad &b : bad) {
        r = printLabels(b.args);
        EXPECT_EQ(r.status, 1) << b.says;
        EXPECT_TRUE(r.err.contains(QLatin1String(b.says))) << r.err.toStdString();
    }

    // A setting whose labels do not fit is refused by name.
    IniFile ini(labelSettingsFile());
    // Adds a "Broken" section with 0 columns. The command must refuse it and name the setting.
    ASSERT_TRUE(ini.writeString(QStringLiteral("Broken"), QStringLiteral("Columns"), QStringLiteral("0")));
    r = printLabels({"artist", pdf, "Broken"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("\"Broken\" cannot be used: it has 0 columns"))) << r.err.toStdString();
}

namespace {

// The fonts a PDF uses, as pdffonts lists them (one name a line).
QStringList pdfFontNames(const QString &pdf, bool *available)
{
    QStringList names;
    // When pdffonts is not on the PATH, available is set false and an empty list is returned, so
    // the caller can skip.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    *available = !tool.isEmpty();
    if (tool.isEmpty())
        return names;
    QProcess p;
    p.start(tool, {pdf});
    // Waits up to 60 seconds for pdffonts to finish.
    p.waitForFinished(60000);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) // after the heading and its rule
        if (!lines[i].trimmed().isEmpty())
            names << lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    return names;
}

// The label (placement) a word lies in, with slack in points; nullptr when none.
const BandPlacement *labelHolding(const QList<BandPlacement> &placed, const PdfWord &w, double slack = 0.5)
{
    // Returns the first placement on the word's page whose rectangle, widened by slack on every
    // side, contains the word's box. The pointer points into placed and is valid only while that
    // list exists.
    for (const BandPlacement &p : placed) {
        const QRectF label(p.rect.left() * 72, p.rect.top() * 72, p.rect.width() * 72, p.rect.height() * 72);
        if (p.page == w.page && label.adjusted(-slack, -slack, slack, slack).contains(w.box))
            return &p;
    }
    return nullptr;
}

// Splits every text into space-separated words, so that a printed word missing from the set shows
// a word was cut inside.
QSet<QString> wordsOf(const QStringList &texts)
{
    QSet<QString> words;
    for (const QString &t : texts)
        for (const QString &w : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            words << w;
    return words;
}

} // namespace

// Every shipped stock prints its sleeve labels in the shipped font, never in
// whatever font sits at the stored index of this system's font list.
TEST(PrintLabelsCommand, SleeveLabelsOnEveryShippedStockPrintInTheDefaultFont)
{
    LabelsHome home;
    // Three records, so each stock should print "PATSY" exactly three times.
    for (int i = 0; i < 3; ++i)
        home.db.addRecord({{"RECNUM", 2000 + i}, {"ARTISTA", "PATSY CLINE"}, {"DISPARTIST", "PATSY CLINE"},
                           {"SONGA", "Walkin' After Midnight"}, {"SONGB", "A Poor Man's Roses"}});
    for (const QString &stock : labelSettingNames(labelSettingsFile())) {
        SCOPED_TRACE(stock.toStdString());
        // The same PDF path is reused, so each stock overwrites the file made for the previous
        // one.
        const QString pdf = home.db.home.file(QStringLiteral("fonts.pdf"));
        const CommandResult r = printLabels({"sleeve", pdf, stock, "2000-2002"});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        bool available = false;
        const QStringList fonts = pdfFontNames(pdf, &available);
        if (!available)
            GTEST_SKIP() << "pdffonts is not installed";
        ASSERT_FALSE(fonts.isEmpty());
        // Every font embedded in the PDF must be a Liberation or Arial face.
        for (const QString &font : fonts)
            EXPECT_TRUE(font.contains(QLatin1String("Liberation")) || font.contains(QLatin1String("Arial")))
                << font.toStdString();
        const QList<PdfWord> words = pdfWords(pdf, &available);
        EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const PdfWord &w) { return w.text == "PATSY"; }), 3);
    }
}

// Text starting outside its label, fonts too big for it and absurd sheets
// are refused before anything is written, naming the setting and the key.
TEST(PrintLabelsCommand, SettingsWithTextOutsideTheLabelOrAbsurdSheetsAreRefusedByKey)
{
    LabelsHome home;
    home.db.addRecord({{"RECNUM", 1}, {"ARTISTA", "A"}, {"DISPARTIST", "A"}, {"SONGA", "S"}});
    home.db.exec(QStringLiteral("INSERT INTO ARTISTS (ARTNAME, ARTFILE) VALUES ('Patsy Cline', 'CLINE, PATSY')"));
    struct Case {
        const char *kind;
        const char *key;
        const char *value;
        const char *says;
    };
    const Case cases[] = {
        {"sleeve", "TextTopS", "-5", "TextTopS is -5"},
        {"sleeve", "TextLeftS", "50", "TextLeftS is 50"},
        {"artist", "TextTopA", "-3", "TextTopA is -3"},
        {"artist", "TextLeftA", "-2", "TextLeftA is -2"},
        {"artist", "FontSizeA", "100000", "FontSizeA is 100000"},
        {"sleeve", "Columns", "2000000000", "2000000000 columns"},
        {"artist", "Rows", "2000000000", "2000000000 rows"},
        {"sleeve", "LabelWidth", "0.000000001", "label width is 1e-09"},
        {"artist", "LabelHeight", "0.00001", "label height is 1e-05"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // Starts each case from a fresh copy of the shipped file, so edits made for earlier cases
        // do not carry over.
        QFile::remove(labelSettingsFile());
        ASSERT_TRUE(QFile::copy(TempHome::defaultDataDir() + QStringLiteral("/Label Settings.ini"), labelSettingsFile()));
        QFile::setPermissions(labelSettingsFile(), QFile::ReadOwner | QFile::WriteOwner);
        IniFile ini(labelSettingsFile());
        // Creates the "Odd" section with one column, then sets the single key being tested.
        ASSERT_TRUE(ini.writeString(QStringLiteral("Odd"), QStringLiteral("Columns"), QStringLiteral("1")));
        ASSERT_TRUE(ini.writeString(QStringLiteral("Odd"), QLatin1String(c.key), QLatin1String(c.value)));
        const QString pdf = home.db.home.file(QStringLiteral("odd.pdf"));
        const CommandResult r = printLabels({c.kind, pdf, "Odd"});
        EXPECT_EQ(r.status, 1) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("\"Odd\" cannot be used"))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        // The setting is refused before any output, so no PDF file may exist.
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// With the sleeve picture printed, the text stays left of it with the same
// margin from it as from the label's left edge; long lines are condensed
// and then cut after a whole word.
TEST(PrintLabelsCommand, SleeveTextStaysBesideThePictureAndBreaksAtAWord)
{
    LabelsHome home;
    // A 300 by 300 solid-colour picture is saved into the sleeve image folder for the even records
    // to use.
    QImage sleeve(300, 300, QImage::Format_RGB32);
    sleeve.fill(QColor(200, 40, 40));
    ASSERT_TRUE(sleeve.save(programFolders().sleeveImages + QStringLiteral("sleeve.png")));
    const QStringList texts = {"THE DRIFTERS", "There Goes My Baby And With Her Went One Man in Town Tonight",
                               "Oh My Love Whispering Softly Through The Lonely Midnight Streets Of Memphis",
                               "Supercalifragilisticexpialidociouslylongwordthatneverends"};
    // Even records use the picture and odd records have none. Record 5 has the one word too long
    // for any line.
    for (int i = 0; i < 6; ++i)
        home.db.addRecord({{"RECNUM", 3000 + i}, {"ARTISTA", texts[0]}, {"ARTISTB", texts[0]}, {"DISPARTIST", texts[0]},
                           {"SONGA", texts[1]}, {"SONGB", i == 5 ? texts[3] : texts[2]},
                           {"SLVIMAGE1", i % 2 ? QString() : QStringLiteral("sleeve.png")}});
    SleeveLabelSetting s = loadSleeveLabelSetting(labelSettingsFile(), QStringLiteral("5160 (USA)"));
    s.PrintSleeveImage = true;
    ASSERT_TRUE(saveSleeveLabelSetting(labelSettingsFile(), s));
    const QString pdf = home.db.home.file(QStringLiteral("pictures.pdf"));
    const CommandResult r = printLabels({"sleeve", pdf, "", "3000-3005"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // When STYLANO_GRAB_DIR is set, the PDF is copied there so it can be looked at.
    if (qEnvironmentVariableIsSet("STYLANO_GRAB_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("STYLANO_GRAB_DIR") + QStringLiteral("/labels-sleeve-pictures.pdf"));

    bool available = false;
    const QList<PdfWord> words = pdfWords(pdf, &available);
    if (!available)
        GTEST_SKIP() << "pdftotext is not installed";
    // With no blanks, band n holds record 3000+n, so band parity tells whether the label has a
    // picture.
    const QList<BandPlacement> placed = layoutBands(labelPageSetup(s.layout), 6);
    const QSet<QString> whole = wordsOf(texts);
    const QRectF picture = s.imageRect();
    int beside = 0, full = 0;
    for (const PdfWord &w : words) {
        const BandPlacement *p = labelHolding(placed, w);
        ASSERT_TRUE(p) << w.text.toStdString();
        // Text must start at least TextLeftS inches from the label's left edge.
        const double left = (p->rect.left() + s.TextLeftS) * 72;
        // Records 0, 2, 4 have a picture.
        const double right = p->band % 2 == 0 ? (p->rect.left() + picture.left() - s.TextLeftS) * 72
                                              : (p->rect.right() - s.TextLeftS) * 72;
        EXPECT_GE(w.box.left(), left - 0.5) << w.text.toStdString();
        EXPECT_LE(w.box.right(), right + 0.5) << w.text.toStdString() << " on label " << p->band;
        (p->band % 2 == 0 ? beside : full) += 1;
        // Only the one word wider than a whole line is ever cut inside.
        if (!w.text.startsWith(QLatin1String("Supercali"))) {
            EXPECT_TRUE(whole.contains(w.text)) << "cut word: " << w.text.toStdString();
        }
    }
    EXPECT_GT(beside, 9);
    // The labels without a picture have room for more words per line, so they must print at least
    // a third as many words as those with one.
    EXPECT_GT(full, beside / 3); // the labels without a picture print more of each line
}

// Long artist names on the half-inch 8167 stock keep whole lines inside
// their label: no clipped third line, no descenders on the next label.
TEST(PrintLabelsCommand, ArtistLabelsKeepWholeLinesInsideTheLabel)
{
    LabelsHome home;
    home.db.exec(QStringLiteral("DELETE FROM ARTISTS"));
    // Two names too long for one line and one short name, stored with an empty ARTFILE.
    const QStringList names = {"The Legendary Rhythm And Blues Orchestra Of Greater Memphis Tennessee",
                               "Gypsy Joyce Quigley Jumping Junior Big Beat Quartet", "Patsy Cline"};
    for (const QString &name : names)
        home.db.exec(QStringLiteral("INSERT INTO ARTISTS (ARTNAME, ARTFILE) VALUES ('%1', '')").arg(name));
    const QString pdf = home.db.home.file(QStringLiteral("artists.pdf"));
    const CommandResult r = printLabels({"artist", pdf, "8167 (USA)"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    if (qEnvironmentVariableIsSet("STYLANO_GRAB_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("STYLANO_GRAB_DIR") + QStringLiteral("/labels-artists-8167.pdf"));
    bool available = false;
    const QList<PdfWord> words = pdfWords(pdf, &available);
    if (!available)
        GTEST_SKIP() << "pdftotext is not installed";
    const ArtistLabelSetting s = loadArtistLabelSetting(labelSettingsFile(), QStringLiteral("8167 (USA)"));
    const QList<BandPlacement> placed = layoutBands(labelPageSetup(s.layout), 3);
    const QSet<QString> whole = wordsOf(names);
    QHash<int, QSet<int>> lineTops; // label -> the tops of its lines
    for (const PdfWord &w : words) {
        // Slack of 0.05 point, so a descender reaching into the next label makes the word fall
        // outside every label.
        const BandPlacement *p = labelHolding(placed, w, 0.05);
        ASSERT_TRUE(p) << w.text.toStdString() << " reaches past its label at " << w.box.bottom();
        EXPECT_TRUE(whole.contains(w.text)) << w.text.toStdString();
        // Rounded word tops group the words of each label into lines; the size of each set is the
        // number of lines printed.
        lineTops[p->band] << qRound(w.box.top());
    }
    // In name order: Gypsy Joyce ..., Patsy Cline, The Legendary ...
    EXPECT_EQ(lineTops.value(0).size(), 2);
    EXPECT_EQ(lineTops.value(1).size(), 1);
    EXPECT_EQ(lineTops.value(2).size(), 2);
}
