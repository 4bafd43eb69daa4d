/*
 * Sizes and moves a square sleeve picture within one label layout and reports each new place at
 * once. open() saves the layout and the opening place, resets the increment to .01 and shows the
 * panel; moves, size steps, Cancel Changes and Escape each compute a new rectangle through the
 * sleeve image helpers, store it with showPlace and emit changed(). showPlace writes the height
 * into the size box under m_filling, so filling the box never feeds back into setSize.
 */
#include "labels/ui/SleeveImagePanel.h"

#include "platform/Prompter.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SleeveImagePanel::SleeveImagePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PnSleeveImage"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *title = new QLabel(QStringLiteral("Sleeve Image"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    m_size = new QDoubleSpinBox(this);
    m_size->setObjectName(QStringLiteral("EdImageSize"));
    m_size->setDecimals(3);
    m_size->setSingleStep(0.01);
    m_size->findChild<QLineEdit *>()->setReadOnly(true); // the arrows only
    // Only user steps resize; values set while filling are ignored.
    connect(m_size, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!m_filling)
            setSize(v);
    });
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QStringLiteral("Size"), this));
    sizeRow->addWidget(m_size);

    auto *incBox = new QGroupBox(QStringLiteral(" Size/Move By Increments "), this);
    auto *incRow = new QHBoxLayout(incBox);
    m_increments = new QButtonGroup(this);
    int id = 0;
    // The button ids 0, 1 and 2 are what increment() and setIncrementIndex() map to .01, .05 and
    // .10.
    for (const char *text : {".01", ".05", ".10"}) {
        auto *r = new QRadioButton(QLatin1String(text), incBox);
        r->setObjectName(QStringLiteral("RbIncrement%1").arg(id));
        m_increments->addButton(r, id++);
        incRow->addWidget(r);
    }
    m_increments->button(0)->setChecked(true);
    connect(m_increments, &QButtonGroup::idClicked, this, &SleeveImagePanel::setIncrementIndex);

    auto *moveBox = new QGroupBox(QStringLiteral("MOVE"), this);
    auto *moves = new QGridLayout(moveBox);
    // Each button is named "BtImage" plus its text, for example BtImageUp, and moves by the
    // current increment.
    auto moveButton = [this, moveBox](const QString &text, ImageMove m) {
        auto *b = new QPushButton(text, moveBox);
        b->setObjectName(QStringLiteral("BtImage") + text);
        connect(b, &QPushButton::clicked, this, [this, m] { moveImage(m); });
        return b;
    };
    moves->addWidget(moveButton(QStringLiteral("Up"), ImageMove::Up), 0, 1);
    moves->addWidget(moveButton(QStringLiteral("Left"), ImageMove::Left), 1, 0);
    moves->addWidget(moveButton(QStringLiteral("Right"), ImageMove::Right), 1, 2);
    moves->addWidget(moveButton(QStringLiteral("Down"), ImageMove::Down), 2, 1);

    auto *cancel = new QPushButton(QStringLiteral("Cancel Changes"), this);
    cancel->setObjectName(QStringLiteral("BtImageCancel"));
    connect(cancel, &QPushButton::clicked, this, &SleeveImagePanel::cancelChanges);
    auto *close = new QPushButton(QStringLiteral("Close Adjustment Panel"), this);
    close->setObjectName(QStringLiteral("BtImageClose"));
    // Closing only hides the panel; the last emitted place stays as it is.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(sizeRow);
    layout->addWidget(incBox);
    layout->addWidget(moveBox);
    layout->addWidget(cancel);
    layout->addWidget(close);
    hide();
}

void SleeveImagePanel::open(const QRectF &place, const LabelLayout &layout)
{
    m_layout = layout;
    m_opening = place;
    // Setting the range can clamp the current value and emit valueChanged, so it is guarded.
    m_filling = true;
    m_size->setRange(0, largestSleeveImage(layout));
    m_filling = false;
    // Every opening starts at the .01 increment, whatever was chosen last time.
    m_increments->button(0)->setChecked(true);
    setIncrementIndex(0);
    showPlace(place);
    adjustSize();
    QWidget::show();
    raise();
    m_size->setFocus();
}

double SleeveImagePanel::increment() const
{
    // The default also covers the case where no button is checked (id -1).
    switch (m_increments->checkedId()) {
    case 1: return 0.05;
    case 2: return 0.10;
    default: return 0.01;
    }
}

void SleeveImagePanel::setIncrementIndex(int index)
{
    // Out-of-range indexes are clamped, so 5 picks .10 and -1 picks .01; the spin box step follows
    // the choice.
    if (QAbstractButton *b = m_increments->button(qBound(0, index, 2)))
        b->setChecked(true);
    m_size->setSingleStep(increment());
}

bool SleeveImagePanel::moveImage(ImageMove direction)
{
    // The move works on a copy, so a refused move leaves m_place as it was and emits nothing.
    QRectF place = m_place;
    const QString refused = moveSleeveImage(place, direction, increment(), m_layout);
    if (!refused.isEmpty()) {
        Prompter::current().error(refused);
        return false;
    }
    showPlace(place);
    Q_EMIT changed(m_place);
    return true;
}

void SleeveImagePanel::setSize(double side)
{
    // The new rectangle is derived from the current place, the requested side and the layout.
    showPlace(resizeSleeveImage(m_place, side, m_layout));
    Q_EMIT changed(m_place);
}

void SleeveImagePanel::cancelChanges()
{
    // Restores both position and size from when the panel opened.
    showPlace(m_opening);
    Q_EMIT changed(m_place);
}

void SleeveImagePanel::showPlace(const QRectF &place)
{
    m_place = place;
    m_filling = true;
    // The height stands for both sides of the square picture.
    m_size->setValue(place.height());
    m_filling = false;
}

void SleeveImagePanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape puts the size back as it was when the panel opened.
        setSize(m_opening.height());
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}
