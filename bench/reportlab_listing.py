#!/usr/bin/python3
"""The same plain listing that bench_reports prints, drawn with ReportLab's
canvas: title on the first page, the date and "Page n of m" at the top of
every page, the column headings on a grey band, one 0.2 in line a row, each
cell cut to its column with "...".  Letter paper, 0.5 in margins, 9 pt text.

    reportlab_listing.py ROWS.tsv OUT.pdf

ROWS.tsv: the first line holds the column captions and widths
(caption:width, tab separated), every further line one row's cells.
Exits 3 when ReportLab is not installed.
"""
import sys

try:
    from reportlab.lib.pagesizes import letter
    from reportlab.pdfbase import pdfmetrics
    from reportlab.pdfbase.ttfonts import TTFont
    from reportlab.pdfgen import canvas
except ImportError:
    sys.exit(3)

INCH = 72.0
BAND = 0.2 * INCH


def fonts():
    for regular, bold in (
        ("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
         "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"),
    ):
        try:
            pdfmetrics.registerFont(TTFont("Sans", regular))
            pdfmetrics.registerFont(TTFont("Sans-Bold", bold))
            return "Sans", "Sans-Bold"
        except Exception:
            pass
    return "Helvetica", "Helvetica-Bold"


def elide(text, font, size, width):
    if pdfmetrics.stringWidth(text, font, size) <= width:
        return text
    while text and pdfmetrics.stringWidth(text + "...", font, size) > width:
        text = text[:-1]
    return text + "..."


def main():
    rows_file, out_file = sys.argv[1], sys.argv[2]
    with open(rows_file, encoding="utf-8") as f:
        head = f.readline().rstrip("\n").split("\t")
        rows = [line.rstrip("\n").split("\t") for line in f]
    captions = [h.rsplit(":", 1)[0] for h in head]
    weights = [max(1, int(h.rsplit(":", 1)[1])) for h in head]
    regular, bold = fonts()
    paper_w, paper_h = letter
    left = 0.5 * INCH
    width = paper_w - 2 * left
    top = 0.5 * INCH + 0.25 * INCH  # margin and page header
    per_page = int((paper_h - top - 0.5 * INCH) // BAND)
    total = sum(weights)
    spans, x = [], 0.0
    for w in weights:
        spans.append((x, width * w / total))
        x += width * w / total

    # Title, blank line and headings on the first page, headings on the rest.
    first = per_page - 3
    pages = 1 + max(0, -(-(len(rows) - first) // (per_page - 1)))
    c = canvas.Canvas(out_file, pagesize=letter, pageCompression=1)
    row = 0
    for page in range(pages):
        y = paper_h - top
        c.setFont(regular, 9)
        c.drawString(left, paper_h - 0.5 * INCH - 9, "December 13, 2026")
        c.drawRightString(left + width, paper_h - 0.5 * INCH - 9, "Page %d of %d" % (page + 1, pages))
        if page == 0:
            c.setFont(bold, 14)
            c.setFillColorRGB(0, 0, 1)
            c.drawCentredString(left + width / 2, y - 14, "Bench")
            c.setFillColorRGB(0, 0, 0)
            y -= 2 * BAND
        c.setFillColorRGB(0.75, 0.75, 0.75)
        c.rect(left, y - BAND, width, BAND, stroke=1, fill=1)
        c.setFillColorRGB(0, 0, 0)
        c.setFont(bold, 9)
        for (sx, sw), caption in zip(spans, captions):
            c.drawString(left + sx + 0.03 * INCH, y - 0.03 * INCH - 9, elide(caption, bold, 9, sw - 0.06 * INCH))
        y -= BAND
        c.setFont(regular, 9)
        while row < len(rows) and y - BAND >= 0.5 * INCH - 0.01:
            for i, ((sx, sw), text) in enumerate(zip(spans, rows[row])):
                if not text:
                    continue
                text = elide(text, regular, 9, sw - 0.06 * INCH)
                if i >= 3:
                    c.drawRightString(left + sx + sw - 0.03 * INCH, y - 0.03 * INCH - 9, text)
                else:
                    c.drawString(left + sx + 0.03 * INCH, y - 0.03 * INCH - 9, text)
            y -= BAND
            row += 1
        c.showPage()
    c.save()


if __name__ == "__main__":
    main()
