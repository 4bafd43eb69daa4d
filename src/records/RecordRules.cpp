/*
 * Applies the record table's rules by hooking the recs cursor. Before each save it refuses a blank
 * A side artist and derives the song titles, modification dates, custom date texts and info lines.
 * After saves, inserts, edits and cancels it emits the signals that enable menus and buttons. It
 * also carries the record commands and the artist lookups that keep the artists table and the file
 * name columns in step. Questions go through the Prompter or the optional ask callbacks. The hooks
 * are removed in the destructor.
 */
#include "records/RecordRules.h"

#include "app/Session.h"
#include "app/TextHelpers.h"
#include "lists/ArtistNames.h"
#include "platform/Prompter.h"
#include "records/InfoFields.h"
#include "strips/StarPosition.h"

#include <QScopedValueRollback>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kRecs = QStringLiteral("recs");

// Both values are read before either is written, so neither side is lost.
void swapValues(DataSet &ds, const QString &a, const QString &b)
{
    const QVariant va = ds.value(a);
    const QVariant vb = ds.value(b);
    ds.setValue(a, vb);
    ds.setValue(b, va);
}

QString songOf(const QString &line1, const QString &line2)
{
    // The second title line is added after a space only when it has text. For example, "Hey" and
    // "Jude" give "Hey Jude", and a blank second line gives "Hey" unchanged.
    return line2.trimmed().isEmpty() ? line1 : line1 + QLatin1Char(' ') + line2;
}

// The columns the before-save step reads and writes.
enum SaveColumn {
    // The order must match kSaveColumnNames, because each value here is used as an index into that
    // array and into m_rowColumns.
    SaveArtistA, SaveTitleA1, SaveTitleA2, SaveTitleB1, SaveTitleB2, SaveSongA, SaveSongB, SaveModDate,
    SaveSModDate, SaveCustomD1, SaveCustomD2, SaveSCustomD1, SaveSCustomD2, SaveInfoA, SaveInfoB,
    SaveColumnCount
};

const char *const kSaveColumnNames[SaveColumnCount] = {
    "ARTISTA", "TITLEA1", "TITLEA2", "TITLEB1", "TITLEB2", "SONGA", "SONGB", "MODDATE",
    "SMODDATE", "CUSTOMD1", "CUSTOMD2", "SCUSTOMD1", "SCUSTOMD2", "INFOA", "INFOB",
};

// The info line from the texts of the info fields.
template <typename FieldText>
QString infoLineOf(int style, int index1, int index2, int sep, const QString &current, const FieldText &fieldText)
{
    // Style 1 takes the first field alone. Style 2 puts the separator between the two fields only
    // when both have text: "Mono" and "Stereo" give "Mono", the separator, then "Stereo", while
    // "Mono" with an empty second field gives just "Mono".
    switch (style) {
    case 1:
        return fieldText(index1);
    case 2: {
        const QString f1 = fieldText(index1);
        const QString f2 = fieldText(index2);
        if (!f1.isEmpty() && !f2.isEmpty())
            return f1 + infoLineSeparator(sep) + f2;
        return f1 + f2;
    }
    default:
        return current; // manual, or a style this program does not know
    }
}

// The cursor's current row, its columns by name.
struct CursorAccess
{
    DataSet &ds;
    static QString name(SaveColumn c) { return QLatin1String(kSaveColumnNames[c]); }
    QString string(SaveColumn c) const { return ds.string(name(c)); }
    QDate date(SaveColumn c) const { return ds.date(name(c)); }
    void set(SaveColumn c, const QVariant &v) { ds.setValue(name(c), v); }
    QString fieldText(int index) const
    {
        // An info field index that has no column gives an empty text, so no blank column name is
        // looked up.
        const QString column = infoFieldColumn(index);
        return column.isEmpty() ? QString() : ds.text(column);
    }
};

// A row held outside the cursor, its columns by the indexes resolved once.
struct RowAccess
{
    DataRow &row;
    // Filled by prepareRowChecks, so the column names are resolved once and not looked up again
    // for every row.
    const QVector<int> &columns;     // by SaveColumn
    const QVector<int> &infoColumns; // by info field index
    QString string(SaveColumn c) const { return row.string(columns[c]); }
    QDate date(SaveColumn c) const { return row.date(columns[c]); }
    void set(SaveColumn c, const QVariant &v) { row.setValue(columns[c], v); }
    QString fieldText(int index) const
    {
        // An index outside the resolved list gives an empty text.
        return index >= 0 && index < infoColumns.size() ? row.text(infoColumns[index]) : QString();
    }
};

