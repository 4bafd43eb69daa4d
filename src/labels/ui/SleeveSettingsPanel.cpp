/*
 * Edits one SleeveLabelSetting over three tabs: layout numbers and the sleeve picture, the two
 * detail lines with their print options, and the font with each text line's colour, size, style
 * and height. Every control writes straight into m_values and calls changed(), which emits
 * edited() unless m_filling is set. setValues() replaces m_values and showValues() pushes it back
 * into all controls; during that fill, m_filling and signal blockers keep the controls from
 * writing back or reporting edits. Numbers go through the inherited value labels, which read and
 * write them by key through number() and setNumber(). Image adjustment, detail descriptions and
 * the setting name are only requested by signal.
 */
#include "labels/ui/SleeveSettingsPanel.h"

#include "labels/DetailLines.h"
#include "platform/ui/LinkLabel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Adds a titled group box to the column and returns its grid, so addValue parents captions and
// labels to the box.
QGridLayout *groupGrid(QWidget *page, QVBoxLayout *column, const QString &title, const QString &name = QString())
{
    auto *box = new QGroupBox(title, page);
    if (!name.isEmpty())
        box->setObjectName(name);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(4);
    column->addWidget(box);
    return grid;
}

// The labelNote property selects the grey note rule from the style sheet set by LabelValuePanel.
QLabel *noteLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setProperty("labelNote", true);
    return l;
}

} // namespace

