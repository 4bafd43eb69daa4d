/*
 * Tests IniFile, the settings-file reader and writer, against hand-written files, both line-end
 * styles and failing disks. Reads match section and key names in any case and with blanks around
 * them, take the first of duplicate keys and merge repeated blocks of a section. Writes change
 * only the line concerned, add new keys to the first block and new sections at the end, and keep
 * the file's line ends. Writes go through AtomicFile, whose fault hook lets a test fail any one
 * step; FaultAtStep installs it for one scope. Each test works in its own TempHome.
 */
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"

#include "FileSizeLimit.h"
#include "TempHome.h"

#include <cerrno>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Writes the bytes exactly as given; the file is closed when f goes out of scope, before the
// caller reads it.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// content.
QByteArray readRaw(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A hand-written file as users and older versions leave them.
const QByteArray kHandWritten = "; Stylano settings\n"
                                "\n"
                                "[Printer]\n"
                                "45PrintName=Jukebox Red.p45\n"
                                "  Sleeve Label Name  =Avery 5160 \n"
                                "45PRINTNAME=Second.p45\n"
                                "Formula=a=b\n"
                                "not a key line\n"
                                "\n"
                                "[ Descriptions ]\n"
                                "Catalog Number=Cat # \n"
                                "\n"
                                "[printer]\n"
                                "78PrintName=Later Block.p78\n";

// The tests below run once with '\n' and once with '\r\n' line ends, as set by the instantiation
// further down.
class IniEol : public ::testing::TestWithParam<const char *>
{
};

} // namespace

TEST_P(IniEol, ReadsHandWrittenFile)
{
    TempHome home;
    const QString path = home.file("test.ini");
    QByteArray bytes = kHandWritten;
    // Every '\n' in the sample becomes the line end under test.
    bytes.replace("\n", GetParam());
    writeRaw(path, bytes);

    const IniFile ini(path);
    // First of a duplicate key wins; names match in any case and with blanks around them.
    EXPECT_EQ(ini.readString("PRINTER", "45printname"), "Jukebox Red.p45");
    // Keys with blanks; the value stands as written, trailing blank included.
    EXPECT_EQ(ini.readString("Printer", "Sleeve Label Name"), "Avery 5160 ");
    EXPECT_EQ(ini.readString("Descriptions", "Catalog Number"), "Cat # ");
    // Everything after the first '='.
    EXPECT_EQ(ini.readString("Printer", "Formula"), "a=b");
    // A second block of the same section is part of it.
    EXPECT_EQ(ini.readString("Printer", "78PrintName"), "Later Block.p78");
    // A line without '=' is not a key, so its text reads as missing.
    EXPECT_EQ(ini.readString("Printer", "not a key line", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("Printer", "Missing", "dflt"), "dflt");
    // '[ Descriptions ]' is listed without its blanks, the later '[printer]' block adds no second
    // entry, and the comment line before the first section is not a section.
    EXPECT_EQ(ini.sections(), QStringList({"Printer", "Descriptions"}));
    // Keys come in file order with the spelling of their first occurrence; the '45PRINTNAME'
    // duplicate is not listed again.
    EXPECT_EQ(ini.keys("printer"), QStringList({"45PrintName", "Sleeve Label Name", "Formula", "78PrintName"}));
    EXPECT_TRUE(ini.sectionExists("DESCRIPTIONS"));
    EXPECT_FALSE(ini.sectionExists("Stylano settings"));
}

TEST_P(IniEol, WriteKeepsTheRestOfTheFileAndItsLineEnds)
{
    TempHome home;
    const QString path = home.file("test.ini");
    QByteArray bytes = kHandWritten;
    bytes.replace("\n", GetParam());
    writeRaw(path, bytes);

    IniFile ini(path);
    // Only the first line changes; the '45PRINTNAME' duplicate stays as it is.
    ASSERT_TRUE(ini.writeString("PRINTER", "45printname", "New.p45"));  // the first of the duplicates
    // As the expected text shows, the new key goes after the block's last key line, Formula, and
    // before 'not a key line'.
    ASSERT_TRUE(ini.writeInteger("Printer", "Columns", 3));              // new key in the first block
    ASSERT_TRUE(ini.writeString("Descriptions", "Condition", "Cond: ")); // new key, before the blank line
    // A new section at the end is preceded by a blank line, and all added lines use the line end
    // under test.
    ASSERT_TRUE(ini.writeBool("New Section", "Flag", true));             // new section at the end

    QByteArray expected = "; Stylano settings\n"
                          "\n"
                          "[Printer]\n"
                          "45PrintName=New.p45\n"
                          "  Sleeve Label Name  =Avery 5160 \n"
                          "45PRINTNAME=Second.p45\n"
                          "Formula=a=b\n"
                          "Columns=3\n"
                          "not a key line\n"
                          "\n"
                          "[ Descriptions ]\n"
                          "Catalog Number=Cat # \n"
                          "Condition=Cond: \n"
                          "\n"
                          "[printer]\n"
                          "78PrintName=Later Block.p78\n"
                          "\n"
                          "[New Section]\n"
                          "Flag=1\n";
    expected.replace("\n", GetParam());
    EXPECT_EQ(readRaw(path), expected);
    // Reads agree with the write on the duplicate key.
    EXPECT_EQ(ini.readString("Printer", "45PrintName"), "New.p45");
}

INSTANTIATE_TEST_SUITE_P(LineEnds, IniEol, ::testing::Values("\n", "\r\n"));

TEST(IniFile, MissingFileReadsDefaultsAndFirstWriteCreatesIt)
{
    TempHome home;
    const QString path = home.file("none.ini");
    IniFile ini(path);
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString("A", "B", "x"), "x");
    EXPECT_EQ(ini.readInteger("A", "B", 7), 7);
    EXPECT_TRUE(ini.sections().isEmpty());
    // eraseSection and deleteKey report success on a missing file, because there is nothing to
    // remove.
    EXPECT_TRUE(ini.eraseSection("A"));
    EXPECT_TRUE(ini.deleteKey("A", "B"));
    EXPECT_FALSE(ini.exists()); // nothing to change: nothing written

    ASSERT_TRUE(ini.writeString("Title Strips", "RecordType", "78"));
    ASSERT_TRUE(ini.writeString("Title Strips", "78Side", "2"));
    // A freshly created file has no blank line before its first section and uses '\n'.
    EXPECT_EQ(readRaw(path), "[Title Strips]\nRecordType=78\n78Side=2\n");
}

