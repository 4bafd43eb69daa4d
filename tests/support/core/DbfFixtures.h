/*
 * Writes small dBASE tables with shapelib so the import tests can build the files of version 4.5
 * and version 5 installations. write turns a Table (a field list plus rows keyed by field name)
 * into a file, then patches the header's language driver byte, and cutShort can truncate the
 * result. The version builders supply the fixed field lists and file names. writeVersion5 also
 * lays down ini texts and placeholder picture files under the installation folder.
 */
#pragma once

// Small DBF files for the import tests, written with shapelib's writer.
// Each builder takes only the values a test cares about; every other field
// stays blank.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <shapefil.h>

#include <optional>
#include <utility>

namespace DbfFixtures {

struct Field
{
    QByteArray name;
    // The letter goes to shapelib as it stands. write stores N as a number, L by its first letter,
    // C as text, and D and M as raw bytes padded to the width.
    char type = 'C'; // C, N, L, D or M
    int width = 30;
    int decimals = 0;
};

// One record: field name (any case) -> value as text ("T"/"F" for logicals,
// "YYYYMMDD" for dates).
using Row = QHash<QString, QString>;

struct Table
{
    // Lets callers write a table as {fields, rows} or {fields, rows, deleted}, leaving the
    // language driver byte at its default.
    Table(QList<Field> f = {}, QList<Row> r = {}, QSet<int> d = {})
        : fields(std::move(f)), rows(std::move(r)), deleted(std::move(d)) {}
    QList<Field> fields;
    QList<Row> rows;
    QSet<int> deleted;                 // rows (from 0) marked deleted
    unsigned char languageDriver = 0x57; // header byte 29; 0x57 = Windows ANSI, 0 = says nothing
};

// Encodes a text for a Windows-1252 file (the tests use Latin-1 letters).
inline QByteArray windows1252(const QString &text)
{
    // Latin-1 and Windows-1252 agree everywhere except 0x80 to 0x9F, so the bytes are right for
    // every character outside that range.
    return text.toLatin1();
}

// Works in three passes: the fields, then each row's values and deletion mark, then the header
// byte. Only a failure to create the file or a field, or to patch the byte, returns false; the
// results of the value writes are not checked. When a field fails, the partly built file stays at
// path.
inline bool write(const QString &path, const Table &table)
{
    QFile::remove(path);
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "");
    if (!h)
        return false;
    for (const Field &f : table.fields)
        if (DBFAddNativeFieldType(h, f.name.constData(), f.type, f.width, f.decimals) < 0) {
            DBFClose(h);
            return false;
        }
    for (int r = 0; r < table.rows.size(); ++r) {
        // Keys are upper-cased so a row may name its fields in any case. If two keys differ only
        // in case, which value survives depends on QHash iteration order.
        QHash<QString, QString> row;
        for (auto it = table.rows.at(r).cbegin(); it != table.rows.at(r).cend(); ++it)
            row.insert(it.key().toUpper(), it.value());
        for (int i = 0; i < table.fields.size(); ++i) {
            const Field &f = table.fields.at(i);
            const QString value = row.value(QString::fromLatin1(f.name).toUpper());
            // A missing or empty value becomes a NULL attribute, so a row never has to list every
            // field.
            if (value.isEmpty()) {
                DBFWriteNULLAttribute(h, r, i);
                continue;
            }
            if (f.type == 'N')
                DBFWriteDoubleAttribute(h, r, i, value.toDouble());
            else if (f.type == 'L')
                DBFWriteLogicalAttribute(h, r, i, value.at(0).toLatin1());
            else {
                QByteArray bytes = windows1252(value);
                if (f.type == 'C') {
                    DBFWriteStringAttribute(h, r, i, bytes.constData());
                } else {
                    // Written raw, cut to the field width and then space-padded: "ab" in a field
                    // of width 8 becomes "ab" followed by six spaces, and a longer value loses its
                    // tail.
                    bytes = bytes.left(f.width).leftJustified(f.width, ' ');
                    DBFWriteAttributeDirectly(h, r, i, bytes.data());
                }
            }
        }
        // Indices in deleted that lie past the last row are never reached, so they have no effect.
        if (table.deleted.contains(r))
            DBFMarkRecordDeleted(h, r, 1);
    }
    DBFClose(h);
    // The language driver byte, set after shapelib has written its own.
    QFile file(path);
    // ReadWrite keeps what shapelib wrote, so only the one byte at offset 29 changes.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(29))
        return false;
    const char driver = char(table.languageDriver);
    return file.write(&driver, 1) == 1;
}

