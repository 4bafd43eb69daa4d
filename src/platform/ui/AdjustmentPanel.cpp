/*
 * Builds a floating frame around one spin edit and reports every value change at once through
 * valueApplied, with the value and its "0.###" text. setup() fixes the kind, clamps the range and
 * records the opening value. showBeside() positions and shows the panel. accept, cancel, Enter,
 * Escape and dismiss (when visible) all end in finish(), which hides the panel and emits closed.
 * m_settingUp silences spinChanged while setup or cancel sets the value themselves. While the
 * panel is visible, an application-wide event filter dismisses it on activity in the areas given
 * to closeOnActivityIn.
 */
#include "platform/ui/AdjustmentPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Largest length for every kind except Count; setup clamps the caller's maximum to it.
constexpr double kLengthMaximum = 14.5;
// Largest whole number a Count value may reach.
constexpr double kCountMaximum = 35;
// Step sizes for the three increment buttons, indexed by their button-group ids 0 to 2.
constexpr double kIncrements[] = {0.01, 0.05, 0.10};

// The spin edit shows its value the way the host's label does ("0.###")
// and reads a point whatever the locale.
class AdjustmentSpinBox : public QDoubleSpinBox
{
public:
    // The C locale makes the decimal separator '.', whatever the system locale is.
    explicit AdjustmentSpinBox(QWidget *parent) : QDoubleSpinBox(parent) { setLocale(QLocale::c()); }

    // Uses the panel's own format, so 2.5 shows as "2.5", not "2.500".
    QString textFromValue(double value) const override { return AdjustmentPanel::formatValue(value); }
    // Parses text with a point; unparsable text keeps the current value rather than turning into
    // zero.
    double valueFromText(const QString &text) const override
    {
        bool ok = false;
        const double v = QLocale::c().toDouble(text.trimmed(), &ok);
        return ok ? v : value();
    }
    // Accepts only non-negative numbers up to the maximum, with no more decimals than are set.
    // Empty text or a lone point is Intermediate, so typing can go on. With 3 decimals and a range
    // of 0 to 14.5, "1.2345" is Invalid (four places), "15" is Invalid and "-1" is Invalid. For
    // Count (0 decimals) any point is Invalid. A value under a positive minimum is Intermediate,
    // so more digits can still be typed.
    QValidator::State validate(QString &text, int &) const override
    {
        const QString t = text.trimmed();
        if (t.isEmpty() || t == QLatin1String("."))
            return QValidator::Intermediate;
        bool ok = false;
        const double v = QLocale::c().toDouble(t, &ok);
        if (!ok)
            return QValidator::Invalid;
        const qsizetype dot = t.indexOf(QLatin1Char('.'));
        if (dot >= 0 && (decimals() == 0 || t.size() - dot - 1 > decimals()))
            return QValidator::Invalid;
        if (v > maximum() || v < 0)
            return QValidator::Invalid;
        return v < minimum() ? QValidator::Intermediate : QValidator::Acceptable;
    }
};

// Makes a rich-text label whose link clicks raise linkActivated, which the constructor connects to
// the panel's actions; the pointing cursor makes it look clickable.
QLabel *actionLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// A disabled caption is grey text with no anchor, so clicking it activates nothing. An enabled
// caption is a link to "#", and the connected slots ignore that target. The caption is
// HTML-escaped before it goes into the markup.
QString linkText(const QString &caption, bool enabled = true)
{
    if (!enabled)
        return QStringLiteral("<span style=\"color:#8a8a8a;\">%1</span>").arg(caption.toHtmlEscaped());
    return QStringLiteral("<a href=\"#\" style=\"color:#003c8f;\">%1</a>").arg(caption.toHtmlEscaped());
}

} // namespace

