/*
 * Reads, checks and writes label settings kept as sections of "Label Settings.ini" in the data
 * folder, one section for each named setting, in two kinds: sleeve labels and artist labels. The
 * loaders fill missing keys from the kind's defaults and clamp the values that drawing needs in
 * range, and the savers write through SectionWriter, which stops at the first failed write and
 * reports it once when finished. The problem functions check a layout against its paper and the
 * text start against the label, giving a message or an empty text. Copy and rename move whole
 * sections and refuse a name that is empty, holds a bracket or already exists.
 */
#include "labels/LabelSettings.h"

#include "app/ProgramFolders.h"
#include "platform/IniFile.h"

#include <QFontDatabase>
#include <QLocale>
#include <cmath>

namespace {

// Lengths as the file keeps them: decimal text with a point and at least one
// decimal ("1.0", "0.1667", "2.625").
QString lengthText(double value)
{
    // Four decimals, then trailing zeros trimmed while ".0" is kept: 1.0000 gives "1.0", 0.16670
    // gives "0.1667", 2.6250 gives "2.625".
    QString text = QLocale::c().toString(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1String(".0")))
        text.chop(1);
    return text;
}

// Writes keys into one section and records only the first failure; once a write has failed, the
// later writes are skipped, so finish reports the first cause.
class SectionWriter
{
public:
    SectionWriter(const QString &file, const QString &section) : m_ini(file), m_section(section) {}
    void text(const QString &key, const QString &value)
    {
        if (m_ok && !m_ini.writeString(m_section, key, value)) {
            m_ok = false;
            m_error = m_ini.errorString();
        }
    }
    void length(const QString &key, double value) { text(key, lengthText(value)); }
    void precise(const QString &key, double value) { text(key, IniFile::formatFloat(value)); }
    void integer(const QString &key, qint64 value) { text(key, QString::number(value)); }
    // Flags are stored as "1" or "0".
    void flag(const QString &key, bool value) { text(key, value ? QStringLiteral("1") : QStringLiteral("0")); }
    bool finish(QString *error) const
    {
        // The message names the section, and the error is filled in only when a write failed and a
        // target was given.
        if (!m_ok && error)
            *error = QStringLiteral("The label setting %1 could not be saved: %2").arg(m_section, m_error);
        return m_ok;
    }

private:
    IniFile m_ini;
    QString m_section;
    bool m_ok = true;
    QString m_error;
};

void writeLayout(SectionWriter &w, const LabelLayout &l)
{
    w.text("PaperSize", l.PaperSize);
    w.length("LabelWidth", l.LabelWidth);
    w.length("LabelHeight", l.LabelHeight);
    w.integer("Columns", l.Columns);
    w.integer("Rows", l.Rows);
    w.length("PaperTop", l.PaperTop);
    w.length("PaperLeft", l.PaperLeft);
    w.length("BetweenRows", l.BetweenRows);
    w.length("BetweenCols", l.BetweenCols);
}

// Lines count from 0 in code and from 1 in the file: lineKey(0, "Color") gives "Line1Color".
QString lineKey(int line, const char *what)
{
    return QStringLiteral("Line%1%2").arg(line + 1).arg(QLatin1String(what));
}

// Returns true when the name is refused, putting the reason in error; brackets are refused because
// they delimit section names in the file.
bool nameProblem(const QString &file, const QString &name, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return true;
    };
    if (name.isEmpty())
        return fail(QStringLiteral("Enter a name for the label setting."));
    if (name.contains(QLatin1Char(']')) || name.contains(QLatin1Char('[')))
        return fail(QStringLiteral("A label setting name cannot hold \"[\" or \"]\"."));
    if (IniFile(file).sectionExists(name))
        return fail(QStringLiteral("There is already a label setting named %1.").arg(name));
    return false;
}

} // namespace

QString labelKindName(LabelKind kind)
{
    return kind == LabelKind::Sleeve ? QStringLiteral("Sleeve") : QStringLiteral("Artist");
}

