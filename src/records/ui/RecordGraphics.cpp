/*
 * Keeps the Graphics page and the strip preview panel in step with the current record's
 * background, star and print columns. The constructor routes both widgets' signals to its slots,
 * and every change is written into the record, reported through the host's recordChanged callback,
 * and followed by a new preview. The host supplies optional callbacks (dialog parent, grid state,
 * selected keys, window commands), and each one is checked before it is called. The 45 or 78
 * record type is taken from the PB column each time, and switching it reloads the strip print
 * settings before the preview is built.
 */
#include "records/ui/RecordGraphics.h"

#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "platform/DataSet.h"
#include "records/RecordPictures.h"
#include "records/ui/RecordGraphicsPage.h"
#include "records/ui/StripPreviewPanel.h"
#include "strips/ActivePrintSetting.h"
#include "strips/StarPosition.h"
#include "strips/ui/TGraphicF.h"
#include "strips/ui/TStarsF.h"

namespace {

StripPictures picturesNow()
{
    const ProgramFolders &f = programFolders();
    // The pictures are built from the program folders on every call, so a change of folders is
    // seen by the next preview.
    return StripPictures({f.strips45, f.strips78, f.stars});
}

QString kindOf(const QString &type)
{
    // Only "78" gives the 78 kind; any other type, an empty one included, counts as 45.
    return type == QLatin1String("78") ? QStringLiteral("78 Strips") : QStringLiteral("45 Strips");
}

} // namespace

RecordGraphics::RecordGraphics(DataSet &record, StripPreviewPanel *panel, RecordGraphicsPage *page, Host host,
                               QObject *parent)
    : QObject(parent), m_record(record), m_panel(panel), m_page(page), m_host(std::move(host))
{
    QWidget *owner = m_host.dialogParent;
    // The default pickers open the program's picture dialogs over the host's dialog parent;
    // setPickers can replace them.
    m_pickBackground = [owner](const PicturePickRequest &r) { return TGraphicF::pick(r, owner); };
    m_pickStar = [owner](const PicturePickRequest &r) { return TStarsF::pick(r, owner); };

    if (m_panel) {
        // The sleeve button is offered only when the host gave a showSleeve callback.
        m_panel->setSleeveAvailable(bool(m_host.showSleeve));
        connect(m_panel, &StripPreviewPanel::printToggled, this, &RecordGraphics::setPrint);
        connect(m_panel, &StripPreviewPanel::copiesChanged, this, &RecordGraphics::setCopies);
        connect(m_panel, &StripPreviewPanel::printStarsToggled, this, &RecordGraphics::setPrintStars);
        connect(m_panel, &StripPreviewPanel::adjustStarsClicked, this, [this] {
            if (m_host.showGraphicsPage)
                m_host.showGraphicsPage();
        });
        connect(m_panel, &StripPreviewPanel::sleeveClicked, this, [this] {
            if (m_host.showSleeve)
                m_host.showSleeve();
        });
        connect(m_panel, &StripPreviewPanel::closeClicked, this, [this] {
            if (m_host.closeWindow)
                m_host.closeWindow();
        });
    }
    if (m_page) {
        connect(m_page, &RecordGraphicsPage::changeBackgroundClicked, this, &RecordGraphics::changeBackground);
        connect(m_page, &RecordGraphicsPage::changeStarClicked, this, &RecordGraphics::changeStar);
        // The page and the panel both toggle star printing through setPrintStars, which updates
        // the other control.
        connect(m_page, &RecordGraphicsPage::printStarsToggled, this, &RecordGraphics::setPrintStars);
        connect(m_page, &RecordGraphicsPage::nudgeClicked, this, &RecordGraphics::adjustStar);
        connect(m_page, &RecordGraphicsPage::autoPositionClicked, this, &RecordGraphics::autoPositionStars);
    }
}

void RecordGraphics::setPickers(Picker background, Picker star, MissingPictureChooser missing)
{
    // Only pickers that were passed in replace the current ones; an empty function keeps the one
    // already set.
    if (background)
        m_pickBackground = std::move(background);
    if (star)
        m_pickStar = std::move(star);
    if (missing)
        m_missing = std::move(missing);
}

bool RecordGraphics::quiet() const
{
    const Session &s = session();
    // Bulk changes and imports move the cursor over many rows, so graphics work is skipped while
    // either is running.
    return s.bulkChange || s.importing || (m_host.quiet && m_host.quiet());
}

bool RecordGraphics::hasRow() const
{
    // A row being inserted counts as a row even when the table has no position for it yet.
    return m_record.isOpen() && (m_record.position() >= 0 || m_record.state() == DataSet::State::Insert);
}

