#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QIODevice;
class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

// BandReport: a banded page report. One band (a title strip, a label, a line
// of a list) is repeated down the columns of a page and over as many pages as
// needed. Every length is in inches.
//
// Two steps, kept apart so the arithmetic can be tested without painting:
//
//   1. Layout. BandPageSetup describes the paper, the margins, the columns
//      and the band; layoutBands() says where band i lands (page, column,
//      row, rectangle on the paper).
//
//   2. Painting. A BandReport holds a setup, a band count and a filler: a
//      function that produces the elements of band i when that band is
//      painted. paintPage() draws one page on any QPainter whose device
//      has the paper's top left corner at its origin; print() drives a
//      QPagedPaintDevice (QPdfWriter, QPrinter, the print preview's printer)
//      page by page; writePdf() writes a PDF file.
//
// Example:
//   BandPageSetup page;
//   page.paperSize = {8.5, 11.0};
//   page.topMargin = 0.5;
//   page.columnLefts = {1.25, 4.26};
//   page.bandHeight = 1.0;
//   page.bandGap = 0.01;
//   page.bandsPerColumn = 10;
//   BandReport report(page, rows.size(), [&](int i, QList<BandElement> &out) {
//       out << BandElement::text(0.0, 0.1, 3.0, rows[i].title, font, Qt::AlignHCenter);
//   });
//   report.writePdf("strips.pdf");

// One thing drawn in a band. Positions are inches from the band's top left
// corner. Elements are drawn in list order: later ones on top.
struct BandElement
{
    enum class Kind {
        Picture,            // image stretched to rect, aspect ratio not kept
        TransparentPicture, // the same, without the picture's background colour
        Text,               // one line; see below
        WrappedText,        // word-wrapped inside rect, clipped to it
        Rectangle,          // solid outline `color`, filled with `fill`
        DottedOutline,      // dotted outline `color`, no fill
        Line                // from line.p1() to line.p2()
    };

    Kind kind = Kind::Text;
    QString name;          // for finding an element again (tests, callers)
    QRectF rect;           // Text: left and width are the span, top is the
                           // text's top edge, the height is not used
    QLineF line;           // Line only
    QString text;
    QFont font;
    QColor color = Qt::black;       // text, outline or line colour
    QColor fill = Qt::transparent;  // Rectangle only
    double penWidthPt = 0.5;        // outline and line width in points
    Qt::Alignment align = Qt::AlignLeft; // AlignLeft, AlignHCenter or AlignRight
    QImage image;                   // best in Format_RGB32 or ARGB32_Premultiplied:
                                    // other formats are converted at every draw
    bool previewOnly = false;       // drawn in the preview, never printed

    // Text only: the room a single line should stay in (inches from the
    // band's left edge) and how far it may be condensed to stay there. A line
    // that would run past fitLeft or fitRight is drawn horizontally scaled
    // until it stays inside, but never narrower than minStretch of its
    // natural width; a line that needs more than that is drawn at
    // minStretch and runs past as any text wider than its span does.
    // minStretch 1 (the default): never condensed.
    double fitLeft = 0.0;
    double fitRight = 0.0;
    double minStretch = 1.0;

    // A single line of text placed in the span [left, left + width]: at its
    // left end, centred, or at its right end. A text wider than the span is
    // neither cut nor wrapped; it runs past the span (to the right when left
    // aligned, to the left when right aligned, both ways when centred).
    static BandElement textLine(double left, double top, double width, const QString &text,
                                const QFont &font, Qt::Alignment align = Qt::AlignLeft,
                                const QColor &color = Qt::black);
    static BandElement wrappedText(const QRectF &rect, const QString &text, const QFont &font,
                                   Qt::Alignment align = Qt::AlignLeft,
                                   const QColor &color = Qt::black);
    static BandElement picture(const QRectF &rect, const QImage &image);
    static BandElement transparentPicture(const QRectF &rect, const QImage &image);
    static BandElement rectangle(const QRectF &rect, const QColor &outline = Qt::black,
                                 const QColor &fill = Qt::transparent);
    static BandElement dottedOutline(const QRectF &rect, const QColor &color = Qt::gray);
    static BandElement lineFromTo(const QPointF &from, const QPointF &to,
                                  const QColor &color = Qt::black, double widthPt = 0.5);

    BandElement &named(const QString &n) { name = n; return *this; }
    BandElement &onlyInPreview(bool on = true) { previewOnly = on; return *this; }
    // Keeps a text line inside [left, right] by condensing it down to
    // minimumStretch (0.7: 70 % of its width).
    BandElement &condensedWithin(double left, double right, double minimumStretch)
    {
        fitLeft = left;
        fitRight = right;
        minStretch = minimumStretch;
        return *this;
    }
};

// Paper, margins, columns and the band. Inches from the paper's top left.
struct BandPageSetup
{
    enum class Order {
        DownThenAcross, // fill column 1 top to bottom, then column 2, ...
        AcrossThenDown  // fill row 1 left to right, then row 2, ...
    };

