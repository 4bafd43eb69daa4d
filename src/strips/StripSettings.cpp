/*
 * Reads and writes a strip setting's print setting file for 45 or 78 strips. Tables of member
 * pointers bind each key to its section and member, so load, save, number and setNumber all walk
 * the same lists. load starts from the record type's defaults and reads the file only if it is a
 * plain file no larger than kMaxFileSize. Lengths, counts and font sizes go through NumberReader,
 * which keeps the default for any value no strip can use and records a note in problems. save
 * builds every section in memory, carries over the old file's unknown sections and keys, and
 * replaces the file atomically.
 */
#include "strips/StripSettings.h"

#include "platform/AtomicFile.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// Section names. save groups keys by comparing each table entry's section text against these
// strings exactly, so a table entry whose section text differs in any character is read by load
// but never written.
const QString kPrinter = QStringLiteral("Printer Settings");
const QString kGraphics = QStringLiteral("Graphics");
const QString kText = QStringLiteral("Text Settings");
const QString kFonts = QStringLiteral("Fonts");
const QString kTitleStrips = QStringLiteral("Title Strips");

// One key of the setting file bound to a member, for reading and writing
// every key from one list.
struct LengthKey { const char *section; const char *key; double StripSettings::*field; };
struct IntKey { const char *section; const char *key; int StripSettings::*field; };
struct BoolKey { const char *section; const char *key; bool StripSettings::*field; };

// Within each section, save writes lengths in this table's order. number and setNumber find
// entries by key, ignoring case, and the first match wins.
const LengthKey kLengths[] = {
    {"Printer Settings", "PaperWidth", &StripSettings::PaperWidth},
    {"Printer Settings", "PaperHeight", &StripSettings::PaperHeight},
    {"Printer Settings", "StripWidth", &StripSettings::StripWidth},
    {"Printer Settings", "StripHeight", &StripSettings::StripHeight},
    {"Printer Settings", "PaperTop", &StripSettings::PaperTop},
    {"Printer Settings", "BetweenStrips", &StripSettings::BetweenStrips},
    {"Printer Settings", "Col1Left", &StripSettings::Col1Left},
    {"Printer Settings", "Col2Left", &StripSettings::Col2Left},
    {"Text Settings", "SA1TopLarge", &StripSettings::SA1TopLarge},
    {"Text Settings", "SA1TopSmall", &StripSettings::SA1TopSmall},
    {"Text Settings", "SB1TopLarge", &StripSettings::SB1TopLarge},
    {"Text Settings", "SB1TopSmall", &StripSettings::SB1TopSmall},
    {"Text Settings", "ArtistTopLarge", &StripSettings::ArtistTopLarge},
    {"Text Settings", "ArtistTopSmall", &StripSettings::ArtistTopSmall},
    {"Text Settings", "DA1Top", &StripSettings::DA1Top},
    {"Text Settings", "DA2Top", &StripSettings::DA2Top},
    {"Text Settings", "DB1Top", &StripSettings::DB1Top},
    {"Text Settings", "DB2Top", &StripSettings::DB2Top},
    {"Text Settings", "InfoATop", &StripSettings::InfoATop},
    {"Text Settings", "InfoBTop", &StripSettings::InfoBTop},
    {"Text Settings", "InfoALeft", &StripSettings::InfoALeft},
    {"Text Settings", "InfoBLeft", &StripSettings::InfoBLeft},
    {"Text Settings", "InfoAWidth", &StripSettings::InfoAWidth},
    {"Text Settings", "InfoBWidth", &StripSettings::InfoBWidth},
    {"Text Settings", "PA1Top", &StripSettings::PA1Top},
    {"Text Settings", "PA2Top", &StripSettings::PA2Top},
    {"Text Settings", "PB1Top", &StripSettings::PB1Top},
    {"Text Settings", "PB2Top", &StripSettings::PB2Top},
    {"Text Settings", "UA1Top", &StripSettings::UA1Top},
    {"Text Settings", "UA2Top", &StripSettings::UA2Top},
    {"Text Settings", "UB1Top", &StripSettings::UB1Top},
    {"Text Settings", "UB2Top", &StripSettings::UB2Top},
    {"Text Settings", "SongWidth", &StripSettings::SongWidth},
    {"Text Settings", "ArtistWidth", &StripSettings::ArtistWidth},
    {"Text Settings", "SongLeft", &StripSettings::SongLeft},
    {"Text Settings", "ArtistLeft", &StripSettings::ArtistLeft},
};