bool RecordGraphics::multiAllowed() const
{
    // Offering to assign a picture to several records needs the grid page shown and more than one
    // record selected.
    return m_host.gridPageShown && m_host.gridPageShown() && m_host.selectedKeys && m_host.selectedKeys().size() > 1;
}

void RecordGraphics::changed()
{
    if (m_host.recordChanged)
        m_host.recordChanged();
}

void RecordGraphics::reloadPrintSetting()
{
    // Unlike useRecordType, this reload passes the missing-picture chooser, so the user can be
    // asked about missing backgrounds.
    ReloadHiddenStripSettings(m_missing);
    if (m_panel)
        m_panel->setStripSettingName(settings().recordType == QLatin1String("78") ? settings().printDisplayName78()
                                                                                : settings().printDisplayName45());
}

void RecordGraphics::useRecordType(const QString &type)
{
    // Nothing is reloaded when the settings and the strip settings both already have this type.
    if (settings().recordType == type && hiddenStripSettings().recordType == type)
        return;
    settings().recordType = type;
    // Moving between 45 and 78 records: no questions, the built-in picture
    // stands in for a setting's missing background.
    ReloadHiddenStripSettings();
    if (m_panel)
        m_panel->setStripSettingName(type == QLatin1String("78") ? settings().printDisplayName78()
                                                                 : settings().printDisplayName45());
}

void RecordGraphics::refreshStripPreview()
{
    if (!m_panel || quiet())
        return;
    if (!hasRow()) {
        m_panel->hideReport();
        return;
    }
    const PreviewRecord r = PreviewRecord::fromRecord(m_record);
    // The record type is switched before the preview is built, so the preview uses that type's
    // strip settings.
    useRecordType(recordTypeOf(r.pb));
    m_panel->showReport(recordStripPreview(m_record.database(), r, hiddenStripSettings(), picturesNow()));
}

void RecordGraphics::showRecordGraphics()
{
    if (!hasRow()) {
        if (m_page) {
            m_page->clearGraphics();
            m_page->setControlsEnabled(false);
        }
        if (m_panel) {
            m_panel->hideReport();
            // With no row the panel shows print off, one copy and no stars, and its controls are
            // disabled.
            m_panel->setValues(false, 1, false);
            m_panel->setValuesEnabled(false);
        }
        return;
    }
    const QString type = recordTypeOf(m_record.string(QStringLiteral("PB")));
    useRecordType(type);
    // A record whose background file went missing gets a new one now (not
    // for a record being added, nor while the window is busy).
    if (!quiet() && m_record.state() != DataSet::State::Insert
        && CheckRecordBackground(m_record, programFolders(), m_missing))
        changed();

    const StripPictures pictures = picturesNow();
    const QString bimage = m_record.string(QStringLiteral("BIMAGE"));
    const QString simage = m_record.string(QStringLiteral("SIMAGE"));
    const bool stars = m_record.boolean(QStringLiteral("STARPRINT"));
    if (m_page) {
        m_page->setControlsEnabled(true);
        m_page->showGraphics(type, pictures.background(type, bimage), bimage, pictures.star(simage), simage);
        m_page->setPrintStars(stars);
    }
    if (m_panel) {
        m_panel->setValuesEnabled(true);
        // PNUM is read as a 64-bit number and cast to int for the copies control.
        m_panel->setValues(m_record.boolean(QStringLiteral("PRINT")),
                           int(m_record.value(QStringLiteral("PNUM")).toLongLong()), stars);
    }
    // The preview is rebuilt last, after the record type and any new background are settled.
    refreshStripPreview();
}

PicturePickRequest RecordGraphics::backgroundRequest() const
{
    const QString type = recordTypeOf(m_record.string(QStringLiteral("PB")));
    PicturePickRequest r;
    r.folder = backgroundFolderOf(programFolders(), type);
    r.kind = kindOf(type);
    r.currentFile = m_record.string(QStringLiteral("BIMAGE"));
    // 78 strips preview at 300x50, all others at 300x100.
    r.previewSize = type == QLatin1String("78") ? QSize(300, 50) : QSize(300, 100);
    r.multiAllowed = multiAllowed();
    // E.g. for type "78" the caption reads "78 Strips Title Strip Background Image".
    r.caption = r.kind + QStringLiteral(" Title Strip Background Image");
    return r;
}