// The index in this list is the stored style value, 0 to 3, used both by each text line and by
// Change All.
const QStringList &SleeveSettingsPanel::styleNames()
{
    static const QStringList names = {QStringLiteral("None"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                                      QStringLiteral("Bold Italic")};
    return names;
}

// In the order of m_values.lines: index 0 is the artist line, 3 and 4 the detail lines; also used
// as the colour dialog titles.
const QStringList &SleeveSettingsPanel::lineCaptions()
{
    static const QStringList captions = {QStringLiteral("Artist"), QStringLiteral("A Side Title"),
                                         QStringLiteral("B Side Title"), QStringLiteral("Detail Line 1"),
                                         QStringLiteral("Detail Line 2")};
    return captions;
}

SleeveSettingsPanel::SleeveSettingsPanel(QWidget *panelHost, QWidget *parent) : LabelValuePanel(panelHost, parent)
{
    setObjectName(QStringLiteral("PnSleeveSettings"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PcSleeveSettings"));
    m_pages->addTab(settingsPage(), QStringLiteral("Settings"));
    m_pages->addTab(detailPage(), QStringLiteral("Detail Lines"));
    m_pages->addTab(fontsPage(), QStringLiteral("Fonts"));
    // Switching tabs closes the adjustment panel, so it never stays beside a hidden value label.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { closeAdjustment(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // Must follow building all pages, since showValues touches every control; this fills them from
    // the default-constructed m_values.
    setValues(m_values);
}

QWidget *SleeveSettingsPanel::settingsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TsSettings"));
    auto *column = new QVBoxLayout(page);
    column->addWidget(nameAndPaperBox(QStringLiteral("Setting Name and Paper Size")));
    QGridLayout *details = groupGrid(page, column, QStringLiteral("Label Details"));
    // These keys must match the ones number() and setNumber() handle, and their ranges come from
    // labelValueRule.
    addValue(details, 0, 0, QStringLiteral("LabelWidth"), QStringLiteral("Width"));
    addValue(details, 0, 2, QStringLiteral("Columns"), QStringLiteral("Columns"));
    addValue(details, 1, 0, QStringLiteral("LabelHeight"), QStringLiteral("Height"));
    addValue(details, 1, 2, QStringLiteral("Rows"), QStringLiteral("Rows"));
    QGridLayout *margins = groupGrid(page, column, QStringLiteral("Label Margins and Spacing"));
    addValue(margins, 0, 0, QStringLiteral("PaperTop"), QStringLiteral("Top Margin"));
    addValue(margins, 1, 0, QStringLiteral("PaperLeft"), QStringLiteral("Left Margin"));
    addValue(margins, 2, 0, QStringLiteral("BetweenRows"), QStringLiteral("Between Rows"));
    addValue(margins, 3, 0, QStringLiteral("BetweenCols"), QStringLiteral("Between Columns"));
    QGridLayout *text = groupGrid(page, column, QStringLiteral("Text Position on the Label"));
    addValue(text, 0, 0, QStringLiteral("TextTopS"), QStringLiteral("Top Margin"));
    addValue(text, 1, 0, QStringLiteral("TextLeftS"), QStringLiteral("Left Margin"));
    QGridLayout *image = groupGrid(page, column, QStringLiteral("Sleeve Image"));
    m_printImage = new QCheckBox(QStringLiteral("Print Sleeve Image"), page);
    m_printImage->setObjectName(QStringLiteral("CbPrintSleeveImage"));
    // Runs only on user clicks, since showValues blocks this box's signals; the Adjust Image
    // button follows the box here and again in showValues.
    connect(m_printImage, &QCheckBox::toggled, this, [this](bool on) {
        m_values.PrintSleeveImage = on;
        m_adjustImage->setEnabled(on);
        changed();
    });
    m_adjustImage = new QPushButton(QStringLiteral("Adjust Image"), page);
    m_adjustImage->setObjectName(QStringLiteral("BtAdjustImage"));
    // Closes any open adjustment, then leaves the picture adjustment to whoever listens.
    connect(m_adjustImage, &QPushButton::clicked, this, [this] {
        closeAdjustment();
        Q_EMIT adjustImageRequested();
    });
    image->addWidget(m_printImage, 0, 0);
    image->addWidget(m_adjustImage, 0, 1);
    column->addStretch(1);
    return page;
}

QWidget *SleeveSettingsPanel::detailPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TsDetailLines"));
    auto *column = new QVBoxLayout(page);
    for (int line = 1; line <= 2; ++line) {
        QGridLayout *grid = groupGrid(page, column, QStringLiteral("Detail Line %1").arg(line),
                                      QStringLiteral("GbDetail%1").arg(line));
        for (int which = 0; which < 2; ++which) {
            const int index = (line - 1) * 2 + which;
            auto *combo = new QComboBox(page);
            // Names run CbDet1A, CbDet1B, CbDet2A, CbDet2B.
            combo->setObjectName(QStringLiteral("CbDet%1%2").arg(line).arg(which == 0 ? 'A' : 'B'));
            combo->addItems(detailItemNames());
            // activated comes only from the user, so filling the combos never writes back; the
            // item's index itself is stored as the detail value.
            connect(combo, &QComboBox::activated, this, [this, line, which](int item) {
                int &field = line == 1 ? (which == 0 ? m_values.Det1A : m_values.Det1B)
                                       : (which == 0 ? m_values.Det2A : m_values.Det2B);
                field = item;
                changed();
            });
            m_items.at(size_t(index)) = combo;
            grid->addWidget(new QLabel(which == 0 ? QStringLiteral("First Item") : QStringLiteral("Second Item"), page),
                            which, 0);
            grid->addWidget(combo, which, 1);
        }
        auto *swap = new QPushButton(QStringLiteral("Swap Items"), page);
        swap->setObjectName(QStringLiteral("BtSwap%1").arg(line));
        connect(swap, &QPushButton::clicked, this, [this, line] { swapItems(line); });
        auto *clear = new QPushButton(QStringLiteral("Clear Detail %1").arg(line), page);
        clear->setObjectName(QStringLiteral("BtClearDetail%1").arg(line));
        connect(clear, &QPushButton::clicked, this, [this, line] { clearDetail(line); });
        grid->addWidget(swap, 2, 0);
        grid->addWidget(clear, 2, 1, Qt::AlignLeft);
    }
    QGridLayout *options = groupGrid(page, column, QStringLiteral("Print Options"));
    // Each check box writes its bool member of m_values through the member pointer; toggled also
    // fires on setChecked, which is why showValues blocks these boxes.
    auto check = [this, page](const QString &text, const QString &name, bool SleeveLabelSetting::*field) {
        auto *box = new QCheckBox(text, page);
        box->setObjectName(name);
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            m_values.*field = on;
            changed();
        });
        return box;
    };
    m_printDetail1 = check(QStringLiteral("Print Detail 1"), QStringLiteral("CbPrintDetail1"),
                           &SleeveLabelSetting::PrintDetail1);
    m_printDetail2 = check(QStringLiteral("Print Detail 2"), QStringLiteral("CbPrintDetail2"),
                           &SleeveLabelSetting::PrintDetail2);
    m_descriptions1 = check(QStringLiteral("Descriptions"), QStringLiteral("CbDescriptions1"),
                            &SleeveLabelSetting::PrintDescription1);
    m_descriptions2 = check(QStringLiteral("Descriptions"), QStringLiteral("CbDescriptions2"),
                            &SleeveLabelSetting::PrintDescription2);
    for (QCheckBox *b : {m_descriptions1, m_descriptions2})
        b->setToolTip(QStringLiteral("Print an abbreviated description in front of detail item"));
    options->addWidget(m_printDetail1, 0, 0);
    options->addWidget(m_descriptions1, 0, 1);
    options->addWidget(m_printDetail2, 1, 0);
    options->addWidget(m_descriptions2, 1, 1);
    auto *modify = new QPushButton(QStringLiteral("Modify Detail Items Descriptions"), page);
    modify->setObjectName(QStringLiteral("BtModifyDescriptions"));
    connect(modify, &QPushButton::clicked, this, [this] {
        closeAdjustment();
        Q_EMIT descriptionsRequested();
    });
    options->addWidget(modify, 2, 0, 1, 2);
    column->addStretch(1);
    return page;
}

