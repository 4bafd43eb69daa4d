/*
 * Shows one of four sleeve pictures of the current record in a small tool window that stays on
 * top, with slot buttons to switch between them. The pictures come from the shared
 * SleevePictureCache, stretched to the fixed picture size. showRecord takes a folder and picture
 * names and returns to slot 1. The window does not act on its own buttons: enlarging, the detail
 * page and hiding are emitted as signals for the owner. Escape and the title bar's close only emit
 * hideRequested.
 */
#include "reports/ui/TSleeveF.h"

#include "platform/ui/LinkLabel.h"
#include "reports/SleevePictures.h"
#include "reports/ui/SleeveSlotButtons.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSleeveF::TSleeveF(SleevePictureCache &cache, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_cache(cache)
{
    setObjectName(QStringLiteral("SleeveF"));
    setWindowTitle(QStringLiteral("Record Sleeve Viewer"));

    m_heading = new QLabel(QStringLiteral("Sleeve Image 1"));
    m_heading->setObjectName(QStringLiteral("LbSleeveImage"));
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setStyleSheet(QStringLiteral("font-weight: bold;"));

    m_picture = new LinkLabel;
    m_picture->setObjectName(QStringLiteral("ImgSleeve"));
    // The label is fixed to the same size that is asked of the cache, so the stretched picture
    // fills it exactly.
    m_picture->setFixedSize(PictureWidth, PictureHeight);
    m_picture->setToolTip(QStringLiteral("Click to view a larger image"));

    m_slots = new SleeveSlotButtons;
    auto *detail = new QPushButton(QStringLiteral("Sleeve Detail Page"));
    detail->setObjectName(QStringLiteral("BtSleeveDetail"));
    auto *larger = new QPushButton(QStringLiteral("View Larger Image"));
    larger->setObjectName(QStringLiteral("BtViewLarger"));
    auto *hide = new QPushButton(QStringLiteral("Hide"));
    hide->setObjectName(QStringLiteral("BtHide"));
    for (QPushButton *b : {detail, larger, hide})
        b->setAutoDefault(false);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(8, 6, 8, 8);
    box->setSpacing(5);
    box->addWidget(m_heading);
    box->addWidget(m_picture, 0, Qt::AlignHCenter);
    box->addWidget(m_slots, 0, Qt::AlignHCenter);
    box->addWidget(detail);
    box->addWidget(larger);
    box->addWidget(hide);
    // Fixes the window to its layout's size, and makes it at least the picture width plus 16, the
    // 8-pixel margin on each side.
    setFixedSize(sizeHint().expandedTo(QSize(PictureWidth + 16, 0)));

    connect(m_slots, &SleeveSlotButtons::slotClicked, this, &TSleeveF::showSlot);
    // The picture click and "View Larger Image" both emit the slot now shown.
    connect(m_picture, &LinkLabel::clicked, this, [this] { Q_EMIT enlargeRequested(m_slot); });
    connect(larger, &QPushButton::clicked, this, [this] { Q_EMIT enlargeRequested(m_slot); });
    connect(detail, &QPushButton::clicked, this, &TSleeveF::detailPageRequested);
    connect(hide, &QPushButton::clicked, this, &TSleeveF::hideRequested);
    showSlot(1);
}

void TSleeveF::showRecord(const QString &folder, const QStringList &names)
{
    m_folder = folder;
    m_names = names;
    showSlot(1);
}

void TSleeveF::showSlot(int slot)
{
    // The slot is clamped to 1..4; e.g. 7 shows slot 4 and 0 shows slot 1. The name lookup uses
    // value(), which gives an empty name past the end of a shorter list instead of failing.
    m_slot = qBound(1, slot, 4);
    m_heading->setText(QStringLiteral("Sleeve Image ") + QString::number(m_slot));
    m_picture->setPixmap(QPixmap::fromImage(m_cache.picture(m_folder, m_names.value(m_slot - 1),
                                                            QSize(PictureWidth, PictureHeight),
                                                            SleevePictureCache::Fit::Stretch)));
    m_slots->setMarked(m_slot);
}

void TSleeveF::keyPressEvent(QKeyEvent *event)
{
    // Escape hides the window as the Hide button does, and the key is not passed on.
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT hideRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TSleeveF::closeEvent(QCloseEvent *event)
{
    // The title bar's close does what Hide does; the window stays for later.
    event->ignore();
    Q_EMIT hideRequested();
}