// The values every save derives: song titles, and unless a bulk change
// runs, the modification date, the custom date texts and the info lines.
template <typename Access>
void deriveSavedValues(Access &a, const std::function<QDate()> &today, const InfoSettings &info)
{
    // The song titles are rebuilt on every save, bulk change or not, so they follow the title
    // lines.
    a.set(SaveSongA, songOf(a.string(SaveTitleA1), a.string(SaveTitleA2)));
    a.set(SaveSongB, songOf(a.string(SaveTitleB1), a.string(SaveTitleB2)));

    // During a bulk change, each row keeps its modification date, its custom date texts and its
    // info lines.
    if (!session().bulkChange) {
        const QDate now = today();
        a.set(SaveModDate, now);
        a.set(SaveSModDate, now.toString(Qt::ISODate));
        // The two custom dates are reached by adding n to SaveCustomD1 and SaveSCustomD1, which
        // works only because the enum lists D1 and D2 next to each other. An invalid or empty date
        // leaves its text column as it was.
        for (int n = 0; n < 2; ++n) {
            const QDate d = a.date(SaveColumn(SaveCustomD1 + n));
            if (d.isValid())
                a.set(SaveColumn(SaveSCustomD1 + n), d.toString(Qt::ISODate));
        }
        auto fieldText = [&a](int index) { return a.fieldText(index); };
        // Each info line is rebuilt from its own style, indexes and separator. A manual style
        // returns the current line, so writing it back changes nothing.
        a.set(SaveInfoA, infoLineOf(info.infoAStyle, info.infoA1Index, info.infoA2Index, info.infoASep,
                                    a.string(SaveInfoA), fieldText));
        a.set(SaveInfoB, infoLineOf(info.infoBStyle, info.infoB1Index, info.infoB2Index, info.infoBSep,
                                    a.string(SaveInfoB), fieldText));
    }
}

} // namespace

RecordRules::RecordRules(DataSet &recs, DataSet *artists, Settings &settings, QObject *parent)
    : QObject(parent), m_recs(recs), m_artists(artists), m_settings(settings)
{
    // The default star placer. A caller may replace it, or empty it so that no stars are placed.
    positionStars = [](DataSet &ds) { AutoPositionStars(ds); };
    // The hook ids are kept so the destructor can remove exactly these hooks. Otherwise the cursor
    // would call lambdas that hold a pointer to a destroyed object.
    m_hookIds << m_recs.addBeforeHook(DataSet::Event::Post, [this](DataSet &ds) { return checkBeforeSave(ds); });
    m_hookIds << m_recs.addAfterHook(DataSet::Event::Post, [this](DataSet &ds) { afterSave(ds); });
    m_hookIds << m_recs.addAfterHook(DataSet::Event::Insert, [this](DataSet &ds) { afterInsertOrEdit(ds); });
    m_hookIds << m_recs.addAfterHook(DataSet::Event::Edit, [this](DataSet &ds) { afterInsertOrEdit(ds); });
    m_hookIds << m_recs.addAfterHook(DataSet::Event::Cancel, [this](DataSet &ds) { afterCancel(ds); });
    // State changes drive the Save and Cancel buttons through recordStateChanged.
    connect(&m_recs, &DataSet::stateChanged, this, &RecordRules::recordStateChanged);
}

RecordRules::~RecordRules()
{
    for (int id : m_hookIds)
        m_recs.removeHook(id);
}

// ---------------------------------------------------------------------------
// Table handlers

QString RecordRules::infoLine(const DataSet &ds, int style, int index1, int index2, int sep, const QString &current)
{
    // The same lookup as CursorAccess::fieldText, written to work on a const cursor.
    return infoLineOf(style, index1, index2, sep, current, [&ds](int index) {
        const QString column = infoFieldColumn(index);
        return column.isEmpty() ? QString() : ds.text(column);
    });
}

bool RecordRules::checkBeforeSave(DataSet &ds)
{
    // Imports skip the artist check. Otherwise a blank A side artist cancels the whole edit, not
    // only this save, and ends any Add that is in progress.
    if (!session().importing && ds.string(QStringLiteral("ARTISTA")).trimmed().isEmpty()) {
        Prompter::current().error(QStringLiteral("The artist name may not be blank.\nThe new record entry is cancelled."));
        ds.cancel();
        session().adding = false;
        return false;
    }
    CursorAccess access{ds};
    // The derived values are written into the row before the post goes ahead, so they are saved in
    // the same post.
    deriveSavedValues(access, today, m_settings.info);
    return true;
}

// Resolves every save column, and every info field's column, to its index in this layout, once.
void RecordRules::prepareRowChecks(const DataRow &layout)
{
    m_rowColumns.clear();
    for (const char *name : kSaveColumnNames)
        m_rowColumns << layout.columnIndex(QLatin1String(name));
    m_rowInfoColumns.clear();
    for (int i = 0; i < infoFields().size(); ++i)
        m_rowInfoColumns << layout.columnIndex(infoFieldColumn(i));
}

