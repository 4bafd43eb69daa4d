/*
 * Builds and runs the modal "Sleeve Image" dialog: a heading, the slot buttons, "Default Size" and
 * "Close" sit in a row above a picture view that takes all spare height. The static view() is the
 * entry point. It builds the dialog, applies the stored bounds, runs it modally and writes the
 * bounds back once it closes. showSlot clamps the slot to 1–4 and asks the shared cache for that
 * slot's picture at no more than 1600 pixels a side. "Default Size" is enabled only while the
 * window is wider than 770 or taller than 693.
 */
#include "reports/ui/TSlvEnlargeF.h"

#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/ui/WindowFit.h"
#include "reports/SleevePictures.h"
#include "reports/ui/SleeveSlotButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSlvEnlargeF::TSlvEnlargeF(SleevePictureCache &cache, const QString &folder, const QStringList &names, int slot,
                           QWidget *parent)
    : QDialog(parent), m_cache(cache), m_folder(folder), m_names(names)
{
    setObjectName(QStringLiteral("SlvEnlargeF"));
    setWindowTitle(QStringLiteral("Sleeve Image"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(DefaultWidth, DefaultHeight);

    m_heading = new QLabel;
    m_heading->setObjectName(QStringLiteral("LbSleeveNumber"));
    m_heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px;"));
    m_picture = new SleeveView;
    m_slots = new SleeveSlotButtons;
    m_defaultSize = new QPushButton(QStringLiteral("Default Size"));
    m_defaultSize->setObjectName(QStringLiteral("BtDefaultSize"));
    // With auto-default off, pressing Enter in the dialog does not trigger this button or Close.
    m_defaultSize->setAutoDefault(false);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("BtClose"));
    close->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(m_heading);
    top->addStretch(1);
    top->addWidget(m_slots);
    top->addSpacing(16);
    top->addWidget(m_defaultSize);
    top->addWidget(close);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    box->setSpacing(6);
    box->addLayout(top);
    // A stretch factor of 1 gives the picture all height left over after the button row.
    box->addWidget(m_picture, 1);

    connect(m_slots, &SleeveSlotButtons::slotClicked, this, &TSlvEnlargeF::showSlot);
    connect(m_defaultSize, &QPushButton::clicked, this, &TSlvEnlargeF::restoreDefaultSize);
    // Close only accepts the dialog; view() saves the bounds after exec returns however the dialog
    // was closed.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(DefaultWidth, DefaultHeight);
    // The window starts at its default size, so the button starts disabled; resizeEvent and
    // loadBounds check it again later.
    m_defaultSize->setEnabled(false);
    showSlot(slot);
}

void TSlvEnlargeF::view(SleevePictureCache &cache, const QString &folder, const QStringList &names, int slot,
                        QWidget *parent)
{
    // The dialog lives on the stack, so it still exists for saveBounds after exec returns.
    TSlvEnlargeF window(cache, folder, names, slot, parent);
    window.loadBounds();
    window.exec();
    window.saveBounds();
}

void TSlvEnlargeF::showSlot(int slot)
{
    // An out-of-range slot is pulled to the nearest end (0 shows slot 1, 7 shows slot 4).
    // QStringList::value gives an empty name when the list has fewer entries than the slot.
    m_slot = qBound(1, slot, 4);
    m_heading->setText(QStringLiteral("Sleeve Image Number ") + QString::number(m_slot));
    m_picture->setImage(m_cache.picture(m_folder, m_names.value(m_slot - 1), QSize(ReadSide, ReadSide)));
    m_slots->setMarked(m_slot);
}

void TSlvEnlargeF::restoreDefaultSize()
{
    resize(DefaultWidth, DefaultHeight);
}

void TSlvEnlargeF::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // For example, 760 x 693 keeps the button disabled, while 771 x 600 or 700 x 700 enables it.
    m_defaultSize->setEnabled(width() > 770 || height() > DefaultHeight);
}

QString TSlvEnlargeF::settingsFile()
{
    return settingsFilePath(programFolders().data);
}

void TSlvEnlargeF::loadBounds()
{
    const SleeveEnlargeBounds b = SleeveEnlargeBounds::load(settingsFile());
    resize(b.width, b.height);
    move(b.left, b.top);
    // Size and position are applied first, so fitWindowOnScreen works from the stored bounds.
    fitWindowOnScreen(*this);
    m_defaultSize->setEnabled(width() > 770 || height() > DefaultHeight);
}

void TSlvEnlargeF::saveBounds() const
{
    SleeveEnlargeBounds b;
    // Negative coordinates are stored as 0, so a window left at x = -8 is saved with left 0.
    b.top = std::max(0, y());
    b.left = std::max(0, x());
    b.width = width();
    b.height = height();
    b.save(settingsFile());
}