AdjustmentPanel::AdjustmentPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("AdjPanel"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("LbAdjHeading"));
    m_heading->setWordWrap(true);
    m_heading->setAlignment(Qt::AlignCenter);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);

    m_spin = new AdjustmentSpinBox(this);
    m_spin->setObjectName(QStringLiteral("EdAdjValue"));
    m_spin->setAccelerated(true);
    // With tracking on, each accepted keystroke changes the value, so a typed value reaches
    // valueApplied at once and not only when editing ends.
    m_spin->setKeyboardTracking(true);
    m_spin->setMinimumWidth(90);

    m_incrementBox = new QGroupBox(QStringLiteral(" Move By Increments "), this);
    m_incrementBox->setObjectName(QStringLiteral("RgAdjIncrements"));
    // Button ids 0 to 2 double as indexes into kIncrements through setIncrementIndex.
    m_increments = new QButtonGroup(this);
    auto *incLayout = new QHBoxLayout(m_incrementBox);
    incLayout->setContentsMargins(6, 2, 6, 4);
    const char *captions[] = {".01", ".05", ".10"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(QLatin1String(captions[i]), m_incrementBox);
        b->setObjectName(QStringLiteral("RbAdjIncrement%1").arg(i));
        m_increments->addButton(b, i);
        incLayout->addWidget(b);
    }
    // The .01 button starts checked, matching the step that setup installs.
    m_increments->button(0)->setChecked(true);

    m_minus = actionLabel(QStringLiteral("LbAdjMinus"), this);
    m_plus = actionLabel(QStringLiteral("LbAdjPlus"), this);
    m_cancel = actionLabel(QStringLiteral("LbAdjCancel"), this);
    m_cancel->setText(linkText(QStringLiteral("Cancel")));
    m_close = actionLabel(QStringLiteral("LbAdjClose"), this);
    m_close->setText(linkText(QStringLiteral("Close Adjustment Panel")));

    auto *layout = new QVBoxLayout(this);
    // The panel floats outside any layout: it takes the size its contents
    // need whenever they change (a caption, the font), so no caption is
    // ever cut off at its edge.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addWidget(m_heading);
    auto *spinRow = new QHBoxLayout;
    spinRow->addStretch();
    spinRow->addWidget(m_spin);
    spinRow->addStretch();
    layout->addLayout(spinRow);
    layout->addWidget(m_incrementBox);
    auto *actions = new QHBoxLayout;
    actions->addWidget(m_minus);
    actions->addStretch();
    actions->addWidget(m_plus);
    layout->addLayout(actions);
    auto *closing = new QHBoxLayout;
    closing->addWidget(m_cancel);
    closing->addStretch();
    closing->addWidget(m_close);
    layout->addLayout(closing);

    connect(m_spin, &QDoubleSpinBox::valueChanged, this, &AdjustmentPanel::spinChanged);
    connect(m_increments, &QButtonGroup::idClicked, this, &AdjustmentPanel::setIncrementIndex);
    connect(m_minus, &QLabel::linkActivated, this, &AdjustmentPanel::stepDown);
    connect(m_plus, &QLabel::linkActivated, this, &AdjustmentPanel::stepUp);
    connect(m_cancel, &QLabel::linkActivated, this, &AdjustmentPanel::cancel);
    connect(m_close, &QLabel::linkActivated, this, &AdjustmentPanel::accept);

    // A neutral setup gives the widgets valid captions and a range before the host's first real
    // setup; m_settingUp keeps it from emitting valueApplied.
    setup(Kind::Vertical, QString(), 0);
    // Stays hidden until showBeside.
    hide();
}