bool RecordRules::checkBeforeSave(DataRow &row)
{
    // The indexes are built on the first row only. Rows with a different layout need
    // prepareRowChecks to be called again.
    if (m_rowColumns.size() != SaveColumnCount)
        prepareRowChecks(row);
    // Unlike the cursor version, this one cancels nothing; it only reports the error and returns
    // false.
    if (!session().importing && row.string(m_rowColumns[SaveArtistA]).trimmed().isEmpty()) {
        Prompter::current().error(QStringLiteral("The artist name may not be blank.\nThe new record entry is cancelled."));
        session().adding = false;
        return false;
    }
    RowAccess access{row, m_rowColumns, m_rowInfoColumns};
    deriveSavedValues(access, today, m_settings.info);
    return true;
}

void RecordRules::afterSave(DataSet &ds)
{
    // If the filter hides the row just saved and the grid becomes empty, the filter is cleared and
    // the cursor moved to the saved row. The key is taken before the filter is cleared.
    if (ds.isFiltered() && ds.isEmpty()) {
        const qint64 saved = ds.lastPostedKey();
        if (ds.clearFilter()) {
            ds.locate(saved);
            Q_EMIT filterSwitchedOff();
        }
    }
    // Only a save that ends an Add asks whether to enter another record. Answering No gives back
    // the Tools menu that NewRecord took away.
    if (session().adding) {
        session().adding = false;
        if (Prompter::current().yesNo(QStringLiteral("Enter another record?")))
            Q_EMIT addAnotherRequested();
        else
            Q_EMIT toolsMenuEnabledChanged(true);
    }
    // Once a save is done there is nothing left to save on the tab.
    Q_EMIT tabSaveEnabledChanged(false);
}

void RecordRules::afterInsertOrEdit(DataSet &)
{
    Q_EMIT tabSaveEnabledChanged(true);
}

void RecordRules::afterCancel(DataSet &)
{
    // A cancelled Add gives the Tools menu back as well; it was taken away
    // only for the time of the Add.
    if (session().adding)
        Q_EMIT toolsMenuEnabledChanged(true);
    // adding is cleared after the test above, so both a cancelled Add and an ordinary cancel end
    // with it false.
    session().adding = false;
    Q_EMIT tabSaveEnabledChanged(false);
}

void RecordRules::recordStateChanged(DataSet::State state)
{
    // The buttons are on exactly while the cursor is in Edit or Insert, and the signal is sent
    // only while recordsActive is set.
    if (session().recordsActive)
        Q_EMIT saveCancelEnabledChanged(state == DataSet::State::Edit || state == DataSet::State::Insert);
}

// ---------------------------------------------------------------------------
// New records and numbers

qint64 RecordRules::nextRecordNumber() const
{
    // On an empty table, max + 1 is NULL and gives 0, as a failed query does. Otherwise the value
    // is read as a double and truncated; a highest RECNUM of 41 gives 42.
    QSqlQuery q(m_recs.database());
    if (!q.exec(QStringLiteral("select max(recnum) + 1 as LRECNUM from recs")) || !q.next() || q.value(0).isNull())
        return 0;
    return qint64(q.value(0).toDouble());
}