QString letterPaperName()
{
    return QStringLiteral("Letter 8 1/2 x 11");
}

QString a4PaperName()
{
    return QStringLiteral("A4 210 x 297mm");
}

// A sleeve layout keeps the member defaults; an artist layout changes only the label size, the
// grid, the left margin and the column gap.
LabelLayout LabelLayout::defaults(LabelKind kind)
{
    LabelLayout l;
    if (kind == LabelKind::Artist) {
        l.LabelWidth = 1.75;
        l.LabelHeight = 0.5;
        l.Columns = 4;
        l.Rows = 20;
        l.PaperLeft = 0.281;
        l.BetweenCols = 0.296;
    }
    return l;
}

QSizeF LabelLayout::paperInches() const
{
    // Only the A4 name, trimmed and in any case, selects A4; every other paper name, even an
    // unknown one, measures as Letter.
    if (PaperSize.trimmed().compare(a4PaperName(), Qt::CaseInsensitive) == 0)
        return {8.268, 11.69};
    return {8.5, 11.0};
}

namespace {

QString problemHead(const QString &settingName)
{
    return QStringLiteral("The label setting \"%1\" cannot be used: ").arg(settingName);
}

QString numberText(double v)
{
    return QLocale::c().toString(v, 'g', 6);
}

// Text whose box starts at (left, top) inside a label of this size: the
// reason it does not, naming the key, or empty.
QString textStartProblem(const QString &settingName, const LabelLayout &l, const char *leftKey, double left,
                         const char *topKey, double top)
{
    const QString head = problemHead(settingName);
    // The top must lie in [0, LabelHeight), so a start exactly at the label's height is refused; a
    // NaN fails the finiteness test.
    if (!std::isfinite(top) || top < 0 || top >= l.LabelHeight)
        return head + QStringLiteral("its text would start outside the label: %1 is %2, the label is %3 in high.")
                          .arg(QLatin1String(topKey), numberText(top), numberText(l.LabelHeight));
    if (!std::isfinite(left) || left < 0 || left >= l.LabelWidth)
        return head + QStringLiteral("its text would start outside the label: %1 is %2, the label is %3 in wide.")
                          .arg(QLatin1String(leftKey), numberText(left), numberText(l.LabelWidth));
    return QString();
}

} // namespace

