/*
 * Builds the page in three columns: a two-by-two grid of clickable thumbnails, the large picture
 * with its heading and file name, and the command buttons. Every click is only passed on as a
 * signal. The owner changes the content through showSlots, setThumbnail and setCommandsEnabled,
 * and the current slot is marked by switching between the two frame style sheets.
 */
#include "reports/ui/SleevePage.h"

#include "platform/ui/LinkLabel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kFrame = "QLabel { background: white; border: 1px solid #8c8478; }";
// The current frame's border is 2px against 1px, in another colour, and it has the same
// background.
const char *const kCurrentFrame = "QLabel { background: white; border: 2px solid #c0201a; }";

LinkLabel *pictureBox(const QString &name, int side)
{
    auto *l = new LinkLabel;
    l->setObjectName(name);
    // The 4 extra pixels leave room for a 2px border on each side, so a 104 side gives a 108
    // label.
    l->setFixedSize(side + 4, side + 4);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QLatin1String(kFrame));
    return l;
}

QPushButton *command(const char *name)
{
    auto *b = new QPushButton;
    b->setObjectName(QLatin1String(name));
    // Inside a dialog, a button that takes the focus then does not become the Enter default.
    b->setAutoDefault(false);
    b->setMinimumWidth(170);
    return b;
}

} // namespace

SleevePage::SleevePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PgSleeve"));
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->setSpacing(14);

    auto *slotsGroup = new QGroupBox(QStringLiteral("Sleeve Images"));
    auto *grid = new QGridLayout(slotsGroup);
    grid->setSpacing(6);
    // There are four fixed slots, and thumbnail(slot) relies on m_thumbs holding them in order at
    // slot-1.
    for (int slot = 1; slot <= 4; ++slot) {
        LinkLabel *thumb = pictureBox(QStringLiteral("ImgSleeve%1").arg(slot), ThumbnailSide);
        thumb->setTag(slot);
        thumb->setToolTip(QStringLiteral("Sleeve image %1").arg(slot));
        // slot is captured by value, so each thumbnail emits its own number.
        connect(thumb, &LinkLabel::clicked, this, [this, slot] { Q_EMIT slotClicked(slot); });
        auto *number = new QLabel(QString::number(slot));
        number->setAlignment(Qt::AlignCenter);
        // Each slot takes two grid rows, the picture and then its number. Slot 3 gives row 2 and
        // column 0, with its number in row 3; slot 2 gives row 0 and column 1. This leaves row 4
        // for the hint and row 5 for the stretch.
        const int row = (slot - 1) / 2 * 2;
        const int column = (slot - 1) % 2;
        grid->addWidget(thumb, row, column);
        grid->addWidget(number, row + 1, column);
        m_thumbs << thumb;
    }
    auto *hint = new QLabel(QStringLiteral("Click a picture to work on that slot."));
    hint->setStyleSheet(QStringLiteral("color: #4a443e;"));
    grid->addWidget(hint, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    page->addWidget(slotsGroup);

    auto *largeBox = new QVBoxLayout;
    largeBox->setSpacing(4);
    m_heading = new QLabel(QStringLiteral("Sleeve Image 1"));
    m_heading->setObjectName(QStringLiteral("LbSleeveImage"));
    m_heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13px;"));
    largeBox->addWidget(m_heading);
    m_large = pictureBox(QStringLiteral("ImgSleeveLarge"), LargeSide);
    m_large->setToolTip(QStringLiteral("Click to view a larger image"));
    // Clicking the large picture sends the same signal as the View Larger button.
    connect(m_large, &LinkLabel::clicked, this, &SleevePage::viewLargerClicked);
    largeBox->addWidget(m_large);
    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("LbSleeveFile"));
    // The width is fixed to the picture box, so long names wrap under the picture instead of
    // widening the column.
    m_name->setFixedWidth(LargeSide + 4);
    m_name->setWordWrap(true);
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    largeBox->addWidget(m_name);
    largeBox->addStretch(1);
    page->addLayout(largeBox);

    auto *commands = new QVBoxLayout;
    commands->setSpacing(6);
    m_select = command("BtSelectSleeve");
    m_select->setToolTip(QStringLiteral("Choose a picture from the Sleeve Images folder"));
    m_paste = command("BtPasteSleeve");
    m_paste->setToolTip(QStringLiteral("Save the picture copied to the clipboard and assign it to this record"));
    m_clear = command("BtClearSleeve");
    m_clear->setToolTip(QStringLiteral("Remove the picture from this record (the file stays)"));
    m_larger = command("BtViewLarger");
    m_reorder = command("BtReorderSleeves");
    // Only Reorder gets its caption here; the other four are captioned by showSlots with the slot
    // number.
    m_reorder->setText(QStringLiteral("Reorder Images"));
    m_reorder->setToolTip(QStringLiteral("Put the four sleeve images in another order"));
    commands->addSpacing(22);
    for (QPushButton *b : {m_select, m_paste, m_clear, m_larger})
        commands->addWidget(b);
    commands->addSpacing(12);
    commands->addWidget(m_reorder);
    commands->addStretch(1);
    page->addLayout(commands);
    // The trailing stretch keeps the three columns packed to the left.
    page->addStretch(1);

    connect(m_select, &QPushButton::clicked, this, &SleevePage::selectClicked);
    connect(m_paste, &QPushButton::clicked, this, &SleevePage::pasteClicked);
    connect(m_clear, &QPushButton::clicked, this, &SleevePage::clearClicked);
    connect(m_larger, &QPushButton::clicked, this, &SleevePage::viewLargerClicked);
    connect(m_reorder, &QPushButton::clicked, this, &SleevePage::reorderClicked);
}