bool RecordRules::NewRecord(const QString &carriedTitle)
{
    DataSet &ds = m_recs;
    // A pending edit is saved first. If that save is refused, no new row is started.
    if (ds.isEditing() && !ds.post())
        return false;
    PreferenceValues &prefs = m_settings.prefs;

    qint64 number = 0;
    // When the table has rows, the number is the next free one, or 0 when auto numbering is off.
    // For the very first record the user is asked for a starting number. A cancelled answer ends
    // the command; otherwise a non-zero answer switches auto numbering on and zero switches it
    // off. Without an askStartingNumber callback the first record gets 0.
    if (ds.tableRowCount() > 0) {
        number = prefs.autoNumber ? nextRecordNumber() : 0;
    } else {
        const std::optional<qint64> first = askStartingNumber ? askStartingNumber() : std::optional<qint64>(0);
        if (!first)
            return false;
        number = *first;
        prefs.autoNumber = number != 0;
    }

    if (!ds.insert())
        return false;
    // adding stays set until the save or cancel hooks clear it. afterSave reads it to decide
    // whether to ask "Enter another record?".
    session().adding = true;
    Q_EMIT toolsMenuEnabledChanged(false);

    ds.setValue(QStringLiteral("ARTISTA"), QString());
    ds.setValue(QStringLiteral("ARTISTB"), QString());
    ds.setValue(QStringLiteral("DISPARTIST"), QString());
    ds.setValue(QStringLiteral("TITLEA1"), carriedTitle);
    ds.setValue(QStringLiteral("RECNUM"), number);

    // The speed text also picks the default background: "78" gets the 78 image, and any other
    // speed gets the 45 image.
    const QString speed = prefs.defRpmText();
    ds.setValue(QStringLiteral("PB"), speed);
    ds.setValue(QStringLiteral("PRINT"), prefs.printNew);
    ds.setValue(QStringLiteral("PNUM"), prefs.defCopies);
    // As isManualDisplayMode reads it, PBNUM 0 means the strip artist is built automatically and
    // any other value means it is manual.
    ds.setValue(QStringLiteral("PBNUM"), prefs.autoStripArtist ? 0 : 1);
    ds.setValue(QStringLiteral("BIMAGE"), speed == QLatin1String("78") ? prefs.def78Image : prefs.def45Image);

    if (prefs.addLoc)
        ds.setValue(QStringLiteral("LOCATION"), prefs.location);
    if (prefs.addLabel)
        ds.setValue(QStringLiteral("LABEL"), prefs.defLabel);
    if (prefs.addStyle)
        ds.setValue(QStringLiteral("STYLE"), prefs.defStyle);
    if (prefs.addCondition)
        ds.setValue(QStringLiteral("CONDITION"), prefs.defCondition);
    // Cost and value are always set, to 0 when the preference is off, so they are never left
    // empty.
    ds.setValue(QStringLiteral("RECCOST"), prefs.addCost ? prefs.defCost : 0.0);
    ds.setValue(QStringLiteral("RECVAL"), prefs.addCost ? prefs.defValue : 0.0);

    const QDate now = today();
    ds.setValue(QStringLiteral("EP"), false);
    ds.setValue(QStringLiteral("OSLEEVE"), false);
    // INDATE and MODDATE hold the date and SINDATE and SMODDATE its ISO text, all taken from one
    // call to today() so that they agree.
    ds.setValue(QStringLiteral("INDATE"), now);
    ds.setValue(QStringLiteral("MODDATE"), now);
    ds.setValue(QStringLiteral("SINDATE"), now.toString(Qt::ISODate));
    ds.setValue(QStringLiteral("SMODDATE"), now.toString(Qt::ISODate));
    ds.setValue(QStringLiteral("RECQTY"), 1);
    ds.setValue(QStringLiteral("ASCRIPT"), 0);
    ds.setValue(QStringLiteral("BSCRIPT"), 0);
    ds.setValue(QStringLiteral("STARPRINT"), prefs.addStar);
    ds.setValue(QStringLiteral("SIMAGE"), prefs.defStarImage);
    ds.setValue(QStringLiteral("WISH"), false);

    if (prefs.addCustom) {
        ds.setValue(QStringLiteral("CUSTOMS1"), prefs.custS1);
        ds.setValue(QStringLiteral("CUSTOMS2"), prefs.custS2);
        ds.setValue(QStringLiteral("CUSTOMS3"), prefs.custS3);
        ds.setValue(QStringLiteral("CUSTOML1"), prefs.custL1);
        ds.setValue(QStringLiteral("CUSTOML2"), prefs.custL2);
        ds.setValue(QStringLiteral("CUSTOMN1"), prefs.custN1);
        ds.setValue(QStringLiteral("CUSTOMN2"), prefs.custN2);
        ds.setValue(QStringLiteral("CUSTOMN3"), prefs.custN3);
        // A custom date preference that enteredDate does not turn into a valid date stores a null
        // date and leaves its text column unset.
        const QDate d1 = enteredDate(prefs.custD1);
        const QDate d2 = enteredDate(prefs.custD2);
        ds.setValue(QStringLiteral("CUSTOMD1"), d1.isValid() ? QVariant(d1) : QVariant());
        ds.setValue(QStringLiteral("CUSTOMD2"), d2.isValid() ? QVariant(d2) : QVariant());
        if (d1.isValid())
            ds.setValue(QStringLiteral("SCUSTOMD1"), d1.toString(Qt::ISODate));
        if (d2.isValid())
            ds.setValue(QStringLiteral("SCUSTOMD2"), d2.toString(Qt::ISODate));
    } else {
        // Without custom defaults, only the two logical custom columns are set, both to false.
        ds.setValue(QStringLiteral("CUSTOML1"), false);
        ds.setValue(QStringLiteral("CUSTOML2"), false);
    }

    Q_EMIT displayModeChanged(isManualDisplayMode());
    Q_EMIT previewChanged();
    if (prefs.openDiscogs)
        Q_EMIT openDiscogsPasteRequested();
    if (prefs.openDiscogsLookUp)
        Q_EMIT openDiscogsLookUpRequested();
    return true;
}

// ---------------------------------------------------------------------------
// Artists and the display artist

