/*
 * Ties a DataSet cursor to the SleevePage and the floating TSleeveF viewer, which share one
 * SleevePictureCache with the reorder and enlarge dialogs. Page commands arrive as signals and act
 * through a short-lived SleeveSlots. On success, changed() tells the host and redraws through
 * showRecord. showRecord decodes the current slot at once and leaves uncached thumbnails to a
 * zero-interval single-shot timer that runs fillThumbnails. While the page is hidden it is only
 * marked stale, and it is redrawn on its shown signal.
 */
#include "reports/ui/RecordSleeves.h"

#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/DataSet.h"
#include "reports/SleeveImages.h"
#include "reports/SleeveSlots.h"
#include "reports/ui/SleevePage.h"
#include "reports/ui/TImgOrderF.h"
#include "reports/ui/TPicSleeveF.h"
#include "reports/ui/TSleeveF.h"
#include "reports/ui/TSlvEnlargeF.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

RecordSleeves::RecordSleeves(DataSet &record, SleevePage *page, Host host, QObject *parent)
    : QObject(parent), m_record(record), m_page(page), m_host(std::move(host))
{
    QWidget *owner = m_host.dialogParent;
    // These default choosers can be replaced through setChoosers; the order and enlarge choosers
    // capture this so that they use m_cache.
    m_pickFile = [owner](const QString &folder) { return TPicSleeveF::pick(folder, owner); };
    m_pickOrder = [this, owner](const QStringList &names) {
        return TImgOrderF::reorder(m_cache, folder(), names, owner);
    };
    m_enlarge = [this, owner](const QStringList &names, int slot) {
        TSlvEnlargeF::view(m_cache, folder(), names, slot, owner);
    };
    // Without a clipboard the reader gives a null image, which paste reports as not being a
    // picture.
    m_clipboard = [] {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        return clipboard ? SleeveImages::clipboardImage(clipboard->mimeData()) : QImage();
    };

    // A zero interval fires once control returns to the event loop; starting it again on the next
    // record move postpones it, so records passed over quickly read no thumbnails.
    m_thumbnailTimer = new QTimer(this);
    m_thumbnailTimer->setSingleShot(true);
    m_thumbnailTimer->setInterval(0);
    connect(m_thumbnailTimer, &QTimer::timeout, this, &RecordSleeves::fillThumbnails);

    m_viewer = new TSleeveF(m_cache, owner);
    m_viewer->hide();
    connect(m_viewer, &TSleeveF::hideRequested, this, [this] { setViewerShown(false); });
    // Enlarge requests are ignored when there is no record.
    connect(m_viewer, &TSleeveF::enlargeRequested, this, [this](int slot) {
        if (hasRecord())
            m_enlarge(names(), slot);
    });
    connect(m_viewer, &TSleeveF::detailPageRequested, this, [this] {
        if (m_host.showSleevePage)
            m_host.showSleevePage();
    });

    if (m_page) {
        // The page is redrawn on showing only when it missed a record change while hidden.
        connect(m_page, &SleevePage::shown, this, [this] {
            if (m_pageStale)
                showRecord();
        });
        connect(m_page, &SleevePage::slotClicked, this, &RecordSleeves::setCurrentSlot);
        connect(m_page, &SleevePage::selectClicked, this, &RecordSleeves::selectImage);
        connect(m_page, &SleevePage::pasteClicked, this, &RecordSleeves::pasteImage);
        connect(m_page, &SleevePage::clearClicked, this, &RecordSleeves::clearImage);
        connect(m_page, &SleevePage::viewLargerClicked, this, &RecordSleeves::viewLarger);
        connect(m_page, &SleevePage::reorderClicked, this, &RecordSleeves::reorderImages);
    }
}

RecordSleeves::~RecordSleeves()
{
    // The viewer belongs to the window it floats over; it goes with this.
    delete m_viewer;
}

void RecordSleeves::setChoosers(FilePicker pickFile, OrderPicker pickOrder, Enlarger enlarge,
                                ClipboardReader clipboard)
{
    if (pickFile)
        m_pickFile = std::move(pickFile);
    if (pickOrder)
        m_pickOrder = std::move(pickOrder);
    if (enlarge)
        m_enlarge = std::move(enlarge);
    if (clipboard)
        m_clipboard = std::move(clipboard);
}

QString RecordSleeves::folder() const
{
    return programFolders().sleeveImages;
}

bool RecordSleeves::hasRecord() const
{
    // Reading the names needs no folder, so a throwaway SleeveSlots with an empty one is enough.
    return SleeveSlots(m_record, QString()).hasRecord();
}

QStringList RecordSleeves::names() const
{
    return SleeveSlots(m_record, QString()).names();
}

qint64 RecordSleeves::recordIdentity() const
{
    // -2 means no record and -1 a record being added; otherwise the key is used. For example,
    // going from key 17 to an insert gives -1, which differs from 17, so the slot goes back to 1.
    if (!hasRecord())
        return -2;
    return m_record.state() == DataSet::State::Insert ? -1 : m_record.key();
}