QWidget *SleeveSettingsPanel::fontsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TsFonts"));
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("Font - click down arrow for list"), page));
    m_font = new QComboBox(page);
    m_font->setObjectName(QStringLiteral("CbSleeveFont"));
    // Both the combo index and the family name are stored; showValues finds the entry again by
    // name, not by index.
    m_font->addItems(labelFontFamilies());
    connect(m_font, &QComboBox::activated, this, [this](int index) {
        m_values.SleeveFont = index;
        m_values.SleeveFontName = m_font->itemText(index);
        changed();
    });
    column->addWidget(m_font);

    auto *linesBox = new QGroupBox(QStringLiteral("Lines"), page);
    auto *grid = new QGridLayout(linesBox);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("Color"), linesBox), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Size"), linesBox), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Style"), linesBox), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Line Height"), linesBox), 0, 4, 1, 2);
    // Row k + 1 edits m_values.lines[k]: caption, colour swatch, size 6 to 20, style and its line
    // height value label.
    for (int k = 0; k < 5; ++k) {
        const int row = k + 1;
        grid->addWidget(new QLabel(lineCaptions().at(k), linesBox), row, 0);
        auto *color = new LinkLabel(QString(), linesBox);
        color->setObjectName(QStringLiteral("LbColor%1").arg(k + 1));
        // A fixed-size swatch whose background showColor paints with the line's colour; a click
        // opens the colour dialog for that line.
        color->setFixedSize(28, 18);
        color->setToolTip(QStringLiteral("Click to change"));
        connect(color, &LinkLabel::clicked, this, [this, k] { chooseLineColor(k); });
        m_colors.at(size_t(k)) = color;
        grid->addWidget(color, row, 1);
        auto *size = new QSpinBox(linesBox);
        size->setObjectName(QStringLiteral("EdSize%1").arg(k + 1));
        size->setRange(6, 20);
        // valueChanged also fires on setValue during showValues, so the m_filling check keeps a
        // fill from rewriting m_values.
        connect(size, &QSpinBox::valueChanged, this, [this, k](int v) {
            if (m_filling)
                return;
            m_values.lines.at(size_t(k)).size = v;
            changed();
        });
        m_sizes.at(size_t(k)) = size;
        grid->addWidget(size, row, 2);
        auto *style = new QComboBox(linesBox);
        style->setObjectName(QStringLiteral("CbStyle%1").arg(k + 1));
        style->addItems(styleNames());
        // activated is user-only, so no fill guard is needed here.
        connect(style, &QComboBox::activated, this, [this, k](int v) {
            m_values.lines.at(size_t(k)).style = v;
            changed();
        });
        m_styles.at(size_t(k)) = style;
        grid->addWidget(style, row, 3);
        // Keys Line1Height to Line5Height; with an empty caption in column 4, the value label sits
        // in column 5 of the row.
        addValue(grid, row, 4, QStringLiteral("Line%1Height").arg(k + 1), QString());
    }
    grid->addWidget(noteLabel(QStringLiteral("Increase for large font"), linesBox), 6, 4, 1, 2);
    column->addWidget(linesBox);

    auto *allBox = new QGroupBox(QStringLiteral("Change All Lines"), page);
    allBox->setObjectName(QStringLiteral("GbChangeAll"));
    auto *all = new QGridLayout(allBox);
    // These links apply the value beside them only when clicked, not when that box changes.
    auto applyLink = [allBox](const QString &name, const QString &text) {
        auto *l = new LinkLabel(text, allBox);
        l->setObjectName(name);
        l->setProperty("labelLink", true);
        return l;
    };
    all->addWidget(new QLabel(QStringLiteral("Colors"), allBox), 0, 0);
    LinkLabel *colors = applyLink(QStringLiteral("LbAllColors"), QStringLiteral("Click to change"));
    connect(colors, &LinkLabel::clicked, this, &SleeveSettingsPanel::chooseAllColors);
    all->addWidget(colors, 0, 2);
    all->addWidget(new QLabel(QStringLiteral("Sizes"), allBox), 1, 0);
    m_allSizes = new QSpinBox(allBox);
    m_allSizes->setObjectName(QStringLiteral("EdAllSizes"));
    m_allSizes->setRange(6, 20);
    m_allSizes->setValue(10);
    all->addWidget(m_allSizes, 1, 1);
    LinkLabel *sizes = applyLink(QStringLiteral("LbAllSizes"), QStringLiteral("Click to apply"));
    // The size box value is read at the moment of the click.
    connect(sizes, &LinkLabel::clicked, this, [this] { applySizeToAll(m_allSizes->value()); });
    all->addWidget(sizes, 1, 2);
    all->addWidget(new QLabel(QStringLiteral("Styles"), allBox), 2, 0);
    m_allStyles = new QComboBox(allBox);
    m_allStyles->setObjectName(QStringLiteral("CbAllStyles"));
    m_allStyles->addItems(styleNames());
    all->addWidget(m_allStyles, 2, 1);
    LinkLabel *styles = applyLink(QStringLiteral("LbAllStyles"), QStringLiteral("Click to apply"));
    connect(styles, &LinkLabel::clicked, this, [this] { applyStyleToAll(m_allStyles->currentIndex()); });
    all->addWidget(styles, 2, 2);
    all->addWidget(new QLabel(QStringLiteral("Line Heights"), allBox), 3, 0);
    m_allHeights = new QDoubleSpinBox(allBox);
    m_allHeights->setObjectName(QStringLiteral("EdAllHeights"));
    m_allHeights->setDecimals(4);
    // Same range as the Line Height rule, so applied heights stay within what the adjustment panel
    // allows.
    m_allHeights->setRange(0.1667, 0.3);
    m_allHeights->setSingleStep(0.01);
    m_allHeights->setValue(0.1667);
    all->addWidget(m_allHeights, 3, 1);
    LinkLabel *heights = applyLink(QStringLiteral("LbAllHeights"), QStringLiteral("Click to apply"));
    connect(heights, &LinkLabel::clicked, this, [this] { applyHeightToAll(m_allHeights->value()); });
    all->addWidget(heights, 3, 2);
    column->addWidget(allBox);
    column->addStretch(1);
    return page;
}