std::optional<QString> RecordRules::artistFile(const QString &name) const
{
    // nullopt means the artist is not listed or the query failed. An empty string means the artist
    // is listed without a file name, and the callers handle that case differently.
    QSqlQuery q(m_recs.database());
    q.prepare(QStringLiteral("select artfile from artists where artname = ?"));
    q.addBindValue(name);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QString RecordRules::askFileName(const ArtistFileRequest &request)
{
    std::optional<QString> answer;
    if (askArtistFileName)
        answer = askArtistFileName(request);
    // The dialog cannot be left without a file name; a blank one would leave
    // the artist unfiled, so the proposal stands in for it.
    if (!answer || answer->trimmed().isEmpty())
        return request.proposed;
    // The answer is trimmed, so leading or trailing spaces do not reach the artfile column.
    return answer->trimmed();
}

void RecordRules::storeArtistFile(const QString &name, const QString &file)
{
    QSqlQuery q(m_recs.database());
    q.prepare(QStringLiteral("UPDATE artists SET artfile = ? where artname = ?"));
    // The file name is cut to 60 characters, as addArtist also does.
    q.addBindValue(file.left(60));
    q.addBindValue(name);
    if (!q.exec())
        Prompter::current().error(QStringLiteral("The artist file name could not be saved.\n") + q.lastError().text());
    // The artist list is re-read even when the update failed.
    artistsChanged();
}

// A failed insert shows the error and returns false without refreshing the artist list.
bool RecordRules::addArtist(const QString &name, const QString &file)
{
    QSqlQuery q(m_recs.database());
    q.prepare(QStringLiteral("INSERT INTO artists (artname, artfile) VALUES (?, ?)"));
    q.addBindValue(name.left(60));
    q.addBindValue(file.left(60));
    if (!q.exec()) {
        Prompter::current().error(QStringLiteral("The artist could not be added.\n") + q.lastError().text());
        return false;
    }
    artistsChanged();
    return true;
}

void RecordRules::artistsChanged()
{
    // m_artists may be null; the RecordRules built in rewriteColumn passes none.
    if (m_artists && m_artists->isOpen())
        m_artists->refresh();
}

bool RecordRules::isManualDisplayMode() const
{
    // Any non-zero PBNUM counts as manual.
    return m_recs.value(QStringLiteral("PBNUM")).toInt() != 0;
}

void RecordRules::applyAutoDisplayArtist()
{
    m_recs.setValue(QStringLiteral("DISPARTIST"),
                    AutoDisplayArtist(m_recs.string(QStringLiteral("ARTISTA")), m_recs.string(QStringLiteral("ARTISTB"))));
}

void RecordRules::artistAChanged(const QString &name)
{
    DataSet &ds = m_recs;
    // Whether the row is new decides below whether a blank B side takes the A artist without
    // asking.
    const bool inserting = ds.state() == DataSet::State::Insert;
    if (name.trimmed().isEmpty()) {
        // Nothing to look up; the save refuses a blank A side artist.
        ds.setValue(QStringLiteral("ARTISTA"), name);
        Q_EMIT previewChanged();
        return;
    }
    const bool automatic = !isManualDisplayMode();
    const std::optional<QString> known = artistFile(name);
    if (known) {
        QString file = *known;
        if (file.trimmed().isEmpty()) {
            // A listed artist with a blank file name is asked for one, and the answer is stored on
            // the artist, not only on this record.
            file = askFileName({name, MakeArtistFileName(name, m_settings.prefs.removeThe), false});
            storeArtistFile(name, file);
        }
        ds.setValue(QStringLiteral("ARTISTA"), name);
        ds.setValue(QStringLiteral("DISPARTA"), file);
        const QString artistB = ds.string(QStringLiteral("ARTISTB"));
        // When the B side differs, it follows A without a question only on a new row whose B side
        // is still blank. Otherwise the user is asked.
        if (artistB != name) {
            const bool follow = (inserting && artistB.trimmed().isEmpty())
                                || Prompter::current().yesNo(QStringLiteral("Change the B-Side Artist to\n") + name + QLatin1Char('?'));
            if (follow) {
                ds.setValue(QStringLiteral("ARTISTB"), name);
                ds.setValue(QStringLiteral("DISPARTB"), file);
            }
        }
    } else {
        if (automatic)
            ds.setValue(QStringLiteral("DISPARTIST"), name);
        const QString file = askFileName({name, MakeArtistFileName(name, m_settings.prefs.removeThe), true});
        addArtist(name, file);
        ds.setValue(QStringLiteral("ARTISTA"), name);
        ds.setValue(QStringLiteral("DISPARTA"), file);
        // When the artist is new, a blank B side takes the same artist and file without asking.
        if (ds.string(QStringLiteral("ARTISTB")).trimmed().isEmpty()) {
            ds.setValue(QStringLiteral("ARTISTB"), name);
            ds.setValue(QStringLiteral("DISPARTB"), file);
        }
    }
    // In automatic mode the strip artist is rebuilt from both sides once every change is in. The
    // stars are then placed again, because they sit beside the artist line.
    if (automatic)
        applyAutoDisplayArtist();
    if (ds.boolean(QStringLiteral("STARPRINT")) && positionStars)
        positionStars(ds);
    Q_EMIT previewChanged();
}

void RecordRules::artistBChanged(const QString &name)
{
    DataSet &ds = m_recs;
    // Clearing the B side also clears its file name, and no lookup is made.
    if (name.trimmed().isEmpty()) {
        ds.setValue(QStringLiteral("ARTISTB"), name);
        ds.setValue(QStringLiteral("DISPARTB"), QString());
    } else {
        const std::optional<QString> known = artistFile(name);
        if (known) {
            QString file = *known;
            if (file.trimmed().isEmpty()) {
                file = askFileName({name, MakeArtistFileName(name, m_settings.prefs.removeThe), false});
                storeArtistFile(name, file);
            }
            ds.setValue(QStringLiteral("ARTISTB"), name);
            ds.setValue(QStringLiteral("DISPARTB"), file);
        } else {
            const QString file = askFileName({name, MakeArtistFileName(name, m_settings.prefs.removeThe), false});
            addArtist(name, file);
            ds.setValue(QStringLiteral("ARTISTB"), name);
            ds.setValue(QStringLiteral("DISPARTB"), file);
            // A new B artist also fills a blank A side, the reverse of artistAChanged.
            if (ds.string(QStringLiteral("ARTISTA")).trimmed().isEmpty()) {
                ds.setValue(QStringLiteral("ARTISTA"), name);
                ds.setValue(QStringLiteral("DISPARTA"), file);
            }
        }
    }
    if (!isManualDisplayMode())
        applyAutoDisplayArtist();
    if (ds.boolean(QStringLiteral("STARPRINT")) && positionStars)
        positionStars(ds);
    Q_EMIT previewChanged();
}

void RecordRules::buildDisplayArtist(const QString &boxA, const QString &boxB)
{
    // Nothing is built while the A side artist is empty. The strip artist comes from the two texts
    // passed in, not from the stored sides.
    if (m_recs.string(QStringLiteral("ARTISTA")).isEmpty())
        return;
    if (!m_recs.edit())
        return;
    m_recs.setValue(QStringLiteral("DISPARTIST"), AutoDisplayArtist(boxA, boxB));
    Q_EMIT previewChanged();
}

void RecordRules::setManualDisplayMode()
{
    if (!m_recs.edit())
        return;
    m_recs.setValue(QStringLiteral("PBNUM"), 1);
    Q_EMIT displayModeChanged(true);
}

void RecordRules::setAutoDisplayMode()
{
    if (!m_recs.edit())
        return;
    m_recs.setValue(QStringLiteral("PBNUM"), 0);
    // Switching to automatic rebuilds the strip artist at once from the stored sides.
    applyAutoDisplayArtist();
    Q_EMIT displayModeChanged(false);
    Q_EMIT previewChanged();
}

bool RecordRules::rebuildDisplayArtist()
{
    // In manual mode the user must agree first, because rebuilding switches the row to automatic.
    // In automatic mode it rebuilds without asking.
    if (isManualDisplayMode()
        && !Prompter::current().yesNo(QStringLiteral("Rebuilding the Title Strip Artist will\nreturn this record to the Auto mode.\n\nContinue?")))
        return false;
    setAutoDisplayMode();
    return true;
}

void RecordRules::checkManualDisplayArtist()
{
    if (!isManualDisplayMode())
        return;
    const QString artistA = m_recs.string(QStringLiteral("ARTISTA"));
    // There is nothing to ask when the strip artist already equals the A side artist.
    if (m_recs.string(QStringLiteral("DISPARTIST")) == artistA)
        return;
    if (Prompter::current().yesNo(QStringLiteral("Change Title Strip Artist to A Side Artist?"))) {
        m_recs.setValue(QStringLiteral("DISPARTIST"), artistA);
        Q_EMIT previewChanged();
    }
}

// ---------------------------------------------------------------------------
// Record commands

bool RecordRules::changeSpeed()
{
    // Without a speed dialog or a current row the command does nothing. Choosing the speed the row
    // already has also changes nothing.
    if (!askSpeed || m_recs.position() < 0)
        return false;
    const QString current = m_recs.string(QStringLiteral("PB")).trimmed();
    const std::optional<QString> chosen = askSpeed(current);
    if (!chosen || *chosen == current)
        return false;
    applySpeed(*chosen);
    return true;
}

void RecordRules::applySpeed(const QString &pb)
{
    // Any speed other than "78" or "33" is stored as "45"; for example, "16" becomes "45". The
    // background and STARTOP depend only on whether the speed is 78.
    const bool is78 = pb == QLatin1String("78");
    const PreferenceValues &prefs = m_settings.prefs;
    m_recs.setValue(QStringLiteral("PB"), is78 ? QStringLiteral("78") : pb == QLatin1String("33") ? QStringLiteral("33") : QStringLiteral("45"));
    m_recs.setValue(QStringLiteral("BIMAGE"), is78 ? prefs.def78Image : prefs.def45Image);
    m_recs.setValue(QStringLiteral("STARTOP"), is78 ? 0.26 : 0.42);
    const QString type = is78 ? QStringLiteral("78") : QStringLiteral("45");
    // The record type is only "78" or "45", so switching between 45 and 33 emits no
    // recordTypeChanged.
    if (m_settings.recordType != type) {
        m_settings.recordType = type;
        Q_EMIT recordTypeChanged(type);
    }
    Q_EMIT previewChanged();
}

bool RecordRules::flipSides()
{
    DataSet &ds = m_recs;
    // The row is put into edit here and saved at once. A refused save returns false, but the
    // preview is still updated.
    if (ds.position() < 0 || !ds.edit())
        return false;
    swapValues(ds, QStringLiteral("ARTISTA"), QStringLiteral("ARTISTB"));
    // Each file name belongs to its artist and goes along with it.
    swapValues(ds, QStringLiteral("DISPARTA"), QStringLiteral("DISPARTB"));
    // The titles swap line by line, A1 with B1 and A2 with B2. The before-save step rebuilds SONGA
    // and SONGB from them.
    swapValues(ds, QStringLiteral("TITLEA1"), QStringLiteral("TITLEB1"));
    swapValues(ds, QStringLiteral("TITLEA2"), QStringLiteral("TITLEB2"));
    // The strip artist is rebuilt from the swapped sides whatever the display mode.
    applyAutoDisplayArtist();
    const bool ok = ds.post();
    Q_EMIT previewChanged();
    return ok;
}

bool RecordRules::copyRecord()
{
    DataSet &ds = m_recs;
    if (ds.isEditing() && !ds.post())
        return false;
    if (ds.position() < 0)
        return false;
    const QString song = ds.string(QStringLiteral("SONGA"));
    qint64 number = 0;
    // With auto numbering, the user picks the copy's number and is offered the source record's
    // number and the next free one. Without auto numbering, the copy gets 0. A missing
    // askCopyNumber callback ends the command.
    if (m_settings.prefs.autoNumber) {
        if (!askCopyNumber)
            return false;
        const std::optional<qint64> chosen = askCopyNumber(QStringLiteral("Copy ") + song,
                                                           qint64(ds.number(QStringLiteral("RECNUM"))), nextRecordNumber());
        if (!chosen)
            return false;
        number = *chosen;
    }
    if (!Prompter::current().yesNo(QStringLiteral("Copy ") + song + QLatin1Char('?')))
        return false;

    // The values are captured before insert moves the cursor to the new row. The key column is
    // left out so the new row gets its own key.
    QList<QPair<QString, QVariant>> values;
    for (const DataSet::Column &c : ds.columns())
        if (c.name.compare(ds.keyColumn(), Qt::CaseInsensitive) != 0)
            values << qMakePair(c.name, ds.value(c.name));
    if (!ds.insert())
        return false;
    for (const auto &[name, value] : values)
        ds.setValue(name, value);
    // The RECNUM copied from the source row is overwritten with the chosen number.
    ds.setValue(QStringLiteral("RECNUM"), number);
    if (!ds.post())
        return false;
    Prompter::current().information(QStringLiteral("Copy completed"));
    return true;
}

bool RecordRules::changeRecordNumber()
{
    if (!askRecordNumber || m_recs.position() < 0)
        return false;
    const std::optional<qint64> chosen = askRecordNumber(qint64(m_recs.number(QStringLiteral("RECNUM"))));
    if (!chosen)
        return false;
    // The number is set on the cursor but not posted here.
    return m_recs.setValue(QStringLiteral("RECNUM"), *chosen);
}

bool RecordRules::changeTitleCase(TitleCase mode)
{
    DataSet &ds = m_recs;
    // Having no current row is accepted only while a new row is being inserted.
    if (ds.position() < 0 && ds.state() != DataSet::State::Insert)
        return false;
    // SONGA and SONGB are changed too, but the save rebuilds them from the title lines.
    for (const char *column : {"TITLEA1", "TITLEA2", "SONGA", "TITLEB1", "TITLEB2", "SONGB"}) {
        const QString name = QLatin1String(column);
        const QString text = ds.string(name);
        switch (mode) {
        case TitleCase::Upper:
            ds.setValue(name, text.toUpper());
            break;
        case TitleCase::Proper:
            ds.setValue(name, ProperCase(text));
            break;
        case TitleCase::Lower:
            ds.setValue(name, text.toLower());
            break;
        }
    }
    const bool ok = ds.post();
    Q_EMIT previewChanged();
    return ok;
}

// Uses its own cursor and its own RecordRules, so every changed row is saved through the same
// before-save rules as an edit made in the window.
bool RecordRules::rewriteColumn(const QSqlDatabase &db, const QString &column,
                                const std::function<QString(const QString &)> &transform, Settings &settings,
                                QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    DataSet recs(QStringLiteral("recs"), db);
    if (!recs.open())
        return fail(recs.lastError());
    // The column is checked first because its name goes into the SQL text; names cannot be bound
    // as values. The table's own spelling of the name is the one quoted.
    if (!recs.hasColumn(column))
        return fail(QStringLiteral("The record table has no column %1.").arg(column));
    QList<std::pair<qint64, QString>> changes;
    {
        QSqlQuery q(db);
        // Rows whose value is NULL are skipped, and only rows whose text the transform changes are
        // kept, in RLOC order.
        if (!q.exec(QStringLiteral("SELECT RLOC, \"%1\" FROM recs WHERE \"%1\" IS NOT NULL ORDER BY RLOC")
                        .arg(recs.columns()[recs.columnIndex(column)].name)))
            return fail(q.lastError().text());
        while (q.next()) {
            const QString old = q.value(1).toString();
            const QString now = transform(old);
            if (now != old)
                changes.append({q.value(0).toLongLong(), now});
        }
    }
    // A RecordRules on this cursor hooks its saves, so the derived values are kept up to date.
    RecordRules rules(recs, nullptr, settings);
    // A record saved for a list's sake is not refused for its blank artist.
    const QScopedValueRollback<bool> importing(session().importing, true);
    // QScopedValueRollback puts both session flags back on every return path.
    const QScopedValueRollback<bool> adding(session().adding, false);
    for (const auto &[key, value] : std::as_const(changes)) {
        // A key the cursor cannot locate is skipped.
        if (!recs.locate(key))
            continue;
        recs.setValue(column, value);
        // The first refused save cancels that row and ends the run. Rows already posted stay
        // changed.
        if (!recs.post()) {
            const QString text = recs.lastError();
            recs.cancel();
            return fail(text);
        }
    }
    return true;
}

void RecordRules::yearALeft()
{
    // Only on a new row with the preference on, and only while the B side year is blank, so a year
    // typed for the B side is kept.
    if (m_recs.state() != DataSet::State::Insert || !m_settings.prefs.fillYear)
        return;
    if (m_recs.string(QStringLiteral("RELEASEB")).trimmed().isEmpty())
        m_recs.setValue(QStringLiteral("RELEASEB"), m_recs.string(QStringLiteral("RELEASEA")));
}

bool RecordRules::deleteCurrent()
{
    DataSet &ds = m_recs;
    // With at most one row in the table the delete is refused with an explanation.
    if (ds.tableRowCount() <= 1) {
        Prompter::current().information(
            QStringLiteral("You may not delete the only record in the data file\nIf the Demo Record exists, first enter a record of your own\nthen you will be able to delete the Demo Record."));
        return false;
    }
    if (ds.position() < 0)
        return false;
    if (!Prompter::current().yesNo(QStringLiteral("Delete ") + ds.string(QStringLiteral("SONGA")) + QLatin1Char('\n')
                                   + QStringLiteral("by ") + ds.string(QStringLiteral("ARTISTA")) + QLatin1Char('?')))
        return false;
    // An edit in progress is dropped, not saved, before the row is removed.
    if (ds.isEditing())
        ds.cancel();
    return ds.remove();
}

bool RecordRules::deleteRecords(const QList<qint64> &keys)
{
    if (keys.isEmpty())
        return false;
    // The count shown is the number of keys passed in.
    if (!Prompter::current().yesNo(QStringLiteral("Delete ") + QString::number(keys.size()) + QStringLiteral(" Records?")))
        return false;
    DataSet &ds = m_recs;
    if (ds.isEditing())
        ds.cancel();
    // All or nothing, also inside a caller's transaction.
    QSqlQuery q(ds.database());
    bool ok = q.exec(QStringLiteral("SAVEPOINT delete_records"));
    QString error = ok ? QString() : q.lastError().text();
    if (ok) {
        q.prepare(QStringLiteral("DELETE FROM recs WHERE RLOC = ?"));
        for (qint64 key : keys) {
            q.bindValue(0, key);
            if (!q.exec()) {
                ok = false;
                error = q.lastError().text();
                break;
            }
        }
        q.finish();
        QSqlQuery end(ds.database());
        // ROLLBACK TO undoes the deletes but leaves the savepoint open, so RELEASE still has to
        // follow on both paths.
        if (!ok)
            end.exec(QStringLiteral("ROLLBACK TO delete_records"));
        // If RELEASE fails after deletes that succeeded, they are rolled back and the savepoint
        // released again, so no partial delete remains.
        if (!end.exec(QStringLiteral("RELEASE delete_records")) && ok) {
            ok = false;
            error = end.lastError().text();
            end.exec(QStringLiteral("ROLLBACK TO delete_records"));
            end.exec(QStringLiteral("RELEASE delete_records"));
        }
    }
    if (!ok) {
        Prompter::current().error(QStringLiteral("The records could not be deleted.\n") + error);
        // The cursor is re-read on both paths, so it either drops the deleted rows or shows the
        // unchanged table.
        ds.refresh();
        return false;
    }
    ds.refresh();
    return true;
}
