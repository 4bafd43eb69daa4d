/*
 * Holds the table of importable fields and the Assignment of file columns to them. A column number
 * in Assignment is 1-based, with 0 for unassigned, which makes it equal to an index into
 * columnListItems. The RPM list shifts header columns by two to make room for the fixed 45 and 78
 * choices, and rpmItemIndex and setRpmItemIndex convert between the two. parseFieldList fills an
 * Assignment from a comma-separated list of staging names, and readSpeed reads a speed out of free
 * text.
 */
#include "io/ImportFields.h"

namespace ImportFields {

const std::array<FieldInfo, FieldCount> &fields()
{
    // Each entry pairs a Field with four strings; fieldForStagingName matches names against the
    // staging one, ignoring letter case.
    static const std::array<FieldInfo, FieldCount> list = {{
        {ArtistA, "CbArtistA", "A Side Artist", "ARTISTA", "ARTISTA"},
        {ArtistB, "CbArtistB", "B Side Artist", "ARTISTB", "ARTISTB"},
        {TitleA1, "CbTitleA1", "A Side Title - Line 1", "TITLEA1", "TITLEA1"},
        {TitleB1, "CbTitleB1", "B Side Title - Line 1", "TITLEB1", "TITLEB1"},
        {TitleA2, "CbTitleA2", "A Side Title - Line 2", "TITLEA2", "TITLEA2"},
        {TitleB2, "CbTitleB2", "B Side Title - Line 2", "TITLEB2", "TITLEB2"},
        {Location, "CbLocation", "Location", "LOCATION", "LOCATION"},
        {Label, "CbLabel", "Record Label", "LABEL", "LABEL"},
        {MfgId, "CbMfgID", "Catalog #", "MFG_ID", "MFG_ID"},
        {Condition, "CbCondition", "Condition", "CONDITION", "CONDITION"},
        {Style, "CbStyle", "Style", "STYLE", "STYLE"},
        {ReleaseA, "CbReleaseA", "A Side Year Released", "RELEASEA", "RELEASEA"},
        {ChartA, "CbChartA", "A Side High Chart", "CHARTA", "CHARTA"},
        {ReleaseB, "CbReleaseB", "B Side Year Released", "RELEASEB", "RELEASEB"},
        {ChartB, "CbChartB", "B Side High Chart", "CHARTB", "CHARTB"},
        {FileA, "CbFileA", "A Side File Name", "FILEA", "DISPARTA"},
        {FileB, "CbFileB", "B Side File Name", "FILEB", "DISPARTB"},
        {Rpm, "CbRPM", "RPM", "RPM", "PB"},
    }};
    return list;
}

std::optional<Field> fieldForStagingName(const QString &name)
{
    for (const FieldInfo &f : fields())
        if (name.compare(QLatin1String(f.staging), Qt::CaseInsensitive) == 0)
            return f.field;
    return std::nullopt;
}

QString notImported()
{
    return QStringLiteral("<Not Imported>");
}

QStringList columnListItems(const QStringList &header)
{
    // Index 0 is "<Not Imported>", so header column k (1-based) sits at index k, the same value
    // that Assignment::column keeps.
    return QStringList{notImported()} + header;
}

QStringList rpmListItems(const QStringList &header)
{
    // Here header column k sits at index k + 2.
    return QStringList{notImported(), QStringLiteral("<45 RPM>"), QStringLiteral("<78 RPM>")} + header;
}

int Assignment::rpmItemIndex() const
{
    if (fixedSpeed == QLatin1String("45"))
        return 1;
    if (fixedSpeed == QLatin1String("78"))
        return 2;
    // A fixed speed takes precedence over an assigned column; column[Rpm] = 1 gives index 3, the
    // first header column.
    return column[Rpm] > 0 ? column[Rpm] + 2 : 0;
}

void Assignment::setRpmItemIndex(int index)
{
    fixedSpeed = index == 1 ? QStringLiteral("45") : index == 2 ? QStringLiteral("78") : QString();
    // Index 0 clears both. Index 1 or 2 sets the fixed speed and clears the column, and index 3 or
    // more sets column index - 2 and clears the speed.
    column[Rpm] = index > 2 ? index - 2 : 0;
}

bool requiredFieldsComplete(const Assignment &a)
{
    // A speed, the A side artist and both first title lines are always required.
    if (a.rpmItemIndex() <= 0 || !a.assigned(ArtistA) || !a.assigned(TitleA1) || !a.assigned(TitleB1))
        return false;
    if (!a.artistsCombined)
        return a.assigned(ArtistB);
    // When the artists come combined, splitting them needs a separator that is not blank.
    return !a.splitArtists || !a.artistSeparator.trimmed().isEmpty();
}

namespace {

// Text after a number, without blanks and hyphens in front.
QString restAfter(const QString &s, qsizetype from)
{
    // Skips blanks and hyphens, so "7-inch" leaves "inch" after the 7.
    while (from < s.size() && (s.at(from) == QLatin1Char(' ') || s.at(from) == QLatin1Char('-')))
        ++from;
    return s.mid(from).trimmed();
}

bool isRpmWord(const QString &rest)
{
    // The empty entry accepts a bare number such as "45".
    static const QStringList words{QString(), QStringLiteral("rpm"), QStringLiteral("rpm."), QStringLiteral("r.p.m."),
                                   QStringLiteral("r.p.m"), QStringLiteral("rpms")};
    return words.contains(rest);
}

} // namespace

QString readSpeed(const QString &text)
{
    const QString s = text.trimmed().toLower();
    qsizetype i = 0;
    // Only ASCII digits count, and only one to three of them: "1958" or "abc" give empty text.
    while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128)
        ++i;
    if (i == 0 || i > 3)
        return QString();
    const int number = s.left(i).toInt();
    // A size: 7" 10" 12", also written 7'' 7” 7″ 7in 7 inch.
    QString rest = restAfter(s, i);
    // Longer marks stand before their prefixes ("inches" before "inch"), so the whole mark is
    // consumed.
    static const QStringList inchMarks{QStringLiteral("\""), QStringLiteral("''"), QStringLiteral("\u201d"),
                                       QStringLiteral("\u2033"), QStringLiteral("inches"), QStringLiteral("inch"),
                                       QStringLiteral("in.")};
    bool inches = false;
    for (const QString &mark : inchMarks)
        if (rest.startsWith(mark)) {
            inches = true;
            rest = restAfter(rest, mark.size());
            break;
        }
    // A bare "in" counts only as a whole word, either alone or followed by a blank.
    if (!inches && (rest == QLatin1String("in") || rest.startsWith(QLatin1String("in ")))) {
        inches = true;
        rest = restAfter(rest, 2);
    }
    if (inches) {
        // Material and LP wording override size: '10" shellac' gives "78" and '12" LP' gives "33".
        // Otherwise 7, 10 and 12 inches map to 45, 78 and 33, and any other size to empty text.
        if (rest.contains(QLatin1String("shellac")))
            return QStringLiteral("78");
        if (rest.contains(QLatin1String("lp")))
            return QStringLiteral("33");
        switch (number) {
        case 7: return QStringLiteral("45");
        case 10: return QStringLiteral("78");
        case 12: return QStringLiteral("33");
        default: return QString();
        }
    }
    if (number == 33) {
        // 33, 33 1/3, 33⅓, 33.3, 33.33
        static const QStringList thirds{QStringLiteral(".333"), QStringLiteral(".33"), QStringLiteral(".3"),
                                        QStringLiteral("1/3"), QStringLiteral("\u2153")};
        // Longer forms are tried first, so "33.333 rpm" loses ".333" rather than ".3"; "33 1/3
        // rpm" leaves "rpm" and gives "33".
        for (const QString &third : thirds)
            if (rest.startsWith(third)) {
                rest = restAfter(rest, third.size());
                break;
            }
        return isRpmWord(rest) ? QStringLiteral("33") : QString();
    }
    if (number != 45 && number != 78)
        return QString();
    // "45.0 rpm" is read as 45, while trailing words, as in "45 rpm single", give empty text.
    if (rest.startsWith(QLatin1String(".0")))
        rest = restAfter(rest, 2);
    return isRpmWord(rest) ? QString::number(number) : QString();
}

std::optional<Assignment> parseFieldList(const QString &list, QString *error)
{
    Assignment a;
    // Position i in the list becomes column i + 1: "ARTISTA, -, TITLEA1" assigns ArtistA to column
    // 1 and TitleA1 to column 3, and "-" leaves column 2 unused.
    const QStringList names = list.split(QLatin1Char(','));
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names.at(i).trimmed();
        if (name == QLatin1String("-"))
            continue;
        const std::optional<Field> f = fieldForStagingName(name);
        // An unknown name stops the parse, with an error naming its 1-based column.
        if (!f) {
            *error = QStringLiteral("Unknown field \"%1\" for column %2 of the field list.").arg(name).arg(i + 1);
            return std::nullopt;
        }
        // A field given for two columns is refused.
        if (a.column[*f] > 0) {
            *error = QStringLiteral("The field %1 is named twice in the field list.").arg(name.toUpper());
            return std::nullopt;
        }
        a.column[*f] = i + 1;
    }
    return a;
}

} // namespace ImportFields
