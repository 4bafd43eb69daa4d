#pragma once

#include "reports/SleevePictures.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class DataSet;
class QWidget;
class SleevePage;
class QTimer;
class TSleeveF;

// The sleeve pictures of the Records window, on the window's record table
// cursor: keeps the sleeve page and the viewer (TSleeveF) showing the
// focused record and runs the page's commands - Select, Paste, Clear, View
// Larger and Reorder - on its current slot. The current slot goes back to 1
// whenever another record is shown.
//
//   RecordSleeves::Host host;
//   host.recordChanged = [this] { loadEditors(); };
//   m_sleeves = new RecordSleeves(*m_recs, page, host, this);
//   // on every record move:   m_sleeves->showRecord();
//   // "Show Sleeve Image":    m_sleeves->toggleViewer();
class RecordSleeves : public QObject
{
    Q_OBJECT
public:
    // What the window tells and does for it. Every member may be left empty.
    struct Host {
        std::function<void()> recordChanged;       // a slot was set: reload the editors
        std::function<void()> showSleevePage;      // the viewer's "Sleeve Detail Page"
        std::function<void(bool shown)> viewerShown; // the "Show/Hide Sleeve Image" link
        QWidget *dialogParent = nullptr;           // parent of the dialogs and the viewer
    };
    // The choosers, replaceable for tests.
    using FilePicker = std::function<std::optional<QString>(const QString &folder)>;
    using OrderPicker = std::function<std::optional<QStringList>(const QStringList &names)>;
    using Enlarger = std::function<void(const QStringList &names, int slot)>;
    using ClipboardReader = std::function<QImage()>;

    RecordSleeves(DataSet &record, SleevePage *page, Host host, QObject *parent = nullptr);
    ~RecordSleeves() override;

    // Empty arguments keep the chooser in place.
    void setChoosers(FilePicker pickFile, OrderPicker pickOrder, Enlarger enlarge, ClipboardReader clipboard);

    // The page and the viewer for the focused record (the page when it is
    // in sight, otherwise once it comes into view). The current slot is
    // shown at once; thumbnails of other slots that need their file read
    // follow as soon as the window is idle (moving on quickly through
    // records reads only what is looked at).
    void showRecord();
    // Fills in the thumbnails still waiting (tests; the idle timer does it).
    void fillThumbnails();
    int currentSlot() const { return m_slot; }
    void setCurrentSlot(int slot);

    // The page's commands, on the current slot.
    void selectImage();
    void pasteImage();
    void clearImage();
    void viewLarger();
    void reorderImages();

    // The viewer: "Show Sleeve Image" / "Hide Sleeve Image".
    TSleeveF *viewer() const;
    bool isViewerShown() const;
    void setViewerShown(bool on);
    void toggleViewer();
    // The Records window opens: the viewer goes to its stored position.
    void windowOpened();
    // The Records window closes: the viewer's position is stored
    // ([Sleeves] of the settings) and the viewer hidden.
    void windowClosing();

    SleevePictureCache &cache() { return m_cache; }

private:
    QString folder() const;
    bool hasRecord() const;
    QStringList names() const;
    void changed();
    qint64 recordIdentity() const;

    DataSet &m_record;
    SleevePage *m_page;
    Host m_host;
    QPointer<TSleeveF> m_viewer;
    SleevePictureCache m_cache;
    FilePicker m_pickFile;
    OrderPicker m_pickOrder;
    Enlarger m_enlarge;
    ClipboardReader m_clipboard;
    QTimer *m_thumbnailTimer = nullptr;
    bool m_pageStale = false; // the page was out of sight when the record changed
    int m_slot = 1;
    qint64 m_shownRecord = -2;
};