    QSizeF paperSize {8.5, 11.0};
    double topMargin = 0.0;
    double bottomMargin = 0.0;
    QList<double> columnLefts {0.0}; // left edge of each column
    double columnWidth = 0.0;        // width of a band
    double bandHeight = 1.0;
    double bandGap = 0.0;            // space below each band
    int bandsPerColumn = 0;          // at most this many; 0 = as many as fit
    int maxPages = 0;                // 0 = no limit; bands beyond it are dropped
    Order order = Order::DownThenAcross;

    // Bands one column really holds: bandsPerColumn, further limited to what
    // fits between the top and bottom margins (a band fits when its bottom
    // edge is on the paper; its gap need not). Never less than 1.
    int rowsPerColumn() const;
    int bandsPerPage() const { return rowsPerColumn() * int(qMax<qsizetype>(1, columnLefts.size())); }
};

// Where one band lands.
struct BandPlacement
{
    int band = 0;   // index into the report's bands
    int page = 0;   // 0-based
    int column = 0; // 0-based
    int row = 0;    // 0-based within the column
    QRectF rect;    // on the paper, inches
};

// The placement of bands 0..count-1 (fewer when maxPages cuts them off).
QList<BandPlacement> layoutBands(const BandPageSetup &setup, int count);
// Pages needed for count bands (at least 1: an empty report has one empty page).
int bandPageCount(const BandPageSetup &setup, int count);

// Left edge of a single-line text of the given width (inches) inside its span.
double textLineLeft(double spanLeft, double spanWidth, double textWidth, Qt::Alignment align);

// The horizontal scale a text element is drawn at when its natural width is
// naturalWidth inches: 1 when it stays inside its room (or may not be
// condensed), else the scale that makes it fit, never below minStretch.
double textLineStretch(const BandElement &e, double naturalWidth);
// Whether a text element of that natural width stays inside its room once
// condensed as far as it may be.
bool textLineFits(const BandElement &e, double naturalWidth);

class BandReport
{
public:
    using Filler = std::function<void(int band, QList<BandElement> &elements)>;

    BandReport() = default;
    BandReport(const BandPageSetup &setup, int bandCount, Filler filler);

    const BandPageSetup &setup() const { return m_setup; }
    int bandCount() const { return m_count; }
    int pageCount() const { return bandPageCount(m_setup, m_count); }
    // Bands on one page (0-based), in band order.
    QList<BandPlacement> placements(int page) const;
    // The elements of one band, as the filler produces them.
    QList<BandElement> elements(int band) const;

    // Paints one page. The painter's device must have the paper's top left
    // corner at its origin; its resolution converts inches to device units.
    // With preview false, elements marked preview-only are left out.
    void paintPage(QPainter &painter, int page, bool preview) const;

    // Sets the device's page to the paper size with no margins and paints
    // every page, starting a new page on the device between them.
    // Returns false when painting could not begin or end on the device (a
    // PDF writer whose file could not be written reports it at the end).
    bool print(QPagedPaintDevice *device, bool preview = false) const;

    // Writes every page to a PDF file; false (with a reason) on failure.
    // The pages are written to a temporary file beside fileName, and that
    // file replaces fileName only once every byte has been written; on any
    // failure (a full disk, a folder that cannot be written to) no file is
    // left behind and an existing fileName is kept as it was.
    bool writePdf(const QString &fileName, QString *error = nullptr,
                  const QString &title = QString()) const;
    // The same on any device that takes the bytes (a file, a buffer); false
    // when the PDF writer or a write to the device failed.
    bool writePdf(QIODevice *device, const QString &title = QString()) const;

    // Single lines of Latin letters, digits and punctuation drawn straight
    // from the font's glyphs, one glyph a character, without the shaping
    // (kerning pairs, ligatures) drawText does: a page of a long listing
    // prints in a fraction of the time. Other text is drawn as always.
    // Off unless set; a report whose layout measures its text character by
    // character (the grid report's cells) turns it on.
    void setPlainText(bool on) { m_plainText = on; }
    bool plainText() const { return m_plainText; }

    // Width in inches of one line of text in a font, as the device draws it
    // (nullptr: a 1200 dpi printing resolution).
    static double textWidth(const QString &text, const QFont &font,
                            const QPaintDevice *device = nullptr);

private:
    void paintElement(QPainter &painter, const BandElement &e, const QPointF &origin,
                      double dpiX, double dpiY) const;
    const QImage &transparentVersion(const QImage &image) const;
    bool paintPlainText(QPainter &painter, const BandElement &e, const QRectF &span, double dpiX) const;

    BandPageSetup m_setup;
    int m_count = 0;
    Filler m_filler;
    bool m_plainText = false;
    mutable QHash<qint64, QImage> m_transparent;
};