// A file whose last records are missing (as after an interrupted copy).
inline bool cutShort(const QString &path, int bytes = 40)
{
    // Removes bytes from the end while the header still gives the full record count. A version 4.5
    // record takes 1207 bytes (a deletion flag plus 23×40, 6×1 and 14×20), so the default of 40
    // cuts into the last record without removing it whole.
    QFile file(path);
    return file.resize(file.size() - bytes);
}

// --- Version 4.5: "records.dbf", 43 fields --------------------------------

inline QList<Field> version45Fields()
{
    QList<Field> f;
    // Order matters: 23 text fields of width 40, then six logicals, then the unread fields.
    for (const char *name : {"TSTRIP", "TSTRIP1", "TSTRIP2", "ARTIST1", "ARTIST2", "TITLE1", "TITLE1A", "TITLE2",
                             "TITLE2A", "LABEL", "MFG_ID", "STYLE", "CONDITION", "REMARKS", "RELEASE1", "RELEASE2",
                             "CHART1", "CHART2", "VALUE", "COST", "CUSTOM1", "CUSTOM2", "CUSTOM3"})
        f << Field{name, 'C', 40, 0};
    for (const char *name : {"EP", "OSLEEVE", "SUPERA", "SUBA", "SUPERB", "SUBB"})
        f << Field{name, 'L', 1, 0};
    // Fields of version 4.5 that the import does not read.
    for (const char *name : {"INFO1", "INFO2", "LOCATE", "SLOT", "QTY", "STRIPIMG", "STARIMG", "MARKED", "COPIES",
                             "ENTERED", "CHANGED", "NOTE1", "NOTE2", "NOTE3"})
        f << Field{name, 'C', 20, 0};
    return f; // 43
}

// The result of mkpath is not checked, so a folder that cannot be made shows up as a failed write.
inline bool writeVersion45(const QString &folder, const QList<Row> &rows, const QSet<int> &deleted = {})
{
    QDir().mkpath(folder);
    return write(QDir(folder).filePath(QStringLiteral("records.dbf")), {version45Fields(), rows, deleted});
}

// --- Version 5: "rec45.dbf"/"rec78.dbf" (53 fields), "stylano.dbf" -------

inline QList<Field> version5RecordFields()
{
    QList<Field> f;
    // Membership in these sets decides each field's type, and any name in none of them becomes
    // text.
    const QSet<QByteArray> numbers{"RECNUM", "RECCOST", "RECVAL", "RECQTY", "CUSTOMN1", "CUSTOMN2", "CUSTOMN3",
                                   "PNUM", "STARTOP", "STARLEFT", "STARRIGHT", "PBNUM"};
    const QSet<QByteArray> logicals{"EP", "OSLEEVE", "CUSTOML1", "CUSTOML2", "SUPERA", "SUBA", "SUPERB", "SUBB",
                                    "STARPRINT"};
    const QSet<QByteArray> dates{"INDATE", "MODDATE", "CUSTOMD1", "CUSTOMD2"};
    for (const char *name :
         {"RECNUM", "ARTISTA", "TITLEA1", "TITLEB1", "ARTISTB", "TITLEA2", "TITLEB2", "INFOA", "INFOB", "LABEL",
          "MFG_ID", "RELEASEA", "RELEASEB", "CHARTA", "CHARTB", "STYLE", "CONDITION", "LOCATION", "SLOT", "RECCOST",
          "RECVAL", "EP", "OSLEEVE", "INDATE", "MODDATE", "RECQTY", "DISPARTIST", "DISPARTA", "DISPARTB",
          "CUSTOMS1", "CUSTOMS2", "CUSTOMS3", "CUSTOML1", "CUSTOML2", "CUSTOMN1", "CUSTOMN2", "CUSTOMN3",
          "CUSTOMD1", "CUSTOMD2", "REMARKS", "PB", "PNUM", "SUPERA", "SUBA", "SUPERB", "SUBB", "BIMAGE", "SIMAGE",
          "STARPRINT", "STARTOP", "STARLEFT", "STARRIGHT", "PBNUM"}) {
        const QByteArray n(name);
        // Numbers have width 12. RECCOST, RECVAL and the STAR numbers get 3 decimals, so STARTOP
        // is N(12,3) while RECNUM is N(12,0). STARPRINT is not in numbers and so falls through to
        // the logicals.
        if (numbers.contains(n))
            f << Field{n, 'N', 12, n.startsWith("STAR") || n == "RECCOST" || n == "RECVAL" ? 3 : 0};
        else if (logicals.contains(n))
            f << Field{n, 'L', 1, 0};
        else if (dates.contains(n))
            f << Field{n, 'D', 8, 0};
        else
            f << Field{n, 'C', n == "DISPARTIST" ? 130 : n == "BIMAGE" || n == "SIMAGE" ? 100 : 60, 0};
    }
    return f; // 53
}