// Integers kept as decimal text (counts) and plain integers (choices).
const IntKey kCounts[] = {
    {"Text Settings", "SmallTitleNumber", &StripSettings::SmallTitleNumber},
    {"Text Settings", "SmallArtistNumber", &StripSettings::SmallArtistNumber},
};
// load reads these without a range check. save writes PaperSizeIndex by hand, and from this list
// only the entries whose section is Text Settings.
const IntKey kChoices[] = {
    {"Printer Settings", "PaperSizeIndex", &StripSettings::PaperSizeIndex},
    {"Text Settings", "SongJustify", &StripSettings::SongJustify},
    {"Text Settings", "ArtistJustify", &StripSettings::ArtistJustify},
    {"Text Settings", "InfoAJustify", &StripSettings::InfoAJustify},
    {"Text Settings", "InfoBJustify", &StripSettings::InfoBJustify},
};

// save writes the Printer Settings flags after StripCount and the Text Settings flags with the
// text keys; PrintInfoB is always written as 0 for a 78 setting.
const BoolKey kBools[] = {
    {"Printer Settings", "OneColumn", &StripSettings::OneColumn},
    {"Printer Settings", "PreprintedPaper", &StripSettings::PreprintedPaper},
    {"Printer Settings", "DefImage", &StripSettings::DefImage},
    {"Printer Settings", "NoStars", &StripSettings::NoStars},
    {"Text Settings", "OneLineQuotes", &StripSettings::OneLineQuotes},
    {"Text Settings", "PrintInfoA", &StripSettings::PrintInfoA},
    {"Text Settings", "PrintInfoB", &StripSettings::PrintInfoB},
    {"Text Settings", "SuperQuotes", &StripSettings::SuperQuotes},
    {"Text Settings", "SubQuotes", &StripSettings::SubQuotes},
};

// The paper and strip sizes: a strip cannot be printed at 0.
bool isSize(const char *key)
{
    // A size must be strictly above 0. Every other length may be exactly 0, for example a 78
    // setting's zeroed B-side positions.
    for (const char *size : {"PaperWidth", "PaperHeight", "StripWidth", "StripHeight"})
        if (qstrcmp(key, size) == 0)
            return true;
    return false;
}

// Reads the numbers of one setting file, refusing what no strip can be
// printed with: the default stays and the refusal is noted.
class NumberReader
{
public:
    NumberReader(const IniFile &ini, QStringList *problems) : m_ini(ini), m_problems(problems) {}

    // A number written as decimal text within [minimum, maximum] (above
    // minimum when the minimum is excluded); unreadable text keeps the
    // default silently, as a missing key does.
    double read(const QString &section, const char *key, double def, double minimum, double maximum,
                bool minimumAllowed = true)
    {
        // Example: "abc" fails to parse and keeps the default with no note. "-1" parses but is
        // below 0, so it is refused with a note. For StripWidth, "0" is refused because the
        // minimum is excluded; for PaperTop, "0" is accepted.
        const QString name = QLatin1String(key);
        const QString text = m_ini.readString(section, name).trimmed();
        if (text.isEmpty())
            return def;
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok && text.compare(QLatin1String("nan"), Qt::CaseInsensitive) != 0
            && !text.contains(QLatin1String("inf"), Qt::CaseInsensitive))
            return def;
        const bool inRange = ok && std::isfinite(v) && v <= maximum && (minimumAllowed ? v >= minimum : v > minimum);
        if (inRange)
            return v;
        refuse(name, text, formatDefault(def));
        return def;
    }
    // Empty text and non-numeric text keep the default silently. A number that parseInteger
    // rejects, for example one too large for an int, is refused with a note.
    int readInteger(const QString &section, const QString &key, int def, int minimum, int maximum)
    {
        const QString text = m_ini.readString(section, key).trimmed();
        int v = 0;
        if (text.isEmpty() || !IniFile::parseInteger(text, &v)) {
            // Too large for an integer: refused like any other value out of range.
            bool isNumber = false;
            text.toDouble(&isNumber);
            if (isNumber)
                refuse(key, text, QString::number(def));
            return def;
        }
        if (v >= minimum && v <= maximum)
            return v;
        refuse(key, text, QString::number(def));
        return def;
    }