TEST(IniFile, WriteFailsInAMissingFolder)
{
    TempHome home;
    IniFile ini(home.file("no such folder/x.ini"));
    EXPECT_FALSE(ini.writeString("A", "B", "C"));
    // A failed write leaves a message in errorString.
    EXPECT_FALSE(ini.errorString().isEmpty());
}

TEST(IniFile, NamesThatCannotBeStoredAreRefusedAndLineBreaksFlattened)
{
    TempHome home;
    const QString path = home.file("x.ini");
    IniFile ini(path);
    // '=' in a key, a key made only of blanks, ']' in a section name and an empty section name are
    // all refused, because none could be read back as written; the file is not created.
    EXPECT_FALSE(ini.writeString("A", "B=C", "1"));
    EXPECT_FALSE(ini.writeString("A", " ", "1"));
    EXPECT_FALSE(ini.writeString("A]", "B", "1"));
    EXPECT_FALSE(ini.writeString("", "B", "1"));
    EXPECT_FALSE(ini.exists());

    // A line break in a value must not create a key line of its own.
    ASSERT_TRUE(ini.writeString("A", "Note", "one\r\ntwo\nInjected=1"));
    // Each line break, '\r\n' included, becomes one space, so 'Injected=1' stays inside the Note
    // value.
    EXPECT_EQ(ini.readString("A", "Note"), "one two Injected=1");
    EXPECT_FALSE(ini.valueExists("A", "Injected"));
}