inline QList<Field> version5LocationFields()
{
    // The thirteen fields of stylano.dbf. CAPACITY is the only number.
    return {{"JUKENAME", 'C', 30, 0}, {"RECTYPE", 'C', 3, 0},   {"MAKE", 'C', 40, 0},     {"MODEL", 'C', 40, 0},
            {"SERIALNO", 'C', 40, 0}, {"CAPACITY", 'N', 5, 0},  {"MLOCATION", 'C', 10, 0}, {"MCOMMENTS", 'C', 10, 0},
            {"LOCATION", 'C', 60, 0}, {"LOC2", 'C', 60, 0},     {"LOC3", 'C', 60, 0},     {"LOC4", 'C', 60, 0},
            {"COMMENTS", 'C', 250, 0}};
}

// A version 5 installation folder: L/Data with the files asked for, and
// picture folders under L. A file is written only when it is given.
struct Version5Installation
{
    // An empty optional skips the file. An optional holding an empty list writes a table with
    // fields but no records.
    std::optional<QList<Row>> records45;   // "rec45.dbf"
    std::optional<QList<Row>> records78;   // "rec78.dbf"
    std::optional<QList<Row>> locations;   // "stylano.dbf"
    QHash<QString, QByteArray> iniFiles;   // "stylano.ini", "sl45.ini", "sl78.ini": their text
    QHash<QString, QStringList> pictures;  // "45 Strips" -> file names (small files)
};

// Writes the records45, records78 and locations files, then the ini texts, then the pictures. It
// stops at the first failure and leaves whatever was already written.
inline bool writeVersion5(const QString &folder, const Version5Installation &v)
{
    const QDir root(folder);
    const QString data = root.filePath(QStringLiteral("Data"));
    if (!QDir().mkpath(data))
        return false;
    const QDir dataDir(data);
    if (v.records45 && !write(dataDir.filePath(QStringLiteral("rec45.dbf")), {version5RecordFields(), *v.records45}))
        return false;
    if (v.records78 && !write(dataDir.filePath(QStringLiteral("rec78.dbf")), {version5RecordFields(), *v.records78}))
        return false;
    if (v.locations && !write(dataDir.filePath(QStringLiteral("stylano.dbf")), {version5LocationFields(), *v.locations}))
        return false;
    for (auto it = v.iniFiles.cbegin(); it != v.iniFiles.cend(); ++it) {
        // Each key is used as a file name inside Data, and its bytes are written unchanged.
        QFile f(dataDir.filePath(it.key()));
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            return false;
    }
    for (auto it = v.pictures.cbegin(); it != v.pictures.cend(); ++it) {
        // Picture folders sit under the installation root, beside Data rather than inside it.
        QDir().mkpath(root.filePath(it.key()));
        for (const QString &name : it.value()) {
            QFile f(root.filePath(it.key() + QLatin1Char('/') + name));
            // The content is "version 5 picture " plus the name, so every file is non-empty but is
            // not an image.
            if (!f.open(QIODevice::WriteOnly) || f.write("version 5 picture " + name.toUtf8()) <= 0)
                return false;
        }
    }
    return true;
}

} // namespace DbfFixtures