void SleeveSettingsPanel::setValues(const SleeveLabelSetting &values)
{
    // Replacing the whole setting and refilling the controls emits nothing, since the fill runs
    // with m_filling set.
    m_values = values;
    showValues();
}

void SleeveSettingsPanel::showValues()
{
    // m_filling silences changed() and the size spin handlers; the blockers stop the check boxes'
    // toggled handlers, which would otherwise write m_values during the fill.
    m_filling = true;
    const QSignalBlocker b1(m_printImage), b2(m_printDetail1), b3(m_printDetail2), b4(m_descriptions1),
        b5(m_descriptions2);
    showNameAndPaper(m_values.name, m_values.layout.PaperSize);
    showNumbers();
    m_printImage->setChecked(m_values.PrintSleeveImage);
    m_adjustImage->setEnabled(m_values.PrintSleeveImage);
    // Stored items are clamped into the combo's range, so an index beyond kDetailItemCount - 1
    // shows the last item without changing m_values.
    const std::array<int, 4> items = {m_values.Det1A, m_values.Det1B, m_values.Det2A, m_values.Det2B};
    for (size_t i = 0; i < items.size(); ++i)
        m_items.at(i)->setCurrentIndex(qBound(0, items.at(i), kDetailItemCount - 1));
    m_printDetail1->setChecked(m_values.PrintDetail1);
    m_printDetail2->setChecked(m_values.PrintDetail2);
    m_descriptions1->setChecked(m_values.PrintDescription1);
    m_descriptions2->setChecked(m_values.PrintDescription2);
    // The family is matched ignoring case; if neither it nor the default family is listed, index
    // -1 leaves the combo with no selection.
    int named = m_font->findText(m_values.fontFamily(), Qt::MatchFixedString);
    if (named < 0)
        named = m_font->findText(defaultLabelFontFamily(), Qt::MatchFixedString);
    m_font->setCurrentIndex(named);
    for (int k = 0; k < 5; ++k) {
        const SleeveTextLine &line = m_values.lines.at(size_t(k));
        // The spin box range clamps sizes outside 6 to 20 on screen only; styles are clamped to 0
        // to 3 the same way.
        m_sizes.at(size_t(k))->setValue(line.size);
        m_styles.at(size_t(k))->setCurrentIndex(qBound(0, line.style, 3));
        showColor(k);
    }
    // Cleared last, so edits made after the fill report again.
    m_filling = false;
}

