#include "platform/BandReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QGlyphRun>
#include <QRawFont>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Small tolerance for lengths typed as decimal text (0.1 + 0.2 and friends).
constexpr double kEpsilon = 1e-6;

// Passes the PDF writer's bytes on to a device and remembers whether any of
// them failed to arrive: the writer itself does not look at what its writes
// return, so a full disk would otherwise pass for success.
class CheckedWrites : public QIODevice
{
public:
    explicit CheckedWrites(QIODevice *target) : m_target(target) {}
    bool failed() const { return m_failed; }
    QString targetError() const { return m_target->errorString(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        qint64 done = 0;
        while (!m_failed && done < size) {
            const qint64 n = m_target->write(data + done, size - done);
            if (n <= 0)
                m_failed = true;
            else
                done += n;
        }
        return m_failed ? -1 : size;
    }

private:
    QIODevice *m_target;
    bool m_failed = false;
};

// What painting one page keeps from element to element: the font last set
// on the painter and the metrics of the font last measured, so that a page
// of cells in one or two fonts does not set and measure its font anew for
// every cell.
struct TextPaintCache
{
    const QPainter *painter = nullptr;
    std::optional<QFont> font;
    std::optional<QFont> metricsFont;
    std::optional<QFontMetricsF> metrics;
    std::optional<QFont> rawFontOf;
    QRawFont rawFont;
};
thread_local TextPaintCache *t_textCache = nullptr;

void setFontOnce(QPainter &painter, const QFont &font)
{
    TextPaintCache *cache = t_textCache && t_textCache->painter == &painter ? t_textCache : nullptr;
    if (cache && cache->font && *cache->font == font)
        return;
    painter.setFont(font);
    if (cache)
        cache->font = font;
}

QFontMetricsF metricsOf(QPainter &painter, const QFont &font)
{
    TextPaintCache *cache = t_textCache && t_textCache->painter == &painter ? t_textCache : nullptr;
    if (!cache)
        return QFontMetricsF(font, painter.device());
    if (!cache->metricsFont || !(*cache->metricsFont == font)) {
        cache->metrics.emplace(font, painter.device());
        cache->metricsFont = font;
    }
    return *cache->metrics;
}

// The PDF writer compresses every page through two buffers of 10 MB that
// it takes and gives back page by page. Left to its defaults, the C library
// returns blocks that large to the system at once and maps them afresh for
// the next page, which cost a long report a fifth of its time; kept in the
// heap, the same memory serves every page.
void keepPageBuffers()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

// The font's own glyphs for a font on the painter's device (invalid
// without a page being painted).
const QRawFont &rawFontOf(QPainter &painter, const QFont &font)
{
    static const QRawFont none;
    TextPaintCache *cache = t_textCache && t_textCache->painter == &painter ? t_textCache : nullptr;
    if (!cache)
        return none;
    if (!cache->rawFontOf || !(*cache->rawFontOf == font)) {
        cache->rawFont = QRawFont::fromFont(QFont(font, painter.device()));
        cache->rawFontOf = font;
    }
    return cache->rawFont;
}

// Text that needs no shaping: Latin letters, digits, punctuation, currency
// signs and spaces, each its own glyph.
bool isPlainText(const QString &text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if ((u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0x24F && u != 0xAD) || (u >= 0x2010 && u <= 0x2027)
            || (u >= 0x2030 && u <= 0x205E) || (u >= 0x20A0 && u <= 0x20BF))
            continue;
        return false;
    }
    return true;
}

} // namespace

BandElement BandElement::textLine(double left, double top, double width, const QString &text,
                                  const QFont &font, Qt::Alignment align, const QColor &color)
{
    BandElement e;
    e.kind = Kind::Text;
    e.rect = QRectF(left, top, width, 0.0);
    e.text = text;
    e.font = font;
    e.align = align;
    e.color = color;
    return e;
}

BandElement BandElement::wrappedText(const QRectF &rect, const QString &text, const QFont &font,
                                     Qt::Alignment align, const QColor &color)
{
    BandElement e = textLine(rect.left(), rect.top(), rect.width(), text, font, align, color);
    e.kind = Kind::WrappedText;
    e.rect = rect;
    return e;
}

BandElement BandElement::picture(const QRectF &rect, const QImage &image)
{
    BandElement e;
    e.kind = Kind::Picture;
    e.rect = rect;
    e.image = image;
    return e;
}

BandElement BandElement::transparentPicture(const QRectF &rect, const QImage &image)
{
    BandElement e = picture(rect, image);
    e.kind = Kind::TransparentPicture;
    return e;
}

