#include "labels/LabelSheet.h"

#include <QFile>
#include <QImageReader>
#include <cmath>

namespace {

// Three decimals, halves away from zero (as the column edges are written).
double threeDecimals(float value)
{
    return std::round(double(value) * 1000.0) / 1000.0;
}

// The largest a sleeve picture is kept at: some 270 dots an inch for the
// default 0.9 in picture, sharp on paper and quick to write into a PDF.
constexpr int kPicturePixels = 240;

} // namespace

QList<double> labelColumnLefts(const LabelLayout &layout)
{
    if (layout.Columns <= 1)
        return {layout.PaperLeft};
    QList<double> lefts;
    float edge = float(layout.PaperLeft);
    lefts << threeDecimals(edge);
    for (int c = 1; c < layout.Columns; ++c) {
        edge = edge + float(layout.LabelWidth) + float(layout.BetweenCols);
        lefts << threeDecimals(edge);
    }
    return lefts;
}

BandPageSetup labelPageSetup(const LabelLayout &layout)
{
    BandPageSetup page;
    page.paperSize = layout.paperInches();
    page.topMargin = layout.PaperTop;
    page.bottomMargin = 0.0;
    page.columnLefts = labelColumnLefts(layout);
    page.columnWidth = layout.LabelWidth;
    page.bandHeight = layout.LabelHeight;
    page.bandGap = layout.BetweenRows;
    page.bandsPerColumn = qMax(1, layout.Rows);
    page.order = BandPageSetup::Order::DownThenAcross;
    return page;
}

SleevePictures::SleevePictures(const QString &folder) : m_folder(folder) {}

QImage SleevePictures::picture(const QString &fileName) const
{
    const QString name = fileName.trimmed();
    if (name.isEmpty() || m_folder.isEmpty())
        return QImage();
    const auto found = m_cache->constFind(name);
    if (found != m_cache->constEnd())
        return *found;
    QImage image;
    // Only plain file names of the folder are read.
    if (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String("..")) {
        QImageReader reader(m_folder + name);
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        if (size.isValid() && (size.width() > kPicturePixels || size.height() > kPicturePixels))
            reader.setScaledSize(size.scaled(kPicturePixels, kPicturePixels, Qt::KeepAspectRatio));
        image = reader.read();
        if (!image.isNull())
            image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                   : QImage::Format_RGB32);
    }
    m_cache->insert(name, image);
    return image;
}

QString textCutToWidth(const QString &text, const QFont &font, double width)
{
    if (text.isEmpty() || BandReport::textWidth(text, font) <= width)
        return text;
    // The longest beginning that fits: halve the range until it is found.
    qsizetype low = 0, high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (BandReport::textWidth(text.left(mid), font) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(low).trimmed();
}

QStringList sleeveLabelLines(const SleeveLabelSetting &s, const LabelRow &row, const SleeveLabelContent &content)
{
    if (row.blank)
        return QStringList(5, QString());
    QStringList lines;
    lines << row.text(QStringLiteral("dispartist")) << row.text(QStringLiteral("songa"))
          << row.text(QStringLiteral("songb"));
    lines << (s.PrintDetail1 ? composeDetailLine(s.Det1A, s.Det1B, row.values, s.PrintDescription1,
                                                 content.descriptions, content.currency)
                             : QString());
    lines << (s.PrintDetail2 ? composeDetailLine(s.Det2A, s.Det2B, row.values, s.PrintDescription2,
                                                 content.descriptions, content.currency)
                             : QString());
    return lines;
}

QList<BandElement> sleeveLabelElements(const SleeveLabelSetting &s, const LabelRow &row,
                                       const SleeveLabelContent &content)
{
    QList<BandElement> out;
    const double width = s.layout.LabelWidth;
    const double height = s.layout.LabelHeight;
    out << BandElement::dottedOutline(QRectF(0, 0, width, height)).named(QStringLiteral("LBorderS")).onlyInPreview();
    if (row.blank)
        return out;

    const QString family = content.fontFamily.isEmpty() ? s.fontFamily() : content.fontFamily;
    if (s.PrintSleeveImage) {
        const QImage image = content.pictures.picture(row.text(QStringLiteral("slvimage")));
        if (!image.isNull())
            out << BandElement::picture(s.imageRect(), image).named(QStringLiteral("SImage"));
    }
    const QStringList lines = sleeveLabelLines(s, row, content);
    const double boxWidth = width - s.TextLeftS;
    double top = s.TextTopS;
    for (int k = 0; k < 5; ++k) {
        const SleeveTextLine &line = s.lines.at(size_t(k));
        if (top >= height)
            break;
        const QFont font = s.lineFont(k, family);
        const QString text = textCutToWidth(lines.at(k), font, boxWidth);
        if (!text.isEmpty())
            out << BandElement::textLine(s.TextLeftS, top, boxWidth, text, font, Qt::AlignLeft,
                                         windowsColorToQColor(line.color))
                       .named(QStringLiteral("LabLine%1").arg(k + 1));
        top += line.height;
    }
    return out;
}

QList<BandElement> artistLabelElements(const ArtistLabelSetting &s, const LabelRow &row)
{
    QList<BandElement> out;
    const double width = s.layout.LabelWidth;
    const double height = s.layout.LabelHeight;
    out << BandElement::dottedOutline(QRectF(0, 0, width, height)).named(QStringLiteral("LBorderA")).onlyInPreview();
    if (row.blank)
        return out;
    const QRectF box(s.TextLeftA, s.TextTopA, width - s.TextLeftA - 0.05, height - s.TextTopA - 0.05);
    const QString text = row.text(QStringLiteral("labelartist"));
    if (!text.isEmpty() && box.width() > 0 && box.height() > 0)
        out << BandElement::wrappedText(box, text, s.font(), Qt::AlignLeft, s.color())
                   .named(QStringLiteral("RpArtistName"));
    return out;
}

BandReport sleeveLabelReport(const SleeveLabelSetting &setting, QList<LabelRow> rows, const SleeveLabelContent &content)
{
    auto shared = std::make_shared<const QList<LabelRow>>(std::move(rows));
    SleeveLabelContent c = content;
    if (c.fontFamily.isEmpty())
        c.fontFamily = setting.fontFamily();
    return BandReport(labelPageSetup(setting.layout), int(shared->size()),
                      [shared, setting, c](int i, QList<BandElement> &out) {
                          out = sleeveLabelElements(setting, shared->at(i), c);
                      });
}

BandReport artistLabelReport(const ArtistLabelSetting &setting, QList<LabelRow> rows)
{
    auto shared = std::make_shared<const QList<LabelRow>>(std::move(rows));
    return BandReport(labelPageSetup(setting.layout), int(shared->size()),
                      [shared, setting](int i, QList<BandElement> &out) {
                          out = artistLabelElements(setting, shared->at(i));
                      });
}