QString labelLayoutProblem(const QString &settingName, const LabelLayout &l)
{
    const QString head = problemHead(settingName);
    auto num = numberText;
    // Counts are checked first because the sums below multiply by them.
    if (l.Columns < 1 || l.Columns > kMaxLabelColumns)
        return head + QStringLiteral("it has %1 columns; a sheet has 1 to %2.").arg(l.Columns).arg(kMaxLabelColumns);
    if (l.Rows < 1 || l.Rows > kMaxLabelRows)
        return head + QStringLiteral("it has %1 rows; a sheet has 1 to %2.").arg(l.Rows).arg(kMaxLabelRows);
    const std::pair<const char *, double> lengths[] = {
        {"LabelWidth", l.LabelWidth}, {"LabelHeight", l.LabelHeight}, {"PaperTop", l.PaperTop},
        {"PaperLeft", l.PaperLeft},   {"BetweenRows", l.BetweenRows}, {"BetweenCols", l.BetweenCols}};
    // Each length must be finite before any comparison, because a NaN would fail every comparison
    // silently.
    for (const auto &[key, value] : lengths)
        if (!std::isfinite(value))
            return head + QStringLiteral("its %1 is %2.").arg(QLatin1String(key), num(value));
    if (!(l.LabelWidth >= kMinLabelSide))
        return head + QStringLiteral("its label width is %1; a label is at least %2 in wide.")
                          .arg(num(l.LabelWidth), num(kMinLabelSide));
    if (!(l.LabelHeight >= kMinLabelSide))
        return head + QStringLiteral("its label height is %1; a label is at least %2 in high.")
                          .arg(num(l.LabelHeight), num(kMinLabelSide));
    if (l.PaperTop < 0 || l.PaperLeft < 0 || l.BetweenRows < 0 || l.BetweenCols < 0)
        return head + QStringLiteral("a margin or gap is below 0.");
    const QSizeF paper = l.paperInches();
    // The slack is half of the third decimal, so a layout that fits exactly as stored is not
    // refused for rounding.
    constexpr double slack = 0.0005; // values are kept to three decimals
    // With the artist defaults on Letter: 0.281 + 4 × 1.75 + 3 × 0.296 = 8.169 in, which fits
    // within 8.5.
    const double across = l.PaperLeft + l.Columns * l.LabelWidth + (l.Columns - 1) * l.BetweenCols;
    if (across > paper.width() + slack)
        return head + QStringLiteral("%1 columns of %2 in from the left margin %3 need %4 in, "
                                     "the paper is %5 in wide.")
                          .arg(l.Columns)
                          .arg(num(l.LabelWidth), num(l.PaperLeft), num(across), num(paper.width()));
    // The same sum down the sheet: top margin, every row, and one gap fewer than there are rows.
    const double down = l.PaperTop + l.Rows * l.LabelHeight + (l.Rows - 1) * l.BetweenRows;
    if (down > paper.height() + slack)
        return head + QStringLiteral("%1 rows of %2 in from the top margin %3 need %4 in, "
                                     "the paper is %5 in high.")
                          .arg(l.Rows)
                          .arg(num(l.LabelHeight), num(l.PaperTop), num(down), num(paper.height()));
    return QString();
}

QString sleeveLabelProblem(const SleeveLabelSetting &s)
{
    // The layout is checked first, so the text-start check compares against a label size already
    // known to be valid.
    if (QString problem = labelLayoutProblem(s.name, s.layout); !problem.isEmpty())
        return problem;
    return textStartProblem(s.name, s.layout, "TextLeftS", s.TextLeftS, "TextTopS", s.TextTopS);
}

QString artistLabelProblem(const ArtistLabelSetting &s)
{
    if (QString problem = labelLayoutProblem(s.name, s.layout); !problem.isEmpty())
        return problem;
    if (QString problem = textStartProblem(s.name, s.layout, "TextLeftA", s.TextLeftA, "TextTopA", s.TextTopA);
        !problem.isEmpty())
        return problem;
    const QString head = problemHead(s.name);
    // The size bounds come before the line check so that the line height is worked out only for a
    // size in range.
    if (s.FontSizeA < kMinArtistFontSize || s.FontSizeA > kMaxArtistFontSize)
        return head + QStringLiteral("its font size FontSizeA is %1; it lies between %2 and %3.")
                          .arg(s.FontSizeA)
                          .arg(kMinArtistFontSize)
                          .arg(kMaxArtistFontSize);
    // One line of the font must fit between the text's top and the label's
    // bottom, or no line prints whole.
    const double lineHeight = s.FontSizeA / 72.0 * 1.15;
    const double room = s.layout.LabelHeight - s.TextTopA;
    if (lineHeight > room + 0.0005)
        return head + QStringLiteral("its font size FontSizeA %1 needs %2 in for a line, the label has %3 in "
                                     "below the text's top.")
                          .arg(s.FontSizeA)
                          .arg(numberText(std::round(lineHeight * 1000) / 1000), numberText(room));
    return QString();
}

QRectF SleeveLabelSetting::imageRect() const
{
    // An image height of exactly 0 means no stored rectangle, and a default square is worked out
    // instead.
    if (ImageHeight == 0.0) {
        // The square's side is the label height less 0.1 in, worked out in single precision, and
        // it is placed 0.03 in from the top and right edges.
        const double side = double(float(layout.LabelHeight) - 0.1f);
        return {layout.LabelWidth - 0.03 - side, 0.03, side, side};
    }
    return {ImageLeft, ImageTop, ImageWidth, ImageHeight};
}

