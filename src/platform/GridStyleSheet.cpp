/*
 * Builds the two fixed lists of grid colour schemes: the Records schemes through recordScheme, and
 * the report schemes through a local lambda. Each entry is a GridStyleSheet filled field by field,
 * and any field left unset keeps the struct's default, such as the font family or the text
 * colours. Captions and order are fixed, so callers pick a scheme by its index in the returned
 * list.
 */
#include "platform/GridStyleSheet.h"

namespace {

// QColor::fromRgb(QRgb) ignores the alpha byte, so a plain 0xRRGGBB literal gives an opaque
// colour.
QColor rgb(unsigned v) { return QColor::fromRgb(QRgb(v)); }

// Every Records scheme shares the same background, header colour and bold header; only the
// arguments differ between entries.
GridStyleSheet recordScheme(const char *caption, int px, unsigned even, unsigned odd, unsigned sel,
                            QColor selText, unsigned footer, bool search)
{
    GridStyleSheet s;
    s.caption = QString::fromUtf8(caption);
    s.fontPixels = px;
    s.background = rgb(0x808080);
    s.evenRows = rgb(even);
    s.oddRows = rgb(odd);
    s.selection = rgb(sel);
    s.selectionText = selText;
    s.header = rgb(0xE5E5E5);
    s.headerBold = true;
    s.footer = rgb(footer);
    // Without search, searchBack and searchText stay invalid QColors, which the grid treats as
    // "use its default highlight".
    if (search) {
        s.searchBack = rgb(0x0080FF);
        s.searchText = Qt::white;
    }
    return s;
}

} // namespace

// Small and Large entries alternate, with fontPixels 11 and 13, and index 0 is the first Records
// scheme.
QList<GridStyleSheet> recordGridStyleSheets()
{
    const QColor w = Qt::white;
    return {
        recordScheme("Light Blue - Small", 11, 0xD9EAF7, 0xA4C4EB, 0x316AC5, w, 0xFFFFE1, true),
        recordScheme("Light Blue - Large", 13, 0xD9EAF7, 0xA5C5EB, 0x316AC5, w, 0xFFFFE1, true),
        recordScheme("Desert - Small", 11, 0xD5CCBB, 0xEAE6DD, 0xA2876C, w, 0xD5CCBB, false),
        recordScheme("Desert - Large", 13, 0xD5CCBB, 0xEAE6DD, 0xA2876C, w, 0xD5CCBB, false),
        recordScheme("Storm - Small", 11, 0xDBDBDB, 0xFFFFFF, 0x7F7F7F, w, 0xC0C0C0, false),
        recordScheme("Storm - Large", 13, 0xDBDBDB, 0xFFFFFF, 0x7F7F7F, w, 0xC0C0C0, false),
        recordScheme("Slate - Small", 11, 0x9DB9C8, 0xCEDCE3, 0x558097, w, 0x9DB9C8, true),
        recordScheme("Slate - Large", 13, 0x9DB9C8, 0xCEDCE3, 0x558097, w, 0x9DB9C8, true),
        recordScheme("White - Small", 11, 0xFFFFFF, 0xFFFFFF, 0xC0C0C0, Qt::black, 0xC0C0C0, true),
        recordScheme("White - Large", 13, 0xFFFFFF, 0xFFFFFF, 0xC0C0C0, Qt::black, 0xC0C0C0, true),
    };
}

QList<GridStyleSheet> reportGridStyleSheets()
{
    // Report schemes leave headerBold false and set no search colours.
    auto scheme = [](const char *caption, int px, bool alternating) {
        GridStyleSheet s;
        s.caption = QString::fromUtf8(caption);
        s.fontPixels = px;
        s.background = Qt::white;
        s.evenRows = Qt::white;
        // With alternating false, odd rows get the same white as even rows, so no striping shows.
        s.oddRows = alternating ? rgb(0xDFDFDF) : QColor(Qt::white);
        s.selection = rgb(0x0000FF);
        s.selectionText = Qt::white;
        s.header = rgb(0xC0C0C0);
        s.footer = rgb(0xC0C0C0);
        return s;
    };
    // Fonts run 11, 13 and 16 pixels, first without and then with alternating rows, which puts
    // "Medium Font - White" at index 1.
    return {
        scheme("Small Font - White", 11, false),
        scheme("Medium Font - White", 13, false),
        scheme("Large Font - White", 16, false),
        scheme("Small - Alternating Rows", 11, true),
        scheme("Medium - Alternating Rows", 13, true),
        scheme("Large - Alternating Rows", 16, true),
    };
}
