/*
 * Turns a version 5 printer and title strip settings file into a print setting file, and reads the
 * record type and custom field names from "stylano.ini". The key and font tables list every value
 * copied, each with one default for 45 and one for 78 records; copyKey reads a key with the
 * default of the chosen speed and writes it under its type. convertPrintSettings writes the target
 * in a fixed order: record type, printer keys, strip size, column gap, strip image, text keys,
 * then fonts. Custom field names pass through cleanCustomFieldName before a name left empty falls
 * back to its default.
 */
#include "io/Version5Settings.h"

#include "app/Settings.h"
#include "platform/IniFile.h"

#include <QFile>

namespace Version5Settings {

namespace {

const QString kPrinter = QStringLiteral("Printer Settings");
const QString kText = QStringLiteral("Text Settings");
const QString kGraphics = QStringLiteral("Graphics");
const QString kFonts = QStringLiteral("Fonts");

// Picks the IniFile read and write pair that copyKey uses for a key.
enum class Kind { Text, Integer, Boolean };

struct Key
{
    // The key name, identical in the source and the target section.
    const char *name;
    Kind kind;
    // Defaults as text, used when the source file lacks the key; Integer kinds are parsed with
    // toInt, and Boolean kinds are true only for "1".
    const char *default45;
    const char *default78;
};

// [Text Settings], copied under the same names.
const Key kTextKeys[] = {
    {"SA1TopLarge", Kind::Text, "0.1", "0.08"},     {"SA1TopSmall", Kind::Text, "0.12", "0.11"},
    {"SB1TopLarge", Kind::Text, "0.68", "0.0"},     {"SB1TopSmall", Kind::Text, "0.7", "0.0"},
    {"SmallTitleNumber", Kind::Integer, "25", "25"}, {"SongJustify", Kind::Integer, "0", "0"},
    {"OneLineQuotes", Kind::Boolean, "0", "0"},     {"ArtistTopLarge", Kind::Text, "0.415", "0.28"},
    {"ArtistTopSmall", Kind::Text, "0.43", "0.29"}, {"ArtistJustify", Kind::Integer, "0", "0"},
    {"SmallArtistNumber", Kind::Integer, "30", "30"}, {"DA1Top", Kind::Text, "0.05", "0.05"},
    {"DA2Top", Kind::Text, "0.20", "0.16"},         {"DB1Top", Kind::Text, "0.64", "0.0"},
    {"DB2Top", Kind::Text, "0.79", "0.0"},          {"PrintInfoA", Kind::Boolean, "1", "1"},
    {"PrintInfoB", Kind::Boolean, "1", "1"},        {"InfoATop", Kind::Text, "0.26", "0.29"},
    {"InfoBTop", Kind::Text, "0.86", "0.0"},        {"InfoAWidth", Kind::Text, "2.96", "2.96"},
    {"InfoALeft", Kind::Text, "0.0", "0.0"},        {"InfoAJustify", Kind::Integer, "2", "2"},
    {"InfoBWidth", Kind::Text, "2.96", "0.0"},      {"InfoBLeft", Kind::Text, "0.0", "0.0"},
    {"InfoBJustify", Kind::Integer, "2", "2"},      {"PA1Top", Kind::Text, "0.05", "0.05"},
    {"PA2Top", Kind::Text, "0.20", "0.16"},         {"PB1Top", Kind::Text, "0.64", "0.0"},
    {"PB2Top", Kind::Text, "0.79", "0.0"},          {"SuperQuotes", Kind::Boolean, "0", "0"},
    {"UA1Top", Kind::Text, "0.05", "0.06"},         {"UA2Top", Kind::Text, "0.20", "0.18"},
    {"UB1Top", Kind::Text, "0.64", "0.0"},          {"UB2Top", Kind::Text, "0.79", "0.0"},
    {"SubQuotes", Kind::Boolean, "0", "0"},         {"SongWidth", Kind::Text, "3.0", "3.0"},
    {"SongLeft", Kind::Text, "0.0", "0.0"},         {"ArtistWidth", Kind::Text, "3.0", "3.0"},
    {"ArtistLeft", Kind::Text, "0.0", "0.0"},
};

// [Printer Settings], copied under the same names (PaperIndex apart).
const Key kPrinterKeys[] = {
    {"PaperHeight", Kind::Text, "11.0", "11.0"}, {"PaperWidth", Kind::Text, "8.5", "8.5"},
    {"StripCount", Kind::Text, "10", "20"},      {"PaperTop", Kind::Text, "0.5", "0.5"},
    {"BetweenStrips", Kind::Text, "0.01", "0.01"}, {"Col1Left", Kind::Text, "1.25", "1.25"},
    {"OneColumn", Kind::Boolean, "0", "0"},      {"PreprintedPaper", Kind::Boolean, "0", "0"},
};

struct Font
{
    // Each font writes Name, Size, Color, Bold, Italic, UnderLine and StrikeOut keys that start
    // with this prefix.
    const char *prefix;
    // The per-speed defaults for Size and Bold; all other font keys share one default.
    int size45, size78;
    bool bold45, bold78;
};

const Font kFontsList[] = {
    {"SFL", 12, 12, true, true},   {"SFS", 10, 9, true, false}, {"AFL", 10, 10, true, true},
    {"AFS", 9, 9, true, false},    {"DLF", 10, 8, true, false}, {"INF", 8, 8, false, false},
    {"PTF", 8, 8, false, false},   {"PBF", 10, 10, true, false}, {"UTF", 10, 10, true, false},
    {"UBF", 8, 8, false, false},
};

// Returns the result of the write, so a false means the target could not be written, never that
// the key was missing from the source.
bool copyKey(const IniFile &from, const QString &fromSection, IniFile &to, const QString &toSection, const Key &k,
             bool is45)
{
    const QString name = QLatin1String(k.name);
    const QString fallback = QLatin1String(is45 ? k.default45 : k.default78);
    switch (k.kind) {
    case Kind::Integer:
        return to.writeInteger(toSection, name, from.readInteger(fromSection, name, fallback.toInt()));
    case Kind::Boolean:
        return to.writeBool(toSection, name, from.readBool(fromSection, name, fallback == QLatin1String("1")));
    case Kind::Text:
        // Text leaves the switch and is copied as a plain string, with no conversion.
        break;
    }
    return to.writeString(toSection, name, from.readString(fromSection, name, fallback));
}

QString fileNameOnly(const QString &path)
{
    // Takes the later of the last backslash and the last slash, so mixed separators work; with
    // neither, cut is -1 and the whole string is kept. For example, "C:\SL5\45 Strips\Blue.bmp"
    // gives "Blue.bmp".
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

} // namespace

QString printSettingName(const QString &recordType)
{
    return recordType == QLatin1String("78") ? QStringLiteral("SL5_78_Settings.p78")
                                             : QStringLiteral("SL5_45_Settings.p45");
}

QString columnGap(double col2Left, double stripWidth, double col1Left)
{
    // With the defaults, 4.26 - 3.0 - 1.25 gives 0.01, written as "0.01"; a column 2 at 4.0 gives
    // -0.25, which is raised to 0.01.
    double gap = col2Left - stripWidth - col1Left;
    if (gap < 0)
        gap = 0.01;
    return QString::number(gap, 'f', 2);
}

bool convertPrintSettings(const QString &version5File, const QString &target, const QString &recordType,
                          QString *error)
{
    // Any record type other than "78" is treated as 45.
    const bool is45 = recordType != QLatin1String("78");
    const IniFile from(version5File);
    // Removing the target first means that keys of an earlier file at the same path do not survive
    // into the new one.
    QFile::remove(target);
    IniFile to(target);
    // Each later step is chained with &&, so after the first failed write no further writes are
    // tried, and errorString reports that failure.
    bool ok = to.writeString(QStringLiteral("Title Strips"), QStringLiteral("RecordType"), is45 ? QStringLiteral("45") : QStringLiteral("78"));
    // The version 5 PaperIndex key is stored under the new name PaperSizeIndex.
    ok = ok && to.writeInteger(kPrinter, QStringLiteral("PaperSizeIndex"),
                               from.readInteger(kPrinter, QStringLiteral("PaperIndex"), 0));
    for (const Key &k : kPrinterKeys)
        ok = ok && copyKey(from, kPrinter, to, kPrinter, k, is45);
    const Key stripWidth{"StripWidth", Kind::Text, "3.0", "3.0"};
    const Key stripHeight{"StripHeight", Kind::Text, "1.0", "0.5"};
    // The strip size is read from the version 5 text section but stored in the printer section of
    // the target.
    ok = ok && copyKey(from, kText, to, kPrinter, stripWidth, is45) && copyKey(from, kText, to, kPrinter, stripHeight, is45);

    // These defaults match the StripWidth and Col1Left key defaults, so the gap agrees with the
    // values just written; Col2Left holds the gap, not version 5's left edge.
    const double width = from.readFloat(kText, QStringLiteral("StripWidth"), 3.0);
    const double col1 = from.readFloat(kPrinter, QStringLiteral("Col1Left"), 1.25);
    const double col2 = from.readFloat(kPrinter, QStringLiteral("Col2Left"), 4.26);
    ok = ok && to.writeString(kPrinter, QStringLiteral("Col2Left"), columnGap(col2, width, col1));

    const QString image = from.readString(kGraphics, QStringLiteral("Strip Image"),
                                          is45 ? QStringLiteral("Red 1.BMP") : QStringLiteral("78Red.BMP"));
    // Only the file name of the picture is kept; any folder part of the version 5 path is dropped.
    ok = ok && to.writeString(kGraphics, QStringLiteral("Strip Image"), fileNameOnly(image));

    for (const Key &k : kTextKeys)
        ok = ok && copyKey(from, kText, to, kText, k, is45);

    for (const Font &f : kFontsList) {
        const QString p = QLatin1String(f.prefix);
        ok = ok && to.writeString(kFonts, p + QStringLiteral("Name"),
                                  from.readString(kFonts, p + QStringLiteral("Name"), QStringLiteral("Arial")));
        ok = ok && to.writeInteger(kFonts, p + QStringLiteral("Size"),
                                   from.readInteger(kFonts, p + QStringLiteral("Size"), is45 ? f.size45 : f.size78));
        ok = ok && to.writeInteger(kFonts, p + QStringLiteral("Color"),
                                   from.readInteger(kFonts, p + QStringLiteral("Color"), 0));
        ok = ok && to.writeBool(kFonts, p + QStringLiteral("Bold"),
                                from.readBool(kFonts, p + QStringLiteral("Bold"), is45 ? f.bold45 : f.bold78));
        // The three style flags default to false for every font.
        for (const char *flag : {"Italic", "UnderLine", "StrikeOut"})
            ok = ok && to.writeBool(kFonts, p + QLatin1String(flag), from.readBool(kFonts, p + QLatin1String(flag), false));
    }
    if (!ok && error)
        *error = QStringLiteral("The print setting file %1 could not be written:\n%2").arg(target, to.errorString());
    return ok;
}

QString cleanCustomFieldName(const QString &name)
{
    QString clean;
    // Reserves up to CustomFieldNameWidth characters, since no longer result is returned.
    clean.reserve(qMin(name.size(), qsizetype(CustomFieldNameWidth)));
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            continue;
        clean += c;
        // Stops after 60 characters are kept (twice the width), so very long or NUL-padded input
        // is not scanned to its end.
        if (clean.size() >= CustomFieldNameWidth * 2)
            break; // enough to cut from once the blanks are trimmed
    }
    clean = clean.trimmed();
    if (clean.size() > CustomFieldNameWidth) {
        qsizetype cut = CustomFieldNameWidth;
        // If position 30 would hold the first half of a surrogate pair, the cut is made one
        // character earlier, so the pair stays whole and the result has 29 characters.
        if (clean.at(cut - 1).isHighSurrogate())
            --cut;
        // Trimmed again because the cut can leave a trailing blank.
        clean = clean.left(cut).trimmed();
    }
    return clean;
}

QString readRecordType(const QString &version5Ini)
{
    const QString type = IniFile(version5Ini).readString(QStringLiteral("User Settings"), QStringLiteral("RecStartRPM"),
                                                         QStringLiteral("45")).trimmed();
    // Any value other than "78", such as "33" or an empty one, becomes "45".
    return type == QLatin1String("78") ? type : QStringLiteral("45");
}

void readCustomFieldNames(const QString &version5Ini, CustomFieldNames &names)
{
    const IniFile ini(version5Ini);
    const QString section = QStringLiteral("Custom Fields");
    // A default-constructed CustomFieldNames provides the fallback for each field.
    const CustomFieldNames defaults;
    auto read = [&](const char *key, const QString &fallback) {
        const QString name = cleanCustomFieldName(ini.readString(section, QLatin1String(key), fallback));
        // A stored name made up only of control characters or blanks cleans to empty and so takes
        // the default as well.
        return name.isEmpty() ? fallback : name;
    };
    names.text1 = read("Text1", defaults.text1);
    names.text2 = read("Text2", defaults.text2);
    names.text3 = read("Text3", defaults.text3);
    names.date1 = read("Date1", defaults.date1);
    names.date2 = read("Date2", defaults.date2);
    names.logical1 = read("Logical1", defaults.logical1);
    names.logical2 = read("Logical2", defaults.logical2);
    names.number1 = read("Number1", defaults.number1);
    names.number2 = read("Number2", defaults.number2);
    names.number3 = read("Number3", defaults.number3);
}

} // namespace Version5Settings