// Stores the rectangle in use, so a default square becomes explicit values that the next save
// writes out.
void SleeveLabelSetting::placeImage()
{
    const QRectF r = imageRect();
    ImageLeft = r.left();
    ImageTop = r.top();
    ImageWidth = r.width();
    ImageHeight = r.height();
}

QString SleeveLabelSetting::fontFamily() const
{
    // The font list differs from one system to the next, so a position in
    // it names no particular font: only a stored name is kept to.
    return SleeveFontName.trimmed().isEmpty() ? defaultLabelFontFamily() : SleeveFontName.trimmed();
}

QFont SleeveLabelSetting::lineFont(int line, const QString &family) const
{
    // The line index is clamped to 0..4 and the size to 6..20 pt, so any input draws with some
    // line's settings.
    const SleeveTextLine &l = lines.at(size_t(qBound(0, line, 4)));
    QFont f(family);
    f.setPointSizeF(qBound(6, l.size, 20));
    // Style 1 is bold, 2 italic, 3 both, and any other value plain.
    f.setBold(l.style == 1 || l.style == 3);
    f.setItalic(l.style == 2 || l.style == 3);
    return f;
}

QFont ArtistLabelSetting::font() const
{
    QFont f(FontNameA.isEmpty() ? QStringLiteral("Arial") : FontNameA);
    // Drawing clamps the size even though loading keeps the stored value, so that the check can
    // still name a size out of bounds.
    f.setPointSizeF(qBound(kMinArtistFontSize, FontSizeA, kMaxArtistFontSize));
    f.setBold(FontBoldA);
    f.setItalic(FontItalicA);
    return f;
}

QColor ArtistLabelSetting::color() const
{
    return windowsColorToQColor(FontColorA);
}

QString ArtistLabelSetting::fontDescription() const
{
    // For example "Arial - 12 Bold Italic"; the stored size is shown unclamped.
    QString text = FontNameA + QStringLiteral(" - ") + QString::number(FontSizeA);
    if (FontBoldA)
        text += QStringLiteral(" Bold");
    if (FontItalicA)
        text += QStringLiteral(" Italic");
    return text;
}

