/*
 * Edits one StripFont: an embedded, non-native Qt font chooser holds family, style and size, and a
 * tool button with a swatch holds the colour, kept separately as a Windows colour value.
 * setStripFont loads both parts, stripFont reads them back, and apply emits applied with that
 * reading. OK applies before closing; Cancel only rejects.
 */
#include "strips/ui/StripFontDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Red goes in the low byte, green in the next, blue in the third, so QColor(255, 128, 0) gives
// 0x000080FF.
quint32 windowsColor(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace

StripFontDialog::StripFontDialog(const StripFont &font, const QString &title, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StripFontDialog"));
    setWindowTitle(title);

    // The font chooser is the platform's own font dialog, embedded as a
    // widget without its buttons, so the choice offers Apply as well.
    m_fonts = new QFontDialog(this);
    m_fonts->setObjectName(QStringLiteral("FontChooser"));
    // Qt::Widget turns the dialog into a child widget laid out inside this one instead of a window
    // of its own.
    m_fonts->setWindowFlags(Qt::Widget);
    // A native dialog cannot be embedded, so the Qt one is forced; NoButtons hides its own buttons
    // in favour of this dialog's OK, Apply and Cancel.
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::ScalableFonts | QFontDialog::DontUseNativeDialog);
    m_fonts->setSizeGripEnabled(false);

    auto *colorLabel = new QLabel(QStringLiteral("Color:"), this);
    m_color = new QToolButton(this);
    m_color->setObjectName(QStringLiteral("BtFontColor"));
    m_color->setToolTip(QStringLiteral("Choose the colour of the text"));
    m_color->setIconSize(QSize(40, 14));
    m_color->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_color->setText(QStringLiteral("Change..."));
    connect(m_color, &QToolButton::clicked, this, &StripFontDialog::chooseColor);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel,
                                         this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtOK"));
    buttons->button(QDialogButtonBox::Apply)->setObjectName(QStringLiteral("BtApply"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtCancel"));
    // Routed to the override so OK emits applied before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &StripFontDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &StripFontDialog::apply);

    auto *colorRow = new QHBoxLayout;
    colorRow->setContentsMargins(11, 0, 11, 0);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_color);
    colorRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts, 1);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);

    // Runs last, after m_fonts and m_color exist.
    setStripFont(font);
}

StripFont StripFontDialog::stripFont() const
{
    const QFont f = m_fonts->currentFont();
    StripFont s;
    // A family the system only stands in for (Arial without Arial
    // installed) keeps its name as long as the stand-in stays chosen.
    s.name = f.family() == m_shownFamily ? m_givenName : f.family();
    // A positive whole point size is taken as is; otherwise the fractional size is rounded.
    s.size = f.pointSize() > 0 ? f.pointSize() : qRound(f.pointSizeF());
    s.bold = f.bold();
    s.italic = f.italic();
    s.underline = f.underline();
    s.strikeOut = f.strikeOut();
    // The colour comes from the swatch button, never from the font chooser.
    s.color = m_colorValue;
    return s;
}

void StripFontDialog::setStripFont(const StripFont &font)
{
    QFont f = font.toFont();
    m_givenName = font.name;
    // QFontInfo names the family actually matched, which differs from the setting's name when that
    // font is not installed; both are kept so stripFont can map the match back.
    m_shownFamily = QFontInfo(f).family();
    // The chooser is given the matched family so its list can select an entry that exists.
    f.setFamily(m_shownFamily);
    m_fonts->setCurrentFont(f);
    setColor(font.color);
}

void StripFontDialog::setColor(quint32 value)
{
    // Only the low 24 bits are kept: 0x01FF0000 becomes 0x00FF0000.
    m_colorValue = value & 0xFFFFFF;
    showColor();
}

void StripFontDialog::showColor()
{
    StripFont f;
    f.color = m_colorValue;
    QPixmap swatch(40, 14);
    // The swatch is filled through StripFont::toColor so it decodes the stored value the same way
    // printing does, then framed in grey.
    swatch.fill(f.toColor());
    QPainter p(&swatch);
    p.setPen(Qt::gray);
    p.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
    m_color->setIcon(QIcon(swatch));
}

void StripFontDialog::chooseColor()
{
    StripFont f;
    f.color = m_colorValue;
    const QColor chosen = QColorDialog::getColor(f.toColor(), this, QStringLiteral("Color"));
    // An invalid colour means the colour dialog was cancelled; the value stays as it was.
    if (chosen.isValid())
        setColor(windowsColor(chosen));
}

void StripFontDialog::apply()
{
    Q_EMIT applied(stripFont());
}

void StripFontDialog::accept()
{
    // Emitting before QDialog::accept hands the font over while the dialog still exists.
    apply();
    QDialog::accept();
}
