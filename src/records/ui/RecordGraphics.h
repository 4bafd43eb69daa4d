#pragma once

#include "app/DefaultPictures.h"
#include "records/BulkCommand.h"
#include "records/RecordStripPreview.h"
#include "strips/ui/PicturePicker.h"

#include <QObject>

#include <functional>

class DataSet;
class RecordGraphicsPage;
class StripPreviewPanel;
class QWidget;

// The Records window's strip preview and record pictures, on the window's
// record table cursor: keeps the bottom panel (StripPreviewPanel) and the
// Graphics page (RecordGraphicsPage) showing the focused record, and runs
// their commands - the print mark, copies and stars boxes, the background
// and star choice for one record or the selected records, the star nudges.
//
//   RecordGraphics::Host host;
//   host.quiet = [this] { return m_quiet; };
//   host.selectedKeys = [this] { return gridSelectedKeys(); };
//   ...
//   m_graphics = new RecordGraphics(*m_recs, panel, page, host, this);
//   // on every record move:  m_graphics->showRecordGraphics();
//   // after strip edits:     m_graphics->refreshStripPreview();
class RecordGraphics : public QObject
{
    Q_OBJECT
public:
    // What the window tells and does for it. Every member may be left empty.
    struct Host {
        std::function<bool()> quiet;                  // the window is opening or closing, or busy
        std::function<bool()> gridPageShown;          // the grid page is the one shown
        std::function<QList<qint64>()> selectedKeys;  // the grid's selected rows (RLOC)
        std::function<void(const BulkCommandResult &)> bulkDone; // refresh the grid, clear the selection
        std::function<void()> recordChanged;          // a value of the row was set here: reload editors
        std::function<void()> showGraphicsPage;       // "Adjust Stars"
        std::function<void()> showSleeve;             // "Show Sleeve Image"
        std::function<void()> closeWindow;            // "Close"
        QWidget *dialogParent = nullptr;
    };
    using Picker = std::function<PicturePickResult(const PicturePickRequest &)>;

    RecordGraphics(DataSet &record, StripPreviewPanel *panel, RecordGraphicsPage *page, Host host,
                   QObject *parent = nullptr);

    // The choosers: the background and star pickers (TGraphicF and TStarsF
    // unless set) and the missing picture dialog (none unless set: then a
    // missing picture is not asked for and the built-in one stands in).
    // Empty arguments keep the chooser in place.
    void setPickers(Picker background, Picker star, MissingPictureChooser missing);

    // Reloads the hidden copy of the active print setting and shows its
    // name (the Records window does it when it opens).
    void reloadPrintSetting();

    // Redraws the preview of the focused record; nothing while quiet.
    void refreshStripPreview();
    // The Graphics page, the panel's boxes and the preview for the focused
    // record; the active record type follows the record's speed; a missing
    // background file is asked for again.
    void showRecordGraphics();

    // The commands.
    void changeBackground();
    void changeStar();
    void adjustStar(StarNudge nudge);
    void autoPositionStars();
    void setPrintStars(bool on);
    void setPrint(bool on);
    void setCopies(int copies);

    // The request the pickers get for the focused record.
    PicturePickRequest backgroundRequest() const;
    PicturePickRequest starRequest() const;

    StripPreviewPanel *panel() const { return m_panel; }
    RecordGraphicsPage *page() const { return m_page; }

private:
    bool quiet() const;
    bool hasRow() const;
    bool multiAllowed() const;
    void useRecordType(const QString &type);
    void changed();
    void assignToSelected(int kind, const QString &file);

    DataSet &m_record;
    StripPreviewPanel *m_panel;
    RecordGraphicsPage *m_page;
    Host m_host;
    Picker m_pickBackground;
    Picker m_pickStar;
    MissingPictureChooser m_missing;
};