private:
    // Whole defaults print as integers, so 20.0 gives "20"; others go through formatLength, so
    // 0.11 gives "0.11". The 1e9 bound keeps the qint64 conversion in range.
    static QString formatDefault(double def)
    {
        return def == std::floor(def) && std::fabs(def) < 1e9 ? QString::number(qint64(def)) : formatLength(def);
    }
    // Nothing is recorded when no problems list was given. The offending text is cut to 40
    // characters so a huge value cannot flood the message.
    void refuse(const QString &key, const QString &text, const QString &def)
    {
        if (m_problems)
            *m_problems << QStringLiteral("The print setting file %1: %2=%3 cannot be used; %4 is used instead.")
                               .arg(QDir::toNativeSeparators(m_ini.path()), key, text.left(40), def);
    }

    const IniFile &m_ini;
    QStringList *m_problems;
};

// StripCount is held as a double: 20.0 is written as "20" and 2.5 as "2.5".
QString formatCount(double value)
{
    if (value == std::floor(value))
        return QString::number(qint64(value));
    return formatLength(value);
}

} // namespace

QFont StripFont::toFont() const
{
    QFont f(name);
    // A size of 0 or below becomes 1 point, since QFont needs a positive point size.
    f.setPointSize(size > 0 ? size : 1);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

QColor StripFont::toColor() const
{
    // The stored color keeps red in the low byte, then green, then blue, so 0x0000FF is pure red.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// Rows follow FontId order, the same order as fontPrefix's names. Only size and bold are set here;
// every other attribute keeps StripFont's own default.
std::array<StripFont, StripSettings::FontCount> StripSettings::defaultFonts()
{
    std::array<StripFont, FontCount> f;
    const struct { int size; bool bold; } d[FontCount] = {
        {12, true}, {10, true}, {10, true}, {9, true}, {10, true},
        {8, false}, {8, false}, {10, true}, {10, true}, {8, false},
    };
    for (int i = 0; i < FontCount; ++i) {
        f[size_t(i)].size = d[i].size;
        f[size_t(i)].bold = d[i].bold;
    }
    return f;
}

QString StripSettings::fontPrefix(FontId id)
{
    // Each prefix starts the font's key names, for example "SFLName" and "SFLSize". id must be
    // below FontCount, or the lookup reads past the array.
    static const char *const names[FontCount] = {"SFL", "SFS", "AFL", "AFS", "DLF",
                                                 "INF", "PTF", "PBF", "UTF", "UBF"};
    return QString::fromLatin1(names[id]);
}

// Any record type other than "78" gets the plain member defaults, which are the 45 setting. A 78
// setting changes height, count and picture, and zeros every B-side position and width.
StripSettings StripSettings::defaults(const QString &recordType)
{
    StripSettings s;
    if (recordType != QLatin1String("78"))
        return s;
    s.recordType = QStringLiteral("78");
    s.StripHeight = 0.5;
    s.StripCount = 20;
    s.StripImage = QStringLiteral("78Red.BMP");
    s.SA1TopLarge = 0.08;
    s.SA1TopSmall = 0.11;
    s.SB1TopLarge = s.SB1TopSmall = 0.0;
    s.ArtistTopLarge = 0.28;
    s.ArtistTopSmall = 0.29;
    s.DA2Top = 0.16;
    s.DB1Top = s.DB2Top = 0.0;
    s.PrintInfoB = false;
    s.InfoATop = 0.29;
    s.InfoBTop = 0.0;
    s.InfoBWidth = 0.0;
    s.PA2Top = 0.16;
    s.PB1Top = s.PB2Top = 0.0;
    s.UA1Top = 0.06;
    s.UA2Top = 0.18;
    s.UB1Top = s.UB2Top = 0.0;
    return s;
}

StripSettings StripSettings::load(const QString &path, const QString &recordType, QStringList *problems)
{
    StripSettings s = defaults(recordType);
    // An empty path or a missing file yields the defaults with no note.
    if (path.isEmpty())
        return s;
    const QFileInfo info(path);
    if (!info.exists())
        return s;
    // Only a plain file of a sensible size is read: anything else (a device,
    // a folder, a file grown out of all proportion) would stall the program.
    if (!info.isFile() || info.size() > kMaxFileSize) {
        if (problems)
            *problems << QStringLiteral("The print setting file %1 is not read: %2. "
                                        "The default settings are used.")
                             .arg(QDir::toNativeSeparators(path),
                                  info.isFile() ? QStringLiteral("it is larger than 1 MB")
                                                : QStringLiteral("it is not a plain file"));
        return s;
    }
    const IniFile ini(path);
    if (!ini.exists())
        return s;

    // One reader serves every numeric key below, so all refusals collect in the same problems
    // list.
    NumberReader numbers(ini, problems);
    for (const LengthKey &k : kLengths) {
        // Every length must be at most kMaxLength. The current member value, a default, is passed
        // in and returned on refusal.
        s.*k.field = numbers.read(QLatin1String(k.section), k.key, s.*k.field, 0.0, kMaxLength,
                                  !isSize(k.key));
    }
    // StripCount is read as a double and may stay fractional.
    s.StripCount = numbers.read(kPrinter, "StripCount", s.StripCount, 0.0, kMaxCount);
    for (const IntKey &k : kCounts)
        s.*k.field = int(numbers.read(QLatin1String(k.section), k.key, s.*k.field, 0.0, kMaxCount));
    for (const IntKey &k : kChoices)
        s.*k.field = ini.readInteger(QLatin1String(k.section), QLatin1String(k.key), s.*k.field);
    for (const BoolKey &k : kBools)
        s.*k.field = ini.readBool(QLatin1String(k.section), QLatin1String(k.key), s.*k.field);
    s.StripImage = ini.readString(kGraphics, QStringLiteral("Strip Image"), s.StripImage);

    for (int i = 0; i < FontCount; ++i) {
        const QString p = fontPrefix(FontId(i));
        StripFont &f = s.fonts[size_t(i)];
        f.name = ini.readString(kFonts, p + QStringLiteral("Name"), f.name);
        // Font sizes outside 1 to kMaxFontSize are refused with a note; the other font keys fall
        // back quietly.
        f.size = numbers.readInteger(kFonts, p + QStringLiteral("Size"), f.size, 1, kMaxFontSize);
        f.color = quint32(ini.readInteger(kFonts, p + QStringLiteral("Color"), int(f.color)));
        f.bold = ini.readBool(kFonts, p + QStringLiteral("Bold"), f.bold);
        f.italic = ini.readBool(kFonts, p + QStringLiteral("Italic"), f.italic);
        f.underline = ini.readBool(kFonts, p + QStringLiteral("UnderLine"), f.underline);
        f.strikeOut = ini.readBool(kFonts, p + QStringLiteral("StrikeOut"), f.strikeOut);
    }

    // Applied after reading, so a 78 file that says PrintInfoB=1 still loads as false.
    if (s.is78())
        s.PrintInfoB = false; // a 78 strip names one side only
    return s;
}

bool StripSettings::save(const QString &path, QString *error) const
{
    // The whole file is composed at once and replaced atomically; sections
    // and keys of the old file that the program does not know are kept.
    using Pairs = QList<std::pair<QString, QString>>;
    QList<std::pair<QString, Pairs>> sections;
    // The returned reference is valid only until the next call, because append may reallocate the
    // list. Each block below finishes filling its section before it opens the next.
    auto section = [&](const QString &name) -> Pairs & {
        sections.append({name, Pairs()});
        return sections.last().second;
    };
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };

    Pairs &printer = section(kPrinter);
    // Written first and by hand, since the loops below write only lengths, StripCount and flags to
    // this section.
    printer.append({QStringLiteral("PaperSizeIndex"), QString::number(PaperSizeIndex)});
    for (const LengthKey &k : kLengths) {
        if (QLatin1String(k.section) == kPrinter)
            printer.append({QLatin1String(k.key), formatLength(this->*k.field)});
    }
    printer.append({QStringLiteral("StripCount"), formatCount(StripCount)});
    for (const BoolKey &k : kBools) {
        if (QLatin1String(k.section) == kPrinter)
            printer.append({QLatin1String(k.key), flag(this->*k.field)});
    }

    section(kGraphics).append({QStringLiteral("Strip Image"), StripImage});

    Pairs &text = section(kText);
    for (const LengthKey &k : kLengths) {
        if (QLatin1String(k.section) == kText)
            text.append({QLatin1String(k.key), formatLength(this->*k.field)});
    }
    for (const IntKey &k : kCounts)
        text.append({QLatin1String(k.key), QString::number(this->*k.field)});
    for (const IntKey &k : kChoices) {
        if (QLatin1String(k.section) == kText)
            text.append({QLatin1String(k.key), QString::number(this->*k.field)});
    }
    for (const BoolKey &k : kBools) {
        if (QLatin1String(k.section) != kText)
            continue;
        const bool value = (k.field == &StripSettings::PrintInfoB && is78()) ? false : this->*k.field;
        text.append({QLatin1String(k.key), flag(value)});
    }

    Pairs &fontKeys = section(kFonts);
    for (int i = 0; i < FontCount; ++i) {
        const QString p = fontPrefix(FontId(i));
        const StripFont &f = fonts[size_t(i)];
        fontKeys.append({p + QStringLiteral("Name"), f.name});
        fontKeys.append({p + QStringLiteral("Size"), QString::number(f.size)});
        fontKeys.append({p + QStringLiteral("Color"), QString::number(f.color)});
        fontKeys.append({p + QStringLiteral("Bold"), flag(f.bold)});
        fontKeys.append({p + QStringLiteral("Italic"), flag(f.italic)});
        fontKeys.append({p + QStringLiteral("UnderLine"), flag(f.underline)});
        fontKeys.append({p + QStringLiteral("StrikeOut"), flag(f.strikeOut)});
    }
    section(kTitleStrips).append({QStringLiteral("RecordType"), is78() ? QStringLiteral("78") : QStringLiteral("45")});

    // Section names and keys match without regard to case. Sections this program does not know are
    // appended after its own, in the old file's order. Old keys in a known section that were not
    // just written are added after this setting's keys, so this setting's values always take
    // precedence.
    const IniFile old(path);
    if (old.exists()) {
        for (const QString &name : old.sections()) {
            auto known = std::find_if(sections.begin(), sections.end(), [&](const auto &s) {
                return s.first.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (known == sections.end()) {
                sections.append({name, old.sectionValues(name)});
                continue;
            }
            for (const auto &kv : old.sectionValues(name)) {
                const bool ours = std::any_of(known->second.begin(), known->second.end(), [&](const auto &p) {
                    return p.first.compare(kv.first, Qt::CaseInsensitive) == 0;
                });
                if (!ours)
                    known->second.append(kv);
            }
        }
    }

    QByteArray out;
    for (const auto &[name, pairs] : std::as_const(sections)) {
        // Sections are separated by a blank line.
        if (!out.isEmpty())
            out += '\n';
        out += '[' + name.toUtf8() + "]\n";
        for (const auto &[key, value] : pairs) {
            QString v = value;
            // Carriage returns and line feeds in a value become spaces, so one value cannot split
            // into a second line.
            v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            out += key.toUtf8() + '=' + v.toUtf8() + '\n';
        }
    }
    QString why;
    // On failure the old file is left as it was. The reason goes to error only when a pointer was
    // given.
    if (!AtomicFile::write(path, out, &why)) {
        if (error)
            *error = QStringLiteral("The print setting file %1 cannot be written: %2")
                         .arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    return true;
}

// Looks up lengths, counts and StripCount by key, ignoring case. Choices and flags cannot be
// reached here, and an unknown key returns NaN, which the caller must test with isnan.
double StripSettings::number(const QString &key) const
{
    for (const LengthKey &k : kLengths)
        if (key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0)
            return this->*k.field;
    for (const IntKey &k : kCounts)
        if (key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0)
            return this->*k.field;
    if (key.compare(QLatin1String("StripCount"), Qt::CaseInsensitive) == 0)
        return StripCount;
    return std::nan("");
}

// Unlike load, this does no range check. Counts are rounded to the nearest integer, so 2.5 gives
// 3. An unknown key returns false and leaves every member unchanged.
bool StripSettings::setNumber(const QString &key, double value)
{
    for (const LengthKey &k : kLengths) {
        if (key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0) {
            this->*k.field = value;
            return true;
        }
    }
    for (const IntKey &k : kCounts) {
        if (key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0) {
            this->*k.field = int(std::lround(value));
            return true;
        }
    }
    if (key.compare(QLatin1String("StripCount"), Qt::CaseInsensitive) == 0) {
        StripCount = value;
        return true;
    }
    return false;
}

QString StripSettings::displayName(const QString &fileName)
{
    // The folder and everything from the first dot are dropped, so "/x/My.Set.p45" shows as "My".
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString StripSettings::extension(const QString &recordType)
{
    // Any type other than "78" gets the 45 extension.
    return recordType == QLatin1String("78") ? QStringLiteral(".p78") : QStringLiteral(".p45");
}

Qt::Alignment justifyAlignment(int justify)
{
    // 1 is left, 2 is right, and every other value, 0 included, centers.
    switch (justify) {
    case 1: return Qt::AlignLeft;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignHCenter;
    }
}

QString formatLength(double inches)
{
    // Three decimals are written, then trailing zeros are trimmed down to one digit after the
    // point: 0.500 gives "0.5", 2.000 gives "2.0", and 0.125 stays "0.125".
    QString text = QString::number(inches, 'f', 3);
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1String(".0")))
        text.chop(1);
    // A small negative such as -0.0004 rounds to "-0.000" and trims to "-0.0", so it is written as
    // plain zero.
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text;
}