void SleeveSettingsPanel::showColor(int line)
{
    // The stored colour is converted to a QColor and its #rrggbb name becomes the swatch
    // background.
    const QColor c = windowsColorToQColor(m_values.lines.at(size_t(line)).color);
    m_colors.at(size_t(line))->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid #606060;").arg(c.name()));
}

double SleeveSettingsPanel::number(const QString &key) const
{
    // Keys are matched exactly and case-sensitively; an unknown key reads as 0.
    const LabelLayout &l = m_values.layout;
    if (key == QLatin1String("LabelWidth")) return l.LabelWidth;
    if (key == QLatin1String("LabelHeight")) return l.LabelHeight;
    if (key == QLatin1String("Columns")) return l.Columns;
    if (key == QLatin1String("Rows")) return l.Rows;
    if (key == QLatin1String("PaperTop")) return l.PaperTop;
    if (key == QLatin1String("PaperLeft")) return l.PaperLeft;
    if (key == QLatin1String("BetweenRows")) return l.BetweenRows;
    if (key == QLatin1String("BetweenCols")) return l.BetweenCols;
    if (key == QLatin1String("TextTopS")) return m_values.TextTopS;
    if (key == QLatin1String("TextLeftS")) return m_values.TextLeftS;
    if (key.startsWith(QLatin1String("Line")) && key.endsWith(QLatin1String("Height")))
        return m_values.lines.at(size_t(qBound(1, key.mid(4, 1).toInt(), 5) - 1)).height;
    return 0;
}

