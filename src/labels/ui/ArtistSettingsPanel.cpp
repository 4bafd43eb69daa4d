/*
 * Edits an ArtistLabelSetting. The panel builds group boxes of numeric fields through addValue and
 * maps each field key to a member of m_values through number and setNumber. It also shows the font
 * as a clickable description that opens the font dialog. setValues replaces m_values and refreshes
 * every widget through showValues, which keeps m_filling true only while it fills them. A font
 * chosen in the dialog reaches m_values through applyFont, which clamps the values, refreshes the
 * widgets and then emits edited.
 */
#include "labels/ui/ArtistSettingsPanel.h"

#include "platform/ui/LinkLabel.h"
#include "strips/ui/StripFontDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The group box is owned by owner and added to column. The caller gets back only the box's grid to
// place fields in.
QGridLayout *groupGrid(QWidget *owner, QVBoxLayout *column, const QString &title)
{
    auto *box = new QGroupBox(title, owner);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(4);
    column->addWidget(box);
    return grid;
}

} // namespace

ArtistSettingsPanel::ArtistSettingsPanel(QWidget *panelHost, QWidget *parent) : LabelValuePanel(panelHost, parent)
{
    setObjectName(QStringLiteral("PnArtistSettings"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(nameAndPaperBox(QStringLiteral("Setting Name and Paper Size")));
    QGridLayout *details = groupGrid(this, column, QStringLiteral("Label Details"));
    // Each key string must match a key that number and setNumber test. Otherwise the field shows 0
    // and its edits change nothing.
    addValue(details, 0, 0, QStringLiteral("LabelWidth"), QStringLiteral("Width"));
    addValue(details, 0, 2, QStringLiteral("Columns"), QStringLiteral("Columns"));
    addValue(details, 1, 0, QStringLiteral("LabelHeight"), QStringLiteral("Height"));
    addValue(details, 1, 2, QStringLiteral("Rows"), QStringLiteral("Rows"));
    QGridLayout *margins = groupGrid(this, column, QStringLiteral("Margins and Spacing"));
    addValue(margins, 0, 0, QStringLiteral("PaperTop"), QStringLiteral("Top Margin"));
    addValue(margins, 1, 0, QStringLiteral("PaperLeft"), QStringLiteral("Left Margin"));
    addValue(margins, 2, 0, QStringLiteral("BetweenRows"), QStringLiteral("Between Rows"));
    addValue(margins, 3, 0, QStringLiteral("BetweenCols"), QStringLiteral("Between Columns"));
    QGridLayout *text = groupGrid(this, column, QStringLiteral("Label Text"));
    addValue(text, 0, 0, QStringLiteral("TextTopA"), QStringLiteral("Top Margin"));
    addValue(text, 1, 0, QStringLiteral("TextLeftA"), QStringLiteral("Left Margin"));
    QGridLayout *font = groupGrid(this, column, QStringLiteral("Font (Click Description to Change)"));
    m_font = new LinkLabel(QString(), this);
    m_font->setObjectName(QStringLiteral("LbArtistFont"));
    m_font->setToolTip(QStringLiteral("Click to change"));
    m_font->setWordWrap(true);
    connect(m_font, &LinkLabel::clicked, this, &ArtistSettingsPanel::editFont);
    font->addWidget(m_font, 0, 0);
    column->addStretch(1);
    // Fills the widgets from the default-constructed m_values, so the panel never shows empty
    // before setValues is called.
    setValues(m_values);
}

void ArtistSettingsPanel::setValues(const ArtistLabelSetting &values)
{
    m_values = values;
    showValues();
}

void ArtistSettingsPanel::showValues()
{
    m_filling = true;
    showNameAndPaper(m_values.name, m_values.layout.PaperSize);
    showNumbers();
    m_font->setText(m_values.fontDescription());
    // The description is drawn underlined and in the setting's own colour, so it also previews
    // that colour.
    m_font->setStyleSheet(QStringLiteral("color: %1; text-decoration: underline;").arg(m_values.color().name()));
    m_filling = false;
}

double ArtistSettingsPanel::number(const QString &key) const
{
    const LabelLayout &l = m_values.layout;
    if (key == QLatin1String("LabelWidth")) return l.LabelWidth;
    if (key == QLatin1String("LabelHeight")) return l.LabelHeight;
    if (key == QLatin1String("Columns")) return l.Columns;
    if (key == QLatin1String("Rows")) return l.Rows;
    if (key == QLatin1String("PaperTop")) return l.PaperTop;
    if (key == QLatin1String("PaperLeft")) return l.PaperLeft;
    if (key == QLatin1String("BetweenRows")) return l.BetweenRows;
    if (key == QLatin1String("BetweenCols")) return l.BetweenCols;
    if (key == QLatin1String("TextTopA")) return m_values.TextTopA;
    if (key == QLatin1String("TextLeftA")) return m_values.TextLeftA;
    // Any key not listed here reads as 0.
    return 0;
}

void ArtistSettingsPanel::setNumber(const QString &key, double value)
{
    LabelLayout &l = m_values.layout;
    if (key == QLatin1String("LabelWidth")) l.LabelWidth = value;
    else if (key == QLatin1String("LabelHeight")) l.LabelHeight = value;
    else if (key == QLatin1String("Columns")) l.Columns = int(std::lround(value));
    else if (key == QLatin1String("Rows")) l.Rows = int(std::lround(value));
    else if (key == QLatin1String("PaperTop")) l.PaperTop = value;
    else if (key == QLatin1String("PaperLeft")) l.PaperLeft = value;
    else if (key == QLatin1String("BetweenRows")) l.BetweenRows = value;
    else if (key == QLatin1String("BetweenCols")) l.BetweenCols = value;
    else if (key == QLatin1String("TextTopA")) m_values.TextTopA = value;
    else if (key == QLatin1String("TextLeftA")) m_values.TextLeftA = value;
}

void ArtistSettingsPanel::editFont()
{
    closeAdjustment();
    StripFont font;
    font.name = m_values.FontNameA;
    font.size = m_values.FontSizeA;
    font.color = m_values.FontColorA;
    font.bold = m_values.FontBoldA;
    font.italic = m_values.FontItalicA;
    StripFontDialog dialog(font, QStringLiteral("Artist Label Font"), window());
    // Each applied signal takes effect at once, while the modal dialog is still open. The
    // connection ends when the dialog on the stack is destroyed.
    connect(&dialog, &StripFontDialog::applied, this, [this](const StripFont &f) {
        applyFont(f.name, f.size, f.bold, f.italic, f.color);
    });
    dialog.exec();
}

void ArtistSettingsPanel::applyFont(const QString &family, int size, bool bold, bool italic, quint32 windowsColor)
{
    // An empty family falls back to Arial. The size is clamped to 1..200, so 0 becomes 1 and 300
    // becomes 200.
    m_values.FontNameA = family.isEmpty() ? QStringLiteral("Arial") : family;
    m_values.FontSizeA = qBound(1, size, 200);
    m_values.FontBoldA = bold;
    m_values.FontItalicA = italic;
    // Only the low 24 bits of the colour are kept, so 0xFF0000FF is stored as 0x0000FF.
    m_values.FontColorA = windowsColor & 0xFFFFFFu;
    // The widgets are refreshed before edited is emitted, and edited is emitted once for each
    // applied font.
    showValues();
    Q_EMIT edited();
}