TEST(IniFile, TypedReads)
{
    TempHome home;
    const QString path = home.file("t.ini");
    writeRaw(path, "[T]\nInt=12\nSpaced= 7 \nHex=0x1F\nNeg=-3\nText=abc\nEmpty=\nF=0.03\nExp=1e2\n"
                   "Comma=1,5\nT=true\nTwo=2\nZero=0\n");
    const IniFile ini(path);

    struct IntCase { const char *key; int expected; };
    // readInteger trims blanks, accepts a sign and a 0x prefix (0x1F = 31), and gives the default
    // for text, an empty value and a missing key.
    for (const IntCase &c : {IntCase{"Int", 12}, {"Spaced", 7}, {"Hex", 31}, {"Neg", -3}, {"Text", 99},
                             {"Empty", 99}, {"Missing", 99}})
        EXPECT_EQ(ini.readInteger("T", c.key, 99), c.expected) << c.key;

    struct BoolCase { const char *key; bool dflt; bool expected; };
    // readBool treats any nonzero integer, negative included, as true, 0 as false and 'true' as
    // true; other text gives the default.
    for (const BoolCase &c : {BoolCase{"Zero", true, false}, {"Two", false, true}, {"Neg", false, true},
                              {"T", false, true}, {"Text", true, true}, {"Text", false, false},
                              {"Missing", true, true}})
        EXPECT_EQ(ini.readBool("T", c.key, c.dflt), c.expected) << c.key;

    struct FloatCase { const char *key; double expected; };
    // readFloat accepts an exponent and a plain integer, but a comma decimal falls back to the
    // default, -1.
    for (const FloatCase &c : {FloatCase{"F", 0.03}, {"Exp", 100}, {"Int", 12}, {"Comma", -1}, {"Text", -1}})
        EXPECT_DOUBLE_EQ(ini.readFloat("T", c.key, -1), c.expected) << c.key;
}

TEST(IniFile, FloatsUseAPointWhateverTheLocaleAndRoundTrip)
{
    const QLocale before;
    // A German default locale makes any locale-aware formatting use a decimal comma; the writes
    // below must use a point all the same.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TempHome home;
    IniFile ini(home.file("f.ini"));
    // Each value must read back exactly, so the written text needs enough digits; 1/3 and 1e-7
    // test this.
    for (double v : {0.5, 0.1, 1.0 / 3.0, 1e-7, 1000.0, -2.625}) {
        ASSERT_TRUE(ini.writeFloat("F", "V", v));
        EXPECT_EQ(ini.readFloat("F", "V", 0), v);
        EXPECT_FALSE(ini.readString("F", "V").contains(',')) << ini.readString("F", "V").toStdString();
    }
    ASSERT_TRUE(ini.writeFloat("F", "V", 0.5));
    // 0.5 is written in its short form and not padded with digits.
    EXPECT_EQ(ini.readString("F", "V"), "0.5");
    // The default locale is shared by the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(before);
}