void SleeveSettingsPanel::setNumber(const QString &key, double value)
{
    LabelLayout &l = m_values.layout;
    // Columns and Rows are rounded to whole numbers, so 3.6 becomes 4; an unknown key changes
    // nothing.
    if (key == QLatin1String("LabelWidth")) l.LabelWidth = value;
    else if (key == QLatin1String("LabelHeight")) l.LabelHeight = value;
    else if (key == QLatin1String("Columns")) l.Columns = int(std::lround(value));
    else if (key == QLatin1String("Rows")) l.Rows = int(std::lround(value));
    else if (key == QLatin1String("PaperTop")) l.PaperTop = value;
    else if (key == QLatin1String("PaperLeft")) l.PaperLeft = value;
    else if (key == QLatin1String("BetweenRows")) l.BetweenRows = value;
    else if (key == QLatin1String("BetweenCols")) l.BetweenCols = value;
    else if (key == QLatin1String("TextTopS")) m_values.TextTopS = value;
    else if (key == QLatin1String("TextLeftS")) m_values.TextLeftS = value;
    else if (key.startsWith(QLatin1String("Line")) && key.endsWith(QLatin1String("Height")))
        m_values.lines.at(size_t(qBound(1, key.mid(4, 1).toInt(), 5) - 1)).height = value;
}

void SleeveSettingsPanel::changed()
{
    // Every edit in this file reports through here; during a fill it stays silent.
    if (!m_filling)
        Q_EMIT edited();
}

void SleeveSettingsPanel::swapItems(int line)
{
    int &a = line == 1 ? m_values.Det1A : m_values.Det2A;
    int &b = line == 1 ? m_values.Det1B : m_values.Det2B;
    std::swap(a, b);
    // showValues refreshes the combos first; changed() then emits, because the fill has ended.
    showValues();
    changed();
}

void SleeveSettingsPanel::clearDetail(int line)
{
    if (line == 1) {
        m_values.Det1A = m_values.Det1B = 0;
    } else {
        m_values.Det2A = m_values.Det2B = 0;
        m_values.PrintDetail2 = false;
    }
    showValues();
    changed();
}

void SleeveSettingsPanel::setLineColor(int line, quint32 windowsColor)
{
    m_values.lines.at(size_t(qBound(0, line, 4))).color = windowsColor;
    showColor(qBound(0, line, 4));
    changed();
}

void SleeveSettingsPanel::chooseLineColor(int line)
{
    // The adjustment panel is closed before the modal dialog opens.
    closeAdjustment();
    const QColor chosen = QColorDialog::getColor(windowsColorToQColor(m_values.lines.at(size_t(line)).color), window(),
                                                 lineCaptions().at(line));
    // A cancelled dialog gives an invalid colour and changes nothing.
    if (chosen.isValid())
        setLineColor(line, qColorToWindowsColor(chosen));
}

void SleeveSettingsPanel::chooseAllColors()
{
    closeAdjustment();
    // The dialog starts from the artist line's colour; the chosen colour then goes to every line.
    const QColor chosen =
        QColorDialog::getColor(windowsColorToQColor(m_values.lines[0].color), window(), QStringLiteral("Colors"));
    if (!chosen.isValid())
        return;
    for (SleeveTextLine &line : m_values.lines)
        line.color = qColorToWindowsColor(chosen);
    // A full showValues repaints every swatch at once.
    showValues();
    changed();
}

void SleeveSettingsPanel::applySizeToAll(int size)
{
    for (SleeveTextLine &line : m_values.lines)
        line.size = qBound(6, size, 20);
    showValues();
    changed();
}

void SleeveSettingsPanel::applyStyleToAll(int style)
{
    for (SleeveTextLine &line : m_values.lines)
        line.style = qBound(0, style, 3);
    showValues();
    changed();
}

void SleeveSettingsPanel::applyHeightToAll(double height)
{
    for (SleeveTextLine &line : m_values.lines)
        line.height = qBound(0.1667, height, 0.3);
    showValues();
    changed();
}