void RecordSleeves::showRecord()
{
    const qint64 identity = recordIdentity();
    if (identity != m_shownRecord) {
        m_shownRecord = identity;
        m_slot = 1;
    }
    const QString dir = folder();
    const QStringList slotNames = names();
    // A hidden page is only marked stale here; its shown signal redraws it later.
    m_pageStale = m_page && !m_page->isVisible();
    if (m_page && !m_pageStale) {
        QList<QImage> thumbs;
        bool waiting = false;
        for (int i = 0; i < slotNames.size(); ++i) {
            // The current slot is always read now, cached or not; other slots are read now only
            // when the cache can answer, and get a white placeholder otherwise.
            if (i + 1 == m_slot || m_cache.isReady(dir, slotNames[i], m_page->thumbnailBox())) {
                thumbs << m_cache.picture(dir, slotNames[i], m_page->thumbnailBox());
            } else {
                QImage blank(m_page->thumbnailBox(), QImage::Format_RGB32);
                blank.fill(Qt::white);
                thumbs << blank;
                waiting = true;
            }
        }
        // Stopping the timer drops a fill still pending from the previous record when nothing is
        // waiting.
        if (waiting)
            m_thumbnailTimer->start();
        else
            m_thumbnailTimer->stop();
        const QString current = slotNames.value(m_slot - 1);
        // The missing flag is set only for a non-blank name whose file is not in the folder.
        m_page->showSlots(thumbs, m_slot, m_cache.picture(dir, current, m_page->largeBox()), current,
                          !current.trimmed().isEmpty() && !SleeveImages::hasFile(dir, current));
        m_page->setCommandsEnabled(hasRecord(), !current.trimmed().isEmpty());
    }
    // A hidden viewer catches up when it is shown.
    if (isViewerShown())
        m_viewer->showRecord(dir, slotNames);
}

void RecordSleeves::fillThumbnails()
{
    // Stopping first covers a direct call while a fill is still pending; slots already cached come
    // straight from the cache.
    m_thumbnailTimer->stop();
    if (!m_page || m_pageStale)
        return;
    const QString dir = folder();
    const QStringList slotNames = names();
    for (int i = 0; i < slotNames.size(); ++i)
        m_page->setThumbnail(i + 1, m_cache.picture(dir, slotNames[i], m_page->thumbnailBox()));
}

void RecordSleeves::setCurrentSlot(int slot)
{
    // Out-of-range slots are clamped, so 0 becomes 1. Setting m_shownRecord keeps showRecord from
    // resetting the slot back to 1.
    m_slot = qBound(1, slot, SleeveImages::SlotCount);
    m_shownRecord = recordIdentity();
    showRecord();
}

void RecordSleeves::changed()
{
    if (m_host.recordChanged)
        m_host.recordChanged();
    showRecord();
}

void RecordSleeves::selectImage()
{
    if (!hasRecord())
        return;
    // An empty optional means the chooser was cancelled.
    const std::optional<QString> file = m_pickFile(folder());
    if (!file)
        return;
    if (SleeveSlots(m_record, folder()).assign(m_slot, *file))
        changed();
}

void RecordSleeves::pasteImage()
{
    if (!hasRecord())
        return;
    SleeveSlots slots(m_record, folder());
    if (slots.paste(m_slot, m_clipboard(), settings().prefs.showPaste))
        changed();
}

void RecordSleeves::clearImage()
{
    if (!hasRecord())
        return;
    if (SleeveSlots(m_record, folder()).clear(m_slot))
        changed();
}

void RecordSleeves::viewLarger()
{
    if (hasRecord())
        m_enlarge(names(), m_slot);
}

void RecordSleeves::reorderImages()
{
    if (!hasRecord())
        return;
    const std::optional<QStringList> order = m_pickOrder(names());
    if (!order)
        return;
    // An unchanged order writes nothing but still resets the slot and calls changed(); a failed
    // reorder returns without a redraw.
    if (*order != names() && !SleeveSlots(m_record, folder()).reorder(*order))
        return;
    m_slot = 1;
    changed();
}

TSleeveF *RecordSleeves::viewer() const
{
    return m_viewer;
}

bool RecordSleeves::isViewerShown() const
{
    return m_viewer && m_viewer->isVisible();
}

void RecordSleeves::setViewerShown(bool on)
{
    if (!m_viewer)
        return;
    if (on) {
        m_viewer->showRecord(folder(), names());
        m_viewer->show();
        m_viewer->raise();
    } else {
        m_viewer->hide();
    }
    // The host is told after the viewer has been shown or hidden.
    if (m_host.viewerShown)
        m_host.viewerShown(on);
}

void RecordSleeves::toggleViewer()
{
    setViewerShown(!isViewerShown());
}

void RecordSleeves::windowOpened()
{
    // Stored negative coordinates are raised to 0.
    if (m_viewer)
        m_viewer->move(std::max(0, settings().sleeveLeft), std::max(0, settings().sleeveTop));
}

void RecordSleeves::windowClosing()
{
    if (!m_viewer)
        return;
    // The position is also stored for a hidden viewer that has been moved at some point
    // (WA_Moved), so a viewer that was never placed keeps the stored values.
    if (m_viewer->isVisible() || m_viewer->testAttribute(Qt::WA_Moved)) {
        settings().sleeveLeft = std::max(0, m_viewer->x());
        settings().sleeveTop = std::max(0, m_viewer->y());
    }
    setViewerShown(false);
}