TEST(IniFile, DateTimesWrittenInOneFormReadInMany)
{
    TempHome home;
    IniFile ini(home.file("d.ini"));
    const QDateTime when(QDate(2026, 3, 4), QTime(17, 6, 7));
    ASSERT_TRUE(ini.writeDateTime("Program", "LastBackUp", when));
    // The writer uses one fixed form: year-month-day with a 24-hour time.
    EXPECT_EQ(ini.readString("Program", "LastBackUp"), "2026-03-04 17:06:07");
    EXPECT_EQ(ini.readDateTime("Program", "LastBackUp", {}), when);

    const QDateTime dflt(QDate(2000, 1, 1), QTime(0, 0));
    struct Case { const char *text; QDateTime expected; };
    // The reader also accepts ISO with 'T', month-first with 12- or 24-hour time, day.month.year
    // with dots, and a date alone, read as midnight; a first number above 12 is taken as the day;
    // text it cannot parse, or empty text, gives the default.
    for (const Case &c : {Case{"2026-03-04T17:06:07", when},
                          {"3/4/2026 5:06:07 PM", when},
                          {"3/4/2026 17:06:07", when},
                          {"04.03.2026 17:06:07", when},
                          {"2026-03-04", QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
                          {"13/4/2026", QDateTime(QDate(2026, 4, 13), QTime(0, 0))},
                          {"last Tuesday", dflt},
                          {"", dflt}}) {
        ASSERT_TRUE(ini.writeString("D", "V", QString::fromLatin1(c.text)));
        EXPECT_EQ(ini.readDateTime("D", "V", dflt), c.expected) << c.text;
    }
}

TEST(IniFile, EraseSectionAndDeleteKey)
{
    TempHome home;
    const QString path = home.file("e.ini");
    // The section names differ in case, and the second block holds both 'rows' and 'ROWS'.
    writeRaw(path, "[5160 (USA)]\nColumns=3\nRows=10\n\n[8167 (USA)]\nColumns=4\nrows=20\nROWS=21\n\n"
                   "[5160 (usa)]\nExtra=1\n");
    IniFile ini(path);
    // deleteKey removes every case variant of the key in the section, so both 'rows=20' and
    // 'ROWS=21' go.
    ASSERT_TRUE(ini.deleteKey("8167 (usa)", "Rows"));
    // eraseSection removes every block whose name matches in any case, with the blank lines around
    // them, leaving only the other section.
    ASSERT_TRUE(ini.eraseSection("5160 (USA)"));
    EXPECT_EQ(readRaw(path), "[8167 (USA)]\nColumns=4\n");
    EXPECT_EQ(ini.sections(), QStringList({"8167 (USA)"}));
    EXPECT_FALSE(ini.valueExists("8167 (USA)", "Rows"));
}

TEST(IniFile, SectionValuesKeepFileOrderAndFirstOfDuplicates)
{
    TempHome home;
    const QString path = home.file("s.ini");
    writeRaw(path, "[S]\nB=2\nA=1\nb=3\n");
    const IniFile ini(path);
    const QList<std::pair<QString, QString>> expected = {{"B", "2"}, {"A", "1"}};
    // sectionValues keeps file order and drops 'b=3' as a duplicate of 'B'.
    EXPECT_EQ(ini.sectionValues("s"), expected);
}

TEST(IniFile, WindowsFileInItsAnsiCodePage)
{
    TempHome home;
    const QString path = home.file("w.ini");
    // The expected text shows these raw bytes read in the ANSI code page; after a write, Text1
    // must read the same, and the added line must use '\r\n'.
    writeRaw(path, "[Custom Fields]\r\nText1=Caf\xe9 Price \x80\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("Custom Fields", "Text1"), QString::fromUtf8("Café Price €"));
    ASSERT_TRUE(ini.writeString("Custom Fields", "Text2", "x"));
    EXPECT_EQ(ini.readString("Custom Fields", "Text1"), QString::fromUtf8("Café Price €"));
    EXPECT_TRUE(readRaw(path).endsWith("\r\nText2=x\r\n"));
}

TEST(IniFile, ReadOnlyFileIsLeftAlone)
{
    TempHome home;
    const QString path = home.file("r.ini");
    writeRaw(path, "[A]\nB=1\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    if (QFileInfo(path).isWritable())
        GTEST_SKIP() << "running with rights that ignore file permissions";
    IniFile ini(path);
    // The refused write leaves every byte of the file unchanged.
    EXPECT_FALSE(ini.writeString("A", "B", "2"));
    EXPECT_EQ(readRaw(path), "[A]\nB=1\n");
}

// A settings file on a full disk: the write fails, says why, and the file
// keeps every byte it had. The write is cut at each of its steps in turn,
// then by a real limit on file growth (EFBIG, as a full disk gives ENOSPC).
namespace {

// With about 120 key lines, the file is far larger than the 256-byte growth limit used below.
QByteArray settingsOfSomeSize()
{
    QByteArray bytes = "; kept as it is\n[Printer]\n45PrintName=Jukebox Red.p45\n\n[Preferences]\n";
    for (int i = 0; i < 120; ++i)
        bytes += "Key" + QByteArray::number(i) + "=value number " + QByteArray::number(i) + "\n";
    return bytes;
}

// Installs a process-wide AtomicFile fault hook that returns the given error code at one step and
// 0 at every other step; the destructor clears the hook, so the fault lasts only for the object's
// scope.
class FaultAtStep
{
public:
    FaultAtStep(AtomicFile::Step step, int code)
    {
        AtomicFile::setFaultHook([step, code](AtomicFile::Step s, const QString &) { return s == step ? code : 0; });
    }
    ~FaultAtStep() { AtomicFile::setFaultHook({}); }
};

} // namespace

TEST(IniFile, FailedWriteAtAnyStepLeavesTheFileByteForByte)
{
    const struct {
        AtomicFile::Step step;
        const char *name;
    } steps[] = {{AtomicFile::Step::Create, "create"},
                 {AtomicFile::Step::Write, "write"},
                 {AtomicFile::Step::Sync, "sync"},
                 {AtomicFile::Step::Close, "close"},
                 {AtomicFile::Step::Rename, "rename"}};
    // Each step gets its own TempHome and file, so a failure at one step cannot affect the check
    // of the next.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        TempHome home;
        const QString path = home.file("SLX6.ini");
        const QByteArray before = settingsOfSomeSize();
        writeRaw(path, before);
        IniFile ini(path);
        {
            // With ENOSPC injected at this step, all three kinds of change must fail.
            FaultAtStep full(s.step, ENOSPC);
            EXPECT_FALSE(ini.writeString("Printer", "45PrintName", "Other.p45"));
            EXPECT_FALSE(ini.eraseSection("Preferences"));
            EXPECT_FALSE(ini.deleteKey("Preferences", "Key3"));
        }
        // errorString carries the system's message for the injected code.
        EXPECT_TRUE(ini.errorString().contains(QStringLiteral("No space left on device")))
            << ini.errorString().toStdString();
        EXPECT_EQ(readRaw(path), before);
        // No temporary '.new~' file may be left beside the settings file after the failure.
        EXPECT_FALSE(QFileInfo::exists(path + ".new~"));
        // Reads see the file as it is, and the next write goes through.
        EXPECT_EQ(ini.readString("Printer", "45PrintName"), QStringLiteral("Jukebox Red.p45"));
        // Once the hook is cleared, the same object writes normally, and a new IniFile reads the
        // result from disk.
        EXPECT_TRUE(ini.writeString("Printer", "45PrintName", "Other.p45"));
        EXPECT_EQ(IniFile(path).readString("Printer", "45PrintName"), QStringLiteral("Other.p45"));
    }
}

TEST(IniFile, FileThatMayNotGrowKeepsItsContents)
{
    TempHome home;
    const QString path = home.file("slx6.sl6");
    const QByteArray before = settingsOfSomeSize();
    writeRaw(path, before);
    // Owner read/write plus group read, so the check below can show that a successful write keeps
    // exactly these bits.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    IniFile ini(path);
    {
        // FileSizeLimit caps file growth at 256 bytes while it exists, below the file's size, so
        // writing out the new contents fails.
        FileSizeLimit full(256);
        EXPECT_FALSE(ini.writeString("Backup", "BackupDirectory", "/somewhere/else"));
    }
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_EQ(readRaw(path), before);
    EXPECT_FALSE(QFileInfo::exists(path + ".new~"));

    // A write that succeeds keeps the file's permissions.
    ASSERT_TRUE(ini.writeString("Backup", "BackupDirectory", "/somewhere/else"));
    // ReadOther is included in the mask so that the check also shows no extra permission was
    // added.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                               | QFileDevice::ReadOther),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

TEST(IniFile, LinkAtThePathIsReplacedNotWrittenThrough)
{
    TempHome home;
    const QString outside = home.file("outside.txt");
    writeRaw(outside, "not a settings file\n");
    const QString path = home.file("SLX6.ini");
    // The settings path becomes a symbolic link to another file.
    ASSERT_TRUE(QFile::link(outside, path));
    // The write replaces the link with a regular file, and the file it pointed to keeps its old
    // contents.
    ASSERT_TRUE(IniFile(path).writeString("A", "B", "1"));
    EXPECT_EQ(readRaw(outside), "not a settings file\n");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readRaw(path), "[A]\nB=1\n");
}