QLabel *SleevePage::largePicture() const
{
    return m_large;
}

void SleevePage::showSlots(const QList<QImage> &thumbnails, int current, const QImage &large, const QString &name,
                           bool missing)
{
    for (int i = 0; i < m_thumbs.size(); ++i) {
        // A short list gives null images for the missing entries, which empties those thumbnails.
        m_thumbs[i]->setPixmap(QPixmap::fromImage(thumbnails.value(i)));
        m_thumbs[i]->setStyleSheet(QLatin1String(i + 1 == current ? kCurrentFrame : kFrame));
    }
    m_large->setPixmap(QPixmap::fromImage(large));
    const QString n = QString::number(current);
    m_heading->setText(QStringLiteral("Sleeve Image ") + n);
    m_paste->setText(QStringLiteral("Paste Sleeve Image ") + n);
    m_select->setText(QStringLiteral("Select Sleeve Image ") + n);
    m_clear->setText(QStringLiteral("Clear Sleeve Image ") + n);
    m_larger->setText(QStringLiteral("View Larger Image ") + n);
    // A name of blanks shows as no image, even when missing is set.
    if (name.trimmed().isEmpty())
        m_name->setText(QStringLiteral("No image"));
    else if (missing)
        m_name->setText(name + QStringLiteral("  (file not found in the Sleeve Images folder)"));
    else
        m_name->setText(name);
}

void SleevePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // shown is emitted after the base handling, on every show event.
    Q_EMIT shown();
}

void SleevePage::setThumbnail(int slot, const QImage &image)
{
    // An out-of-range slot gives a null thumbnail and is ignored.
    if (LinkLabel *thumb = thumbnail(slot))
        thumb->setPixmap(QPixmap::fromImage(image));
}

void SleevePage::setCommandsEnabled(bool hasRecord, bool canClear)
{
    for (QPushButton *b : {m_select, m_paste, m_larger, m_reorder})
        b->setEnabled(hasRecord);
    // Clear needs both a record and a name in the current slot; the thumbnails follow only the
    // record.
    m_clear->setEnabled(hasRecord && canClear);
    for (LinkLabel *t : std::as_const(m_thumbs))
        t->setEnabled(hasRecord);
}