BandElement BandElement::rectangle(const QRectF &rect, const QColor &outline, const QColor &fill)
{
    BandElement e;
    e.kind = Kind::Rectangle;
    e.rect = rect;
    e.color = outline;
    e.fill = fill;
    return e;
}

BandElement BandElement::dottedOutline(const QRectF &rect, const QColor &color)
{
    BandElement e;
    e.kind = Kind::DottedOutline;
    e.rect = rect;
    e.color = color;
    return e;
}

BandElement BandElement::lineFromTo(const QPointF &from, const QPointF &to, const QColor &color,
                                    double widthPt)
{
    BandElement e;
    e.kind = Kind::Line;
    e.line = QLineF(from, to);
    e.rect = QRectF(from, to).normalized();
    e.color = color;
    e.penWidthPt = widthPt;
    return e;
}

int BandPageSetup::rowsPerColumn() const
{
    const double pitch = bandHeight + bandGap;
    int fit = 1;
    if (pitch > kEpsilon) {
        const double room = paperSize.height() - topMargin - bottomMargin;
        // n bands fit when (n - 1) pitches plus one band height are in the room.
        fit = int(std::floor((room - bandHeight) / pitch + kEpsilon)) + 1;
    }
    int rows = bandsPerColumn > 0 ? qMin(bandsPerColumn, fit) : fit;
    return qMax(1, rows);
}

namespace {

BandPlacement placeBand(const BandPageSetup &setup, const QList<double> &lefts, int rows, int i)
{
    const int columns = int(lefts.size());
    const int perPage = rows * columns;
    BandPlacement p;
    p.band = i;
    p.page = i / perPage;
    const int onPage = i % perPage;
    if (setup.order == BandPageSetup::Order::DownThenAcross) {
        p.column = onPage / rows;
        p.row = onPage % rows;
    } else {
        p.row = onPage / columns;
        p.column = onPage % columns;
    }
    p.rect = QRectF(lefts.at(p.column), setup.topMargin + p.row * (setup.bandHeight + setup.bandGap),
                    setup.columnWidth, setup.bandHeight);
    return p;
}

QList<BandPlacement> placeRange(const BandPageSetup &setup, int first, int last)
{
    QList<BandPlacement> out;
    const QList<double> lefts = setup.columnLefts.isEmpty() ? QList<double>{0.0} : setup.columnLefts;
    const int rows = setup.rowsPerColumn();
    out.reserve(qMax(0, last - first));
    for (int i = first; i < last; ++i)
        out.append(placeBand(setup, lefts, rows, i));
    return out;
}

} // namespace

QList<BandPlacement> layoutBands(const BandPageSetup &setup, int count)
{
    if (count <= 0)
        return {};
    int total = count;
    if (setup.maxPages > 0)
        total = int(qMin<qint64>(count, qint64(setup.maxPages) * setup.bandsPerPage()));
    return placeRange(setup, 0, total);
}

int bandPageCount(const BandPageSetup &setup, int count)
{
    if (count <= 0)
        return 1;
    int pages = (count + setup.bandsPerPage() - 1) / setup.bandsPerPage();
    if (setup.maxPages > 0)
        pages = qMin(pages, setup.maxPages);
    return pages;
}

double textLineStretch(const BandElement &e, double naturalWidth)
{
    if (e.minStretch >= 1.0 || naturalWidth <= 0.0)
        return 1.0;
    // The room the line has on the side(s) it grows towards.
    double room = 0.0;
    if (e.align & Qt::AlignRight)
        room = e.rect.right() - e.fitLeft;
    else if (e.align & (Qt::AlignHCenter | Qt::AlignCenter)) {
        const double centre = e.rect.center().x();
        room = 2.0 * qMin(centre - e.fitLeft, e.fitRight - centre);
    } else
        room = e.fitRight - e.rect.left();
    // A line that already fits the room, or sits inside a span at least as
    // wide as itself, is drawn as it is.
    if (naturalWidth <= room + kEpsilon || naturalWidth <= e.rect.width() + kEpsilon)
        return 1.0;
    return qBound(e.minStretch, room / naturalWidth, 1.0);
}

bool textLineFits(const BandElement &e, double naturalWidth)
{
    const double width = naturalWidth * textLineStretch(e, naturalWidth);
    if (e.minStretch >= 1.0)
        return true;
    const double left = textLineLeft(e.rect.left(), e.rect.width(), width, e.align);
    return left >= e.fitLeft - 1e-4 && left + width <= e.fitRight + 1e-4;
}

double textLineLeft(double spanLeft, double spanWidth, double textWidth, Qt::Alignment align)
{
    if (align & Qt::AlignRight)
        return spanLeft + spanWidth - textWidth;
    if (align & (Qt::AlignHCenter | Qt::AlignCenter))
        return spanLeft + (spanWidth - textWidth) / 2.0;
    return spanLeft;
}