// Rounds to three places, then trims trailing zeros and a bare trailing point: 2.5 gives "2.500"
// and then "2.5", and 3 gives "3.000", then "3.", then "3". A small negative that rounds to zero,
// such as -0.0004, prints "-0.000", is trimmed to "-0" and then becomes "0".
QString AdjustmentPanel::formatValue(double value)
{
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

double AdjustmentPanel::defaultMaximum(Kind kind)
{
    return kind == Kind::Count ? kCountMaximum : kLengthMaximum;
}

QString AdjustmentPanel::minusTextOf(Kind kind)
{
    switch (kind) {
    case Kind::Vertical:
        return QStringLiteral("Move Up");
    case Kind::Horizontal:
        return QStringLiteral("Move Left");
    case Kind::Width:
        return QStringLiteral("Narrower");
    case Kind::Height:
        return QStringLiteral("Shorter");
    case Kind::Count:
        return QStringLiteral("Less");
    }
    return QString();
}

QString AdjustmentPanel::plusTextOf(Kind kind)
{
    switch (kind) {
    case Kind::Vertical:
        return QStringLiteral("Move Down");
    case Kind::Horizontal:
        return QStringLiteral("Move Right");
    case Kind::Width:
        return QStringLiteral("Wider");
    case Kind::Height:
        return QStringLiteral("Taller");
    case Kind::Count:
        return QStringLiteral("More");
    }
    return QString();
}

void AdjustmentPanel::setup(Kind kind, const QString &heading, double value)
{
    setup(kind, heading, value, 0, defaultMaximum(kind));
}

// Runs with m_settingUp raised, so setting the range and the value emits no valueApplied; the flag
// drops only at the end.
void AdjustmentPanel::setup(Kind kind, const QString &heading, double value, double minimum, double maximum,
                            const QString &openingText)
{
    m_settingUp = true;
    m_kind = kind;
    const bool count = kind == Kind::Count;
    // The panel never goes below 0 nor above the kind's own maximum.
    minimum = std::max(0.0, minimum);
    // Keeps the range inside 0 to the kind's maximum and never inverted. A length with minimum 3
    // and maximum 50 gets 3 to 14.5. A length with minimum 3 and maximum 1 gets 3 to 3.
    maximum = std::clamp(maximum, minimum, defaultMaximum(kind));

    m_heading->setText(heading);
    // Counts show no decimals; lengths show three, matching formatValue's precision.
    m_spin->setDecimals(count ? 0 : 3);
    m_spin->setRange(minimum, maximum);
    // The opening value is kept as it came, even outside the range, so
    // Cancel gives back exactly what the caller had.
    m_openingValue = count ? std::round(value) : value;
    // The spin box clamps what it shows into the range, while m_openingValue keeps the caller's
    // value.
    m_spin->setValue(m_openingValue);
    // An empty openingText falls back to the panel's own formatting of the opening value.
    m_openingText = openingText.isEmpty() ? formatValue(m_openingValue) : openingText;

    // Each setup restarts at the .01 step; for Count, setIncrementIndex sets a step of 1 instead.
    m_increments->button(0)->setChecked(true);
    setIncrementIndex(0);
    // Counts change only by typing or with the spin arrows: the increment choice and both action
    // labels are disabled.
    m_incrementBox->setEnabled(!count);

    // Clearing the custom captions makes minusText() and plusText() report the kind's own captions
    // again.
    m_minusText.clear();
    m_plusText.clear();
    m_minus->setText(linkText(minusTextOf(kind), !count));
    m_plus->setText(linkText(plusTextOf(kind), !count));
    m_minus->setEnabled(!count);
    m_plus->setEnabled(!count);

    // Resizes to the new captions; the fixed-size layout constraint gives the frame its contents'
    // size.
    adjustSize();
    m_settingUp = false;
}

void AdjustmentPanel::showBeside(QWidget *anchor)
{
    // Polishing and activating the layout first gives width() and height() their real values
    // before the position is computed.
    ensurePolished();
    layout()->activate();
    adjustSize();
    if (anchor && parentWidget()) {
        QWidget *host = parentWidget();
        // Starts 6 pixels to the right of the anchor's top-right corner, in the parent's
        // coordinates.
        QPoint pos = anchor->mapTo(host, QPoint(anchor->width() + 6, 0));
        // If the panel would cross the parent's right edge, it goes 6 pixels left of the anchor
        // instead, never past the left edge. Example: parent 800 wide, panel 200 wide, anchor
        // spanning x 650 to 720. x 726 would overflow, so x becomes 650 - 200 - 6 = 444.
        if (pos.x() + width() > host->width())
            pos.setX(std::max(0, anchor->mapTo(host, QPoint(0, 0)).x() - width() - 6));
        // Likewise moved up so it ends at the parent's bottom, but never above its top.
        if (pos.y() + height() > host->height())
            pos.setY(std::max(0, host->height() - height()));
        move(pos);
    }
    show();
    raise();
    // Focus plus selected text let the user type over the value at once.
    m_spin->setFocus(Qt::OtherFocusReason);
    m_spin->selectAll();
}

void AdjustmentPanel::closeOnActivityIn(QWidget *area, bool onHover)
{
    // Null areas are ignored, and nothing in the panel clears this list, so every call adds
    // another entry. Each entry holds a QPointer, so an area destroyed later turns null and is
    // skipped.
    if (area)
        m_watched.append({area, onHover});
}

double AdjustmentPanel::value() const
{
    return m_spin->value();
}

QString AdjustmentPanel::valueText() const
{
    return formatValue(m_spin->value());
}

double AdjustmentPanel::minimum() const
{
    return m_spin->minimum();
}

double AdjustmentPanel::maximum() const
{
    return m_spin->maximum();
}

double AdjustmentPanel::increment() const
{
    return m_spin->singleStep();
}

QString AdjustmentPanel::minusText() const
{
    // An empty custom caption means the kind's own caption.
    return m_minusText.isEmpty() ? minusTextOf(m_kind) : m_minusText;
}

QString AdjustmentPanel::plusText() const
{
    return m_plusText.isEmpty() ? plusTextOf(m_kind) : m_plusText;
}

void AdjustmentPanel::setActionTexts(const QString &minus, const QString &plus)
{
    m_minusText = minus;
    m_plusText = plus;
    // For Count the labels stay grey and inactive, even with new captions.
    const bool on = m_kind != Kind::Count;
    m_minus->setText(linkText(minusText(), on));
    m_plus->setText(linkText(plusText(), on));
    adjustSize();
}

bool AdjustmentPanel::actionsEnabled() const
{
    // The minus label's enabled state stands for both labels, since setup always sets them
    // together.
    return m_minus->isEnabled();
}

void AdjustmentPanel::setColor(const QColor &color)
{
    // Takes effect because the constructor turned on auto-fill, so the frame paints its Window
    // colour.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

QColor AdjustmentPanel::color() const
{
    return palette().color(QPalette::Window);
}

void AdjustmentPanel::stepDown()
{
    // Works only for kinds other than Count, and clamps to the minimum by hand. The resulting
    // valueChanged reaches valueApplied through spinChanged. Example: value 0.03, minimum 0 and
    // step 0.05 give max(0, -0.02) = 0.
    if (actionsEnabled()) {
        m_spin->setValue(std::max(m_spin->minimum(), m_spin->value() - increment()));
        m_spin->selectAll();
    }
}

void AdjustmentPanel::stepUp()
{
    if (actionsEnabled()) {
        m_spin->setValue(std::min(m_spin->maximum(), m_spin->value() + increment()));
        m_spin->selectAll();
    }
}

void AdjustmentPanel::setIncrementIndex(int index)
{
    // For Count the step stays 1, whatever index comes in.
    if (m_kind == Kind::Count) {
        m_spin->setSingleStep(1);
        return;
    }
    // The index is clamped to 0 to 2, and the matching button is checked when the call comes from
    // code, so the radio buttons stay in step with the spin box's step.
    index = std::clamp(index, 0, 2);
    if (QAbstractButton *b = m_increments->button(index); b && !b->isChecked())
        b->setChecked(true);
    m_spin->setSingleStep(kIncrements[index]);
}

void AdjustmentPanel::accept()
{
    // Commits any text still in the edit before closing, which can emit one last valueApplied.
    m_spin->interpretText();
    finish(CloseReason::Accepted);
}

void AdjustmentPanel::cancel()
{
    // Compared as displayed text: 0.4151 and 0.4149 both show "0.415", so restoring either one
    // reports nothing.
    const bool changed = formatValue(m_spin->value()) != formatValue(m_openingValue);
    // Silenced so the reset does not report the spin box's clamped copy through spinChanged.
    m_settingUp = true;
    m_spin->setValue(m_openingValue);
    m_settingUp = false;
    if (changed)
        Q_EMIT valueApplied(m_openingValue, m_openingText);
    finish(CloseReason::Cancelled);
}

void AdjustmentPanel::dismiss()
{
    // Does nothing while hidden, so repeated calls from the host emit closed only once.
    if (isVisible())
        finish(CloseReason::Dismissed);
}

void AdjustmentPanel::finish(CloseReason reason)
{
    // Hides before emitting, so a slot on closed already finds the panel hidden and the
    // application filter removed by hideEvent.
    hide();
    Q_EMIT closed(reason);
}

void AdjustmentPanel::spinChanged(double value)
{
    // Skipped while setup or cancel set the value themselves.
    if (!m_settingUp)
        Q_EMIT valueApplied(value, formatValue(value));
}

void AdjustmentPanel::keyPressEvent(QKeyEvent *event)
{
    // Enter keeps the value and closes, Escape restores it and closes; other keys get QFrame's
    // default handling.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        cancel();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void AdjustmentPanel::mousePressEvent(QMouseEvent *event)
{
    // A press on the panel stays here: it must not reach the host as a click elsewhere.
    event->accept();
}

// Walks up the object's parent chain. Reaching the panel first means the event happened inside the
// panel and does not count, even if the panel lies within area. Reaching area first means it does
// count.
bool AdjustmentPanel::isInside(QObject *object, const QWidget *area) const
{
    for (QObject *o = object; o; o = o->parent()) {
        if (o == this)
            return false;
        if (o == area)
            return true;
    }
    return false;
}

bool AdjustmentPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only presses, moves and enters are looked at, and only while the panel is visible. A press
    // in any watched area dismisses the panel; a move or enter dismisses it only for an area
    // watched with onHover. The event itself is not consumed.
    if (isVisible() && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::Enter)) {
        for (const Watched &w : std::as_const(m_watched)) {
            if (!w.area || !isInside(watched, w.area))
                continue;
            if (type == QEvent::MouseButtonPress || w.onHover) {
                dismiss();
                break;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

void AdjustmentPanel::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // Installed on the whole application only when there are areas to watch.
    if (!m_watched.isEmpty())
        qApp->installEventFilter(this);
}

void AdjustmentPanel::hideEvent(QHideEvent *event)
{
    // Called on every hide, whether or not the filter was installed.
    qApp->removeEventFilter(this);
    QFrame::hideEvent(event);
}