QColor windowsColorToQColor(quint32 value)
{
    // The value holds red in the lowest byte, green in the next and blue in the third; 0x0000FF is
    // pure red.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 qColorToWindowsColor(const QColor &color)
{
    // The inverse of windowsColorToQColor; alpha is not kept.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

QString labelSettingsFile()
{
    return programFolders().data + QStringLiteral("Label Settings.ini");
}

LabelLayout loadLabelLayout(const QString &file, const QString &name, LabelKind kind)
{
    const IniFile ini(file);
    const LabelLayout d = LabelLayout::defaults(kind);
    LabelLayout l;
    // A blank stored paper size falls back to the default instead of measuring as Letter under an
    // empty name.
    l.PaperSize = ini.readString(name, QStringLiteral("PaperSize"), d.PaperSize);
    if (l.PaperSize.trimmed().isEmpty())
        l.PaperSize = d.PaperSize;
    l.LabelWidth = ini.readFloat(name, QStringLiteral("LabelWidth"), d.LabelWidth);
    l.LabelHeight = ini.readFloat(name, QStringLiteral("LabelHeight"), d.LabelHeight);
    l.Columns = ini.readInteger(name, QStringLiteral("Columns"), d.Columns);
    l.Rows = ini.readInteger(name, QStringLiteral("Rows"), d.Rows);
    l.PaperTop = ini.readFloat(name, QStringLiteral("PaperTop"), d.PaperTop);
    l.PaperLeft = ini.readFloat(name, QStringLiteral("PaperLeft"), d.PaperLeft);
    l.BetweenRows = ini.readFloat(name, QStringLiteral("BetweenRows"), d.BetweenRows);
    l.BetweenCols = ini.readFloat(name, QStringLiteral("BetweenCols"), d.BetweenCols);
    return l;
}

SleeveLabelSetting loadSleeveLabelSetting(const QString &file, const QString &name)
{
    const IniFile ini(file);
    SleeveLabelSetting s;
    // A default-constructed setting provides the fallback for each key that has one.
    const SleeveLabelSetting d;
    s.name = name;
    s.layout = loadLabelLayout(file, name, LabelKind::Sleeve);
    auto b = [&](const char *key, bool def) { return ini.readBool(name, QLatin1String(key), def); };
    auto f = [&](const QString &key, double def) { return ini.readFloat(name, key, def); };
    auto i = [&](const QString &key, int def) { return ini.readInteger(name, key, def); };
    s.UseFileNameS = b("UseFileNameS", d.UseFileNameS);
    s.TextTopS = f(QStringLiteral("TextTopS"), d.TextTopS);
    s.TextLeftS = f(QStringLiteral("TextLeftS"), d.TextLeftS);
    s.SleeveFont = i(QStringLiteral("SleeveFont"), d.SleeveFont);
    // No default here: a missing name reads empty, and fontFamily then uses the default family.
    s.SleeveFontName = ini.readString(name, QStringLiteral("SleeveFontName")).trimmed();
    for (int k = 0; k < 5; ++k) {
        SleeveTextLine &line = s.lines.at(size_t(k));
        // Colors are masked to 24 bits, so a stored -1 becomes 0xFFFFFF and any higher bits are
        // dropped.
        line.color = quint32(i(lineKey(k, "Color"), 0)) & 0xFFFFFFu;
        // Size, style and line height are clamped as they load, so every line stays within what
        // drawing accepts.
        line.size = qBound(6, i(lineKey(k, "Size"), 10), 20);
        line.style = qBound(0, i(lineKey(k, "Style"), 0), 3);
        line.height = qBound(0.1667, f(lineKey(k, "Height"), 0.1667), 0.3);
    }
    // Detail items are clamped to 0..13, the item indexes of the detail line lists.
    auto item = [&](const char *key) { return qBound(0, i(QLatin1String(key), 0), 13); };
    s.Det1A = item("Det1A");
    s.Det1B = item("Det1B");
    s.Det2A = item("Det2A");
    s.Det2B = item("Det2B");
    s.PrintDetail1 = b("PrintDetail1", false);
    s.PrintDetail2 = b("PrintDetail2", false);
    s.PrintDescription1 = b("PrintDescription1", false);
    s.PrintDescription2 = b("PrintDescription2", false);
    s.PrintSleeveImage = b("PrintSleeveImage", false);
    s.ImageHeight = f(QStringLiteral("ImageHeight"), 0.0);
    s.ImageWidth = f(QStringLiteral("ImageWidth"), 0.0);
    s.ImageTop = f(QStringLiteral("ImageTop"), 0.0);
    s.ImageLeft = f(QStringLiteral("ImageLeft"), 0.0);
    // Placing the image right after loading turns a zero ImageHeight into the default square
    // before anything draws it.
    s.placeImage();
    return s;
}

ArtistLabelSetting loadArtistLabelSetting(const QString &file, const QString &name)
{
    const IniFile ini(file);
    ArtistLabelSetting s;
    const ArtistLabelSetting d;
    s.name = name;
    s.layout = loadLabelLayout(file, name, LabelKind::Artist);
    s.UseFileNameA = ini.readBool(name, QStringLiteral("UseFileNameA"), d.UseFileNameA);
    s.TextTopA = ini.readFloat(name, QStringLiteral("TextTopA"), d.TextTopA);
    s.TextLeftA = ini.readFloat(name, QStringLiteral("TextLeftA"), d.TextLeftA);
    s.FontNameA = ini.readString(name, QStringLiteral("FontNameA"), d.FontNameA).trimmed();
    if (s.FontNameA.isEmpty())
        s.FontNameA = d.FontNameA;
    // Kept as read: the check names a size out of bounds, drawing bounds it.
    s.FontSizeA = ini.readInteger(name, QStringLiteral("FontSizeA"), d.FontSizeA);
    s.FontColorA = quint32(ini.readInteger(name, QStringLiteral("FontColorA"), 0)) & 0xFFFFFFu;
    s.FontBoldA = ini.readBool(name, QStringLiteral("FontBoldA"), false);
    s.FontItalicA = ini.readBool(name, QStringLiteral("FontItalicA"), false);
    return s;
}

bool saveSleeveLabelSetting(const QString &file, const SleeveLabelSetting &s, QString *error)
{
    SectionWriter w(file, s.name);
    writeLayout(w, s.layout);
    w.flag("UseFileNameS", s.UseFileNameS);
    w.length("TextTopS", s.TextTopS);
    w.length("TextLeftS", s.TextLeftS);
    w.integer("SleeveFont", s.SleeveFont);
    w.text("SleeveFontName", s.SleeveFontName);
    for (int k = 0; k < 5; ++k) {
        const SleeveTextLine &line = s.lines.at(size_t(k));
        // The color is written as a plain decimal number, which the loader masks back to 24 bits.
        w.integer(lineKey(k, "Color"), line.color);
        w.integer(lineKey(k, "Size"), line.size);
        w.integer(lineKey(k, "Style"), line.style);
        w.length(lineKey(k, "Height"), line.height);
    }
    w.integer("Det1A", s.Det1A);
    w.integer("Det1B", s.Det1B);
    w.integer("Det2A", s.Det2A);
    w.integer("Det2B", s.Det2B);
    w.flag("PrintDetail1", s.PrintDetail1);
    w.flag("PrintDetail2", s.PrintDetail2);
    w.flag("PrintDescription1", s.PrintDescription1);
    w.flag("PrintDescription2", s.PrintDescription2);
    w.flag("PrintSleeveImage", s.PrintSleeveImage);
    // The image rectangle is written with IniFile::formatFloat instead of the four-decimal
    // lengthText used for the other lengths.
    w.precise("ImageHeight", s.ImageHeight);
    w.precise("ImageWidth", s.ImageWidth);
    w.precise("ImageTop", s.ImageTop);
    w.precise("ImageLeft", s.ImageLeft);
    return w.finish(error);
}

bool saveArtistLabelSetting(const QString &file, const ArtistLabelSetting &s, QString *error)
{
    SectionWriter w(file, s.name);
    writeLayout(w, s.layout);
    w.flag("UseFileNameA", s.UseFileNameA);
    w.length("TextTopA", s.TextTopA);
    w.length("TextLeftA", s.TextLeftA);
    w.text("FontNameA", s.FontNameA);
    w.integer("FontSizeA", s.FontSizeA);
    w.integer("FontColorA", s.FontColorA);
    w.flag("FontBoldA", s.FontBoldA);
    w.flag("FontItalicA", s.FontItalicA);
    return w.finish(error);
}

QStringList labelFontFamilies()
{
    QStringList families;
    // Only scalable fonts that are not private families are offered.
    for (const QString &family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && !QFontDatabase::isPrivateFamily(family))
            families << family;
    // Arial, the font of every shipped layout, prints through its metric twin
    // where the system has no font of that name.
    if (!families.contains(QStringLiteral("Arial"), Qt::CaseInsensitive))
        families << QStringLiteral("Arial");
    // The sort makes the order depend only on the installed families, which is the order an index
    // given to sleeveFontFamily refers to.
    families.sort(Qt::CaseInsensitive);
    return families;
}

QString defaultLabelFontFamily()
{
    return QStringLiteral("Arial");
}

QString sleeveFontFamily(int index)
{
    const QStringList families = labelFontFamilies();
    // A negative or too-large index gives Arial instead of failing.
    if (index >= 0 && index < families.size())
        return families.at(index);
    return QStringLiteral("Arial");
}

QStringList labelSettingNames(const QString &file)
{
    // Section names are the setting names, sorted without regard to case.
    QStringList names = IniFile(file).sections();
    names.sort(Qt::CaseInsensitive);
    return names;
}

LabelSettingSummary loadLabelSettingSummary(const QString &file, const QString &name)
{
    const IniFile ini(file);
    LabelSettingSummary s;
    // The layout is always read with sleeve defaults, and the text keys are read as strings, with
    // the summary's own defaults when absent.
    s.layout = loadLabelLayout(file, name, LabelKind::Sleeve);
    s.TextTop = ini.readString(name, QStringLiteral("TextTop"), s.TextTop);
    s.TextLeft = ini.readString(name, QStringLiteral("TextLeft"), s.TextLeft);
    s.BetweenLines = ini.readString(name, QStringLiteral("BetweenLines"), s.BetweenLines);
    s.Detail1 = ini.readString(name, QStringLiteral("Detail1"), s.Detail1);
    s.Detail2 = ini.readString(name, QStringLiteral("Detail2"), s.Detail2);
    return s;
}

bool copyLabelSetting(const QString &file, const QString &from, const QString &newName, QString *error)
{
    // The name is trimmed before the checks, so " Home " and "Home" are the same name.
    const QString name = newName.trimmed();
    if (nameProblem(file, name, error))
        return false;
    const LabelSettingSummary s = loadLabelSettingSummary(file, from);
    SectionWriter w(file, name);
    writeLayout(w, s.layout);
    w.text("TextTop", s.TextTop);
    w.text("TextLeft", s.TextLeft);
    w.text("BetweenLines", s.BetweenLines);
    w.text("Detail1", s.Detail1);
    w.text("Detail2", s.Detail2);
    // The fonts go with the copy: without them the new setting would print
    // in whatever font its defaults name.
    const IniFile ini(file);
    for (const char *key : {"SleeveFont", "SleeveFontName", "FontNameA", "FontSizeA", "FontColorA", "FontBoldA",
                            "FontItalicA"})
        if (ini.valueExists(from, QLatin1String(key)))
            w.text(QLatin1String(key), ini.readString(from, QLatin1String(key)));
    return w.finish(error);
}

bool renameLabelSetting(const QString &file, const QString &from, const QString &newName, QString *error)
{
    const QString name = newName.trimmed();
    if (name == from) {
        if (error)
            *error = QStringLiteral("Name not changed.");
        return false;
    }
    // A change of case only keeps the section and writes it under the new spelling.
    const bool caseOnly = name.compare(from, Qt::CaseInsensitive) == 0;
    if (!caseOnly && nameProblem(file, name, error))
        return false;
    IniFile ini(file);
    // The values are read before anything is erased, so they survive the erase that a change of
    // case needs.
    const auto values = ini.sectionValues(from);
    // For a change of case the old section goes first, then the values are written under the new
    // spelling.
    if (caseOnly && !ini.eraseSection(from)) {
        if (error)
            *error = ini.errorString();
        return false;
    }
    SectionWriter w(file, name);
    for (const auto &[key, value] : values)
        w.text(key, value);
    if (!w.finish(error))
        return false;
    // For a new name the old section is removed only after the copy is saved, so a failed write
    // leaves the old setting in place.
    if (!caseOnly && !IniFile(file).eraseSection(from)) {
        if (error)
            *error = QStringLiteral("The label setting %1 could not be removed.").arg(from);
        return false;
    }
    return true;
}

bool deleteLabelSetting(const QString &file, const QString &name, QString *error)
{
    IniFile ini(file);
    // The reason comes from IniFile, and no name check applies: any section named can be erased.
    if (!ini.eraseSection(name)) {
        if (error)
            *error = ini.errorString();
        return false;
    }
    return true;
}