BandReport::BandReport(const BandPageSetup &setup, int bandCount, Filler filler)
    : m_setup(setup), m_count(qMax(0, bandCount)), m_filler(std::move(filler))
{
}

QList<BandPlacement> BandReport::placements(int page) const
{
    const int perPage = m_setup.bandsPerPage();
    if (page < 0 || (m_setup.maxPages > 0 && page >= m_setup.maxPages))
        return {};
    const qint64 first = qint64(page) * perPage;
    if (first >= m_count)
        return {};
    const int last = int(qMin<qint64>(m_count, first + perPage));
    return placeRange(m_setup, int(first), last);
}

QList<BandElement> BandReport::elements(int band) const
{
    QList<BandElement> out;
    if (m_filler && band >= 0 && band < m_count)
        m_filler(band, out);
    return out;
}

double BandReport::textWidth(const QString &text, const QFont &font, const QPaintDevice *device)
{
    if (device) {
        const QFontMetricsF fm(font, device);
        return fm.horizontalAdvance(text) / device->logicalDpiX();
    }
    // Measure at a printing resolution so hinting does not distort widths.
    static QImage reference = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(1200 / 0.0254));
        img.setDotsPerMeterY(qRound(1200 / 0.0254));
        return img;
    }();
    const QFontMetricsF fm(font, &reference);
    return fm.horizontalAdvance(text) / reference.logicalDpiX();
}

const QImage &BandReport::transparentVersion(const QImage &image) const
{
    auto it = m_transparent.constFind(image.cacheKey());
    if (it != m_transparent.constEnd())
        return *it;
    QImage out = image;
    if (!image.isNull() && !image.hasAlphaChannel()) {
        // The picture's background colour is the colour of its bottom left
        // pixel; every pixel of that colour becomes see-through.
        const QRgb background = image.pixel(0, image.height() - 1);
        out = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < out.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x) {
                if ((line[x] & 0x00FFFFFF) == (background & 0x00FFFFFF))
                    line[x] = 0;
            }
        }
        out = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return *m_transparent.insert(image.cacheKey(), out);
}

