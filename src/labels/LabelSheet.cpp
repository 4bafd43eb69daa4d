#include "labels/LabelSheet.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImageReader>
#include <cmath>

namespace {

// Three decimals, halves away from zero (as the column edges are written).
double threeDecimals(float value)
{
    return std::round(double(value) * 1000.0) / 1000.0;
}

// Lines wider than their room are condensed down to this share of their
// width before anything is cut, as title strips are.
constexpr double kMinLineStretch = 0.7;
// Slack for lengths computed in floating point.
constexpr double kSlack = 1e-6;

// The metrics of a font at the 1200 dpi the labels are measured and printed at.
QFontMetricsF printMetrics(const QFont &font)
{
    static QImage reference = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(1200 / 0.0254));
        img.setDotsPerMeterY(qRound(1200 / 0.0254));
        return img;
    }();
    return QFontMetricsF(font, &reference);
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

QString textCutAtWord(const QString &text, const QFont &font, double width)
{
    const QString whole = text.trimmed();
    if (whole.isEmpty() || BandReport::textWidth(whole, font) <= width)
        return whole;
    // Ends of the words: the text up to each space.
    QList<qsizetype> ends;
    for (qsizetype i = 1; i < whole.size(); ++i)
        if (whole.at(i).isSpace() && !whole.at(i - 1).isSpace())
            ends << i;
    // The last end whose beginning fits (widths grow with the end).
    qsizetype low = 0, high = ends.size();
    while (low < high) {
        const qsizetype mid = (low + high) / 2;
        if (BandReport::textWidth(whole.left(ends.at(mid)), font) <= width)
            low = mid + 1;
        else
            high = mid;
    }
    if (low > 0)
        return whole.left(ends.at(low - 1)).trimmed();
    // A first word wider than the whole room is all that is cut inside a word.
    return textCutToWidth(whole, font, width);
}

QString textFittedToRoom(const QString &text, const QFont &font, double room)
{
    if (room <= 0)
        return QString();
    return textCutAtWord(text, font, room / kMinLineStretch);
}

QStringList wrappedLinesFitting(const QString &text, const QFont &font, double width, double height)
{
    QStringList lines;
    const QFontMetricsF fm = printMetrics(font);
    const double pitch = fm.lineSpacing() / 1200.0;
    const double lineHeight = fm.height() / 1200.0;
    if (width <= 0 || height < lineHeight - kSlack)
        return lines;
    const int most = 1 + int(std::floor((height - lineHeight) / pitch + kSlack));
    QString rest = text.simplified();
    while (!rest.isEmpty() && lines.size() < most) {
        // Whole words as far as they go; a word wider than the line is cut.
        QString line = textCutAtWord(rest, font, width);
        if (line.isEmpty())
            break;
        lines << line;
        rest = rest.mid(line.size()).trimmed();
    }
    return lines;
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
    bool pictureShown = false;
    if (s.PrintSleeveImage) {
        const QImage image = content.pictures.picture(row.text(QStringLiteral("slvimage")));
        if (!image.isNull()) {
            out << BandElement::picture(s.imageRect(), image).named(QStringLiteral("SImage"));
            pictureShown = true;
        }
    }
    const QStringList lines = sleeveLabelLines(s, row, content);
    // Each line keeps a right margin equal to its left one; beside the
    // picture it keeps the same margin from the picture.
    const QRectF imageRect = pictureShown ? s.imageRect() : QRectF();
    double top = s.TextTopS;
    for (int k = 0; k < 5; ++k) {
        const SleeveTextLine &line = s.lines.at(size_t(k));
        const QFont font = s.lineFont(k, family);
        const double lineBottom = top + printMetrics(font).height() / 1200.0;
        // A line that would reach past the label's bottom is left out, and
        // so are those below it.
        if (lineBottom > height + kSlack)
            break;
        double left = s.TextLeftS;
        double right = width - s.TextLeftS;
        if (pictureShown && imageRect.top() < lineBottom && imageRect.bottom() > top) {
            if (imageRect.center().x() >= width / 2)
                right = qMin(right, imageRect.left() - s.TextLeftS);
            else
                left = qMax(left, imageRect.right() + s.TextLeftS);
        }
        const QString text = textFittedToRoom(lines.at(k), font, right - left);
        if (!text.isEmpty())
            out << BandElement::textLine(left, top, right - left, text, font, Qt::AlignLeft,
                                         windowsColorToQColor(line.color))
                       .condensedWithin(left, right, kMinLineStretch)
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
    // Only whole lines that end inside the label print: the first may use
    // the bottom margin, the rest stay in the box.
    // The lines are measured a little narrower than the box, so that the
    // painter's own wrapping on any device keeps them as they are.
    const QFont font = s.font();
    const QString name = row.text(QStringLiteral("labelartist"));
    const double measure = box.width() * 0.98;
    QStringList lines = wrappedLinesFitting(name, font, measure, box.height());
    if (lines.isEmpty())
        lines = wrappedLinesFitting(name, font, measure, height - s.TextTopA).mid(0, 1);
    if (!lines.isEmpty())
        out << BandElement::wrappedText(box, lines.join(QLatin1Char('\n')), font, Qt::AlignLeft, s.color())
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
