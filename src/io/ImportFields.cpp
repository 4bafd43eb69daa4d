#include "io/ImportFields.h"

namespace ImportFields {

const std::array<FieldInfo, FieldCount> &fields()
{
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
    return QStringList{notImported()} + header;
}

QStringList rpmListItems(const QStringList &header)
{
    return QStringList{notImported(), QStringLiteral("<45 RPM>"), QStringLiteral("<78 RPM>")} + header;
}

int Assignment::rpmItemIndex() const
{
    if (fixedSpeed == QLatin1String("45"))
        return 1;
    if (fixedSpeed == QLatin1String("78"))
        return 2;
    return column[Rpm] > 0 ? column[Rpm] + 2 : 0;
}

void Assignment::setRpmItemIndex(int index)
{
    fixedSpeed = index == 1 ? QStringLiteral("45") : index == 2 ? QStringLiteral("78") : QString();
    column[Rpm] = index > 2 ? index - 2 : 0;
}

bool requiredFieldsComplete(const Assignment &a)
{
    if (a.rpmItemIndex() <= 0 || !a.assigned(ArtistA) || !a.assigned(TitleA1) || !a.assigned(TitleB1))
        return false;
    if (!a.artistsCombined)
        return a.assigned(ArtistB);
    return !a.splitArtists || !a.artistSeparator.trimmed().isEmpty();
}

std::optional<Assignment> parseFieldList(const QString &list, QString *error)
{
    Assignment a;
    const QStringList names = list.split(QLatin1Char(','));
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names.at(i).trimmed();
        if (name == QLatin1String("-"))
            continue;
        const std::optional<Field> f = fieldForStagingName(name);
        if (!f) {
            *error = QStringLiteral("Unknown field \"%1\" for column %2 of the field list.").arg(name).arg(i + 1);
            return std::nullopt;
        }
        if (a.column[*f] > 0) {
            *error = QStringLiteral("The field %1 is named twice in the field list.").arg(name.toUpper());
            return std::nullopt;
        }
        a.column[*f] = i + 1;
    }
    return a;
}

} // namespace ImportFields