void BandReport::paintElement(QPainter &painter, const BandElement &e, const QPointF &origin,
                              double dpiX, double dpiY) const
{
    auto toDevice = [&](const QRectF &r) {
        return QRectF((origin.x() + r.left()) * dpiX, (origin.y() + r.top()) * dpiY,
                      r.width() * dpiX, r.height() * dpiY);
    };
    auto pen = [&](Qt::PenStyle style) {
        QPen p(e.color);
        p.setStyle(style);
        p.setWidthF(qMax(1.0, e.penWidthPt / 72.0 * dpiX));
        return p;
    };

    switch (e.kind) {
    case BandElement::Kind::Picture:
        if (!e.image.isNull())
            painter.drawImage(toDevice(e.rect), e.image);
        break;
    case BandElement::Kind::TransparentPicture:
        if (!e.image.isNull())
            painter.drawImage(toDevice(e.rect), transparentVersion(e.image));
        break;
    case BandElement::Kind::Text: {
        if (e.text.isEmpty())
            break;
        if (m_plainText && paintPlainText(painter, e, toDevice(e.rect), dpiX))
            break;
        setFontOnce(painter, e.font);
        painter.setPen(e.color);
        const QFontMetricsF fm = metricsOf(painter, e.font);
        const QRectF span = toDevice(e.rect);
        const bool atLeft = !(e.align & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignCenter));
        // Text at the left end of its span that may not be condensed needs
        // no measuring: it starts at the span's left edge.
        if (atLeft && e.minStretch >= 1.0) {
            painter.drawText(QPointF(span.left(), span.top() + fm.ascent()), e.text);
            break;
        }
        const double natural = fm.horizontalAdvance(e.text);
        const double stretch = textLineStretch(e, natural / dpiX);
        const double left = textLineLeft(span.left(), span.width(), natural * stretch, e.align);
        if (stretch < 1.0) {
            painter.save();
            painter.translate(left, span.top() + fm.ascent());
            painter.scale(stretch, 1.0);
            painter.drawText(QPointF(0, 0), e.text);
            painter.restore();
        } else {
            painter.drawText(QPointF(left, span.top() + fm.ascent()), e.text);
        }
        break;
    }
    case BandElement::Kind::WrappedText: {
        if (e.text.isEmpty())
            break;
        setFontOnce(painter, e.font);
        painter.setPen(e.color);
        Qt::Alignment h = e.align & Qt::AlignHorizontal_Mask;
        painter.drawText(toDevice(e.rect), int(h | Qt::AlignTop | Qt::TextWordWrap), e.text);
        break;
    }
    case BandElement::Kind::Rectangle:
        painter.setPen(pen(Qt::SolidLine));
        painter.setBrush(e.fill.alpha() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(toDevice(e.rect));
        painter.setBrush(Qt::NoBrush);
        break;
    case BandElement::Kind::DottedOutline:
        painter.setPen(pen(Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(toDevice(e.rect));
        break;
    case BandElement::Kind::Line:
        painter.setPen(pen(Qt::SolidLine));
        painter.drawLine(QPointF((origin.x() + e.line.x1()) * dpiX, (origin.y() + e.line.y1()) * dpiY),
                         QPointF((origin.x() + e.line.x2()) * dpiX, (origin.y() + e.line.y2()) * dpiY));
        break;
    }
}

bool BandReport::paintPlainText(QPainter &painter, const BandElement &e, const QRectF &span, double dpiX) const
{
    // A recording (a saved report's page) keeps glyphs only as outlines:
    // it gets the text itself.
    if (!isPlainText(e.text) || (painter.device() && painter.device()->devType() == QInternal::Picture))
        return false;
    const QRawFont &raw = rawFontOf(painter, e.font);
    if (!raw.isValid())
        return false;
    const QList<quint32> glyphs = raw.glyphIndexesForString(e.text);
    // A character the font lacks is drawn from another font by drawText.
    if (glyphs.size() != e.text.size() || glyphs.contains(0u))
        return false;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double natural = 0;
    for (const QPointF &a : advances) {
        positions << QPointF(natural, 0);
        natural += a.x();
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.setPen(e.color);
    const double baseline = span.top() + metricsOf(painter, e.font).ascent();
    const double stretch = textLineStretch(e, natural / dpiX);
    const double left = textLineLeft(span.left(), span.width(), natural * stretch, e.align);
    if (stretch < 1.0) {
        painter.save();
        painter.translate(left, baseline);
        painter.scale(stretch, 1.0);
        painter.drawGlyphRun(QPointF(0, 0), run);
        painter.restore();
    } else {
        painter.drawGlyphRun(QPointF(left, baseline), run);
    }
    return true;
}

void BandReport::paintPage(QPainter &painter, int page, bool preview) const
{
    const QPaintDevice *device = painter.device();
    const double dpiX = device ? device->logicalDpiX() : 72.0;
    const double dpiY = device ? device->logicalDpiY() : 72.0;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    TextPaintCache cache;
    cache.painter = &painter;
    TextPaintCache *const outer = std::exchange(t_textCache, &cache);
    QList<BandElement> elements;
    for (const BandPlacement &p : placements(page)) {
        elements.clear();
        if (m_filler)
            m_filler(p.band, elements);
        for (const BandElement &e : std::as_const(elements)) {
            if (e.previewOnly && !preview)
                continue;
            paintElement(painter, e, p.rect.topLeft(), dpiX, dpiY);
        }
    }
    t_textCache = outer;
    painter.restore();
}

bool BandReport::print(QPagedPaintDevice *device, bool preview) const
{
    if (!device)
        return false;
    const QPageSize size(m_setup.paperSize, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    QPageLayout layout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    layout.setMode(QPageLayout::FullPageMode);
    device->setPageLayout(layout);

    keepPageBuffers();
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const int pages = pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device->newPage();
        paintPage(painter, page, preview);
    }
    return painter.end();
}

bool BandReport::writePdf(QIODevice *device, const QString &title) const
{
    if (!device || !device->isWritable())
        return false;
    auto write = [&](QIODevice *target) {
        QPdfWriter writer(target);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Stylano 6"));
        if (!title.isEmpty())
            writer.setTitle(title);
        return print(&writer);
    };
    // A file remembers a failed write itself (and its buffer is flushed
    // here to find out); any other device has its writes checked on the way.
    if (auto *file = qobject_cast<QFileDevice *>(device)) {
        const bool ok = write(file);
        return ok && file->flush() && file->error() == QFileDevice::NoError;
    }
    CheckedWrites checked(device);
    checked.open(QIODevice::WriteOnly);
    const bool ok = write(&checked);
    return ok && !checked.failed();
}

bool BandReport::writePdf(const QString &fileName, QString *error, const QString &title) const
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("The file %1 could not be written: %2")
                         .arg(QDir::toNativeSeparators(fileName), why);
        return false;
    };
    // The pages go to a temporary file beside the target, which takes the
    // target's place only when everything arrived; a failure removes it.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (!writePdf(&file, title)) {
        const QString why = file.error() != QFileDevice::NoError ? file.errorString()
                                                                 : QStringLiteral("the pages could not be written.");
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
