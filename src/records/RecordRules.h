#pragma once

#include "app/Settings.h"
#include "lists/ArtistNames.h"
#include "platform/DataRow.h"
#include "platform/DataSet.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The rules of a record: the defaults of a new record, the values derived on
// every save, the refusals, and the record commands of the Records window.
//
// Installs itself on the record table's DataSet (before post, after post,
// after insert/edit, after cancel, state change) for as long as it lives, so
// every save through that DataSet passes through it, from the Records window,
// an import or a tool that walks the table. Statements run directly on the
// database do not.
//
// The windows answer the questions that need a dialog by setting the ask...
// functions; every other question goes through the Prompter. Signals tell
// the Records window what to enable and redraw.
class RecordRules : public QObject
{
    Q_OBJECT
public:
    // artists, when given, is refreshed after a new artist was added.
    explicit RecordRules(DataSet &recs, DataSet *artists = nullptr, Settings &settings = ::settings(),
                         QObject *parent = nullptr);
    ~RecordRules() override;

    DataSet &recs() { return m_recs; }

    // --- Dialogs the window provides -------------------------------------
    // TArtFileF (lists): the accepted file name (nullopt keeps the proposed one).
    std::function<std::optional<QString>(const ArtistFileRequest &)> askArtistFileName;
    // TNewFileF: the first record number of an empty table (nullopt: no
    // record is added).
    std::function<std::optional<qint64>()> askStartingNumber;
    // TCopyRecNumF, titled caption: the copy's number, nullopt to stop.
    std::function<std::optional<qint64>(const QString &caption, qint64 original, qint64 next)> askCopyNumber;
    // TChangeRecNumF: the new number, nullopt for Cancel.
    std::function<std::optional<qint64>(qint64 current)> askRecordNumber;
    // TChangeRPMF: "45", "78" or "33", nullopt for Cancel.
    std::function<std::optional<QString>(const QString &current)> askSpeed;
    // Re-places the stars of the record being edited; AutoPositionStars with
    // the active print setting unless replaced.
    std::function<void(DataSet &)> positionStars;
    // Today's date (tests fix it).
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // --- Table handlers ---------------------------------------------------
    bool checkBeforeSave(DataSet &ds);
    // The same step for a row held outside the cursor (an import appending
    // many rows): the same refusal and the same derived values. The columns
    // are looked up once, by prepareRowChecks or on the first row.
    void prepareRowChecks(const DataRow &layout);
    bool checkBeforeSave(DataRow &row);
    void afterSave(DataSet &ds);
    void afterInsertOrEdit(DataSet &ds); // also after edit
    void afterCancel(DataSet &ds);
    void recordStateChanged(DataSet::State state);

    // --- Operations -------------------------------------------------------
    // The Add command: a new row with the defaults, left in insert state.
    // carriedTitle is the song title the duplicate check carries over.
    bool NewRecord(const QString &carriedTitle = QString());
    // max(RECNUM) + 1; 0 on an empty table.
    qint64 nextRecordNumber() const;
    // The automatic display artist from the two artist boxes' texts; nothing
    // while the stored A side artist is empty.
    void buildDisplayArtist(const QString &boxA, const QString &boxB);

    // The artist boxes: a name chosen or typed for a side.
    void artistAChanged(const QString &name);
    void artistBChanged(const QString &name);

    // Display artist mode commands.
    void setManualDisplayMode();
    void setAutoDisplayMode();
    bool rebuildDisplayArtist();        // asks first when in manual mode
    void checkManualDisplayArtist();    // detail view shows a manual-mode record
    bool isManualDisplayMode() const;

    // Speed: asks with askSpeed; applySpeed does the change.
    bool changeSpeed();
    void applySpeed(const QString &pb);

    bool flipSides();
    bool copyRecord();
    bool changeRecordNumber();
    enum class TitleCase { Upper, Proper, Lower };
    bool changeTitleCase(TitleCase mode);
    void yearALeft();                   // the A side year box was left

    bool deleteCurrent();
    bool deleteRecords(const QList<qint64> &keys);

    // Gives `column` of every record its value through transform and saves
    // each record it changes through the record rules (modification date,
    // song titles, info lines), on a cursor of its own; a record without an
    // A side artist is saved all the same. Runs inside the caller's
    // transaction; false (the database's message in *error) when a save fails.
    static bool rewriteColumn(const QSqlDatabase &db, const QString &column,
                              const std::function<QString(const QString &)> &transform, Settings &settings,
                              QString *error = nullptr);

    // The info line of one side from its style, field indexes and separator;
    // current when the style leaves it alone.
    static QString infoLine(const DataSet &ds, int style, int index1, int index2, int sep, const QString &current);

Q_SIGNALS:
    void tabSaveEnabledChanged(bool enabled);      // BtTabSave
    void saveCancelEnabledChanged(bool enabled);   // Save/Cancel menu entries and tool buttons
    void toolsMenuEnabledChanged(bool enabled);
    void addAnotherRequested();                    // "Enter another record?" answered Yes
    void displayModeChanged(bool manual);
    void previewChanged();                         // the strip preview needs redrawing
    void recordTypeChanged(const QString &type);   // the active record type changed
    void openDiscogsPasteRequested();
    void openDiscogsLookUpRequested();
    void filterSwitchedOff();                      // the saved record would have been hidden

private:
    // The file name of an artist in the list: nullopt when not in the list.
    std::optional<QString> artistFile(const QString &name) const;
    QString askFileName(const ArtistFileRequest &request);
    void storeArtistFile(const QString &name, const QString &file);
    bool addArtist(const QString &name, const QString &file);
    void applyAutoDisplayArtist();
    void artistsChanged();

    DataSet &m_recs;
    DataSet *m_artists;
    Settings &m_settings;
    QList<int> m_hookIds;
    QVector<int> m_rowColumns;     // the before-save step's columns in DataRow layouts
    QVector<int> m_rowInfoColumns; // the info fields' columns in DataRow layouts
};