PicturePickRequest RecordGraphics::starRequest() const
{
    PicturePickRequest r;
    r.folder = programFolders().stars;
    r.kind = QStringLiteral("Stars");
    r.currentFile = m_record.string(QStringLiteral("SIMAGE"));
    r.previewSize = QSize(73, 72);
    r.multiAllowed = multiAllowed();
    return r;
}

void RecordGraphics::assignToSelected(int kind, const QString &file)
{
    // Without a selectedKeys callback the key list is empty.
    const QList<qint64> keys = m_host.selectedKeys ? m_host.selectedKeys() : QList<qint64>();
    Session &s = session();
    const bool wasBulk = s.bulkChange;
    s.bulkChange = true; // the grid refresh moves the cursor: no preview meanwhile
    const BulkCommandResult result = RecordPictures(m_record.database())
                                         .assignToSelected(keys, RecordPictures::Kind(kind), file,
                                                           settings().prefs.markStars, &m_record);
    // The old flag is restored rather than cleared, so a bulk change already running stays in
    // force.
    s.bulkChange = wasBulk;
    if (m_host.bulkDone)
        m_host.bulkDone(result);
}

void RecordGraphics::changeBackground()
{
    if (!hasRow() || quiet())
        return;
    const PicturePickRequest request = backgroundRequest();
    const PicturePickResult chosen = m_pickBackground(request);
    // A cancelled dialog or an empty file name changes nothing.
    if (!chosen.accepted || chosen.file.isEmpty())
        return;
    // Assigning to the whole selection needs both the user's choice and a request that allowed it;
    // otherwise only this record changes.
    if (chosen.assignToSelected && request.multiAllowed) {
        assignToSelected(int(RecordPictures::Kind::Background), chosen.file);
    } else {
        m_record.setValue(QStringLiteral("BIMAGE"), chosen.file);
        changed();
    }
    // A full redraw shows the new picture on the page and in the preview.
    showRecordGraphics();
}

void RecordGraphics::changeStar()
{
    if (!hasRow() || quiet())
        return;
    const PicturePickRequest request = starRequest();
    const PicturePickResult chosen = m_pickStar(request);
    if (!chosen.accepted || chosen.file.isEmpty())
        return;
    if (chosen.assignToSelected && request.multiAllowed) {
        assignToSelected(int(RecordPictures::Kind::Star), chosen.file);
    } else {
        m_record.setValue(QStringLiteral("SIMAGE"), chosen.file);
        // With the markStars preference, choosing a star also turns on star printing.
        if (settings().prefs.markStars)
            m_record.setValue(QStringLiteral("STARPRINT"), true);
        AutoPositionStars(m_record);
        changed();
    }
    showRecordGraphics();
}

void RecordGraphics::adjustStar(StarNudge nudge)
{
    if (!hasRow() || quiet())
        return;
    AdjustStar(m_record, nudge);
    changed();
    // A nudge changes only the star's position, so only the preview is rebuilt.
    refreshStripPreview();
}

void RecordGraphics::autoPositionStars()
{
    if (!hasRow() || quiet())
        return;
    AutoPositionStars(m_record);
    changed();
    refreshStripPreview();
}

void RecordGraphics::setPrintStars(bool on)
{
    // Both controls are updated first, even when there is no row or the value is unchanged, so the
    // page and the panel always agree.
    if (m_page)
        m_page->setPrintStars(on);
    if (m_panel)
        m_panel->setValues(m_record.boolean(QStringLiteral("PRINT")),
                           int(m_record.value(QStringLiteral("PNUM")).toLongLong()), on);
    if (!hasRow() || m_record.boolean(QStringLiteral("STARPRINT")) == on)
        return;
    m_record.setValue(QStringLiteral("STARPRINT"), on);
    // Turning stars on also places them automatically.
    if (on)
        AutoPositionStars(m_record);
    changed();
    refreshStripPreview();
}

void RecordGraphics::setPrint(bool on)
{
    if (!hasRow() || m_record.boolean(QStringLiteral("PRINT")) == on)
        return;
    m_record.setValue(QStringLiteral("PRINT"), on);
    // On the grid there is no Save button in sight: the mark is saved at once.
    if (m_host.gridPageShown && m_host.gridPageShown() && m_record.isEditing())
        m_record.post();
    changed();
}

void RecordGraphics::setCopies(int copies)
{
    // The unclamped count is compared with the stored one.
    if (!hasRow() || m_record.value(QStringLiteral("PNUM")).toLongLong() == copies)
        return;
    // The count is clamped to 1..20: a request for 25 copies stores 20, and one for 0 stores 1.
    m_record.setValue(QStringLiteral("PNUM"), qBound(1, copies, 20));
    changed();
}
