/*
 * Reads an xBase DBF file read-only. First, check() validates the raw header, the field
 * descriptors and the file size, and findLiveRecords() collects the file numbers of the records
 * not marked deleted; only then does shapelib open the file for field and value reads. m_live maps
 * a walking position to a file record number, so first(), next() and moveTo() move m_position only
 * across live records, and every value read goes through m_live[m_position]. Text is decoded
 * either by a built-in Windows-1252 table or by a QStringDecoder for the header's code page. Memo
 * fields are read from a whole .fpt or .dbt file that is loaded on first use, and close() resets
 * all per-file state by replacing the Private block.
 */
#include "io/DbfTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <shapefil.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The header's "language driver" byte and the code page it stands for.
QString codePageOfDriver(unsigned char id)
{
    // Any byte not listed falls back to Windows-1252; open() also falls back to it when the system
    // cannot decode the named code page.
    switch (id) {
    case 0x01: return QStringLiteral("IBM437");
    case 0x02: return QStringLiteral("IBM850");
    case 0x64: return QStringLiteral("IBM852");
    case 0x65: return QStringLiteral("IBM866");
    case 0x66: return QStringLiteral("IBM865");
    case 0x67: return QStringLiteral("IBM861");
    case 0x6A: return QStringLiteral("IBM737");
    case 0x6B: return QStringLiteral("IBM857");
    case 0x7D: return QStringLiteral("windows-1255");
    case 0x7E: return QStringLiteral("windows-1256");
    case 0xC8: return QStringLiteral("windows-1250");
    case 0xC9: return QStringLiteral("windows-1251");
    case 0xCA: return QStringLiteral("windows-1254");
    case 0xCB: return QStringLiteral("windows-1253");
    case 0xCC: return QStringLiteral("windows-1257");
    default: return QStringLiteral("windows-1252"); // 0x00 (says nothing), 0x03, 0x57 and the rest
    }
}

// Windows-1252: Latin-1 with printable characters in 0x80-0x9F.
QString decodeWindows1252(const char *bytes)
{
    static constexpr std::array<char16_t, 32> high = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Each byte becomes exactly one UTF-16 unit, so the output length equals the byte count. Bytes
    // 0x80 to 0x9F are taken from the table, and all other bytes become their own code point.
    const auto length = qsizetype(std::strlen(bytes));
    QString out(length, Qt::Uninitialized);
    QChar *to = out.data();
    for (qsizetype i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        to[i] = c >= 0x80 && c < 0xA0 ? QChar(high[c - 0x80]) : QChar(c);
    }
    return out;
}

// The size of the file header and of each field descriptor; the descriptor loop in check() steps
// by it.
constexpr int HeaderSize = 32;

// Header integers are little-endian, while be32 serves the FoxPro memo block header, whose length
// is big-endian.
quint16 le16(const uchar *p) { return quint16(p[0] | (p[1] << 8)); }
quint32 le32(const uchar *p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }
quint32 be32(const uchar *p) { return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]); }

bool isKnownVersion(uchar v)
{
    switch (v) {
    case 0x02: case 0x03: case 0x04: case 0x05: case 0x30: case 0x31: case 0x32: case 0x43: case 0x63:
    case 0x83: case 0x8B: case 0x8E: case 0xCB: case 0xE5: case 0xF5: case 0xFB:
        return true;
    default:
        return false;
    }
}

// A memo-type field stores a block number in the record, and text() hands such fields to
// memoText().
bool isMemoType(char t) { return t == 'M' || t == 'B' || t == 'G'; }

} // namespace

struct DbfTable::Private
{
    DBFHandle handle = nullptr;
    QStringDecoder decoder;      // for code pages other than Windows-1252
    bool windows1252 = true;
    QString memoPath;            // the memo file, when the table has memo fields
    bool foxMemo = false;        // .fpt rather than .dbt
    // memoRead stays true even when the memo file could not be loaded, so the load is not retried
    // and memo fields then read as empty.
    QByteArray memoData;         // read on first use
    bool memoRead = false;
    // types, widths and names are indexed by field number and filled together in open().
    std::vector<char> types;
    std::vector<int> widths;
    QStringList names;
};

DbfTable::DbfTable() : d(std::make_unique<Private>()) {}

DbfTable::~DbfTable()
{
    close();
}

bool DbfTable::isOpen() const
{
    return d->handle != nullptr;
}

void DbfTable::close()
{
    if (d->handle)
        DBFClose(d->handle);
    // Replacing Private drops the handle, decoder, memo cache and field lists at once, so nothing
    // from one file carries over into the next open().
    d = std::make_unique<Private>();
    m_live.clear();
    m_position = 0;
}

// The checks shapelib leaves to its caller: the header must look like an
// xBase header, the fields must fill the record, the file must hold every
// record the header counts, and memo fields need their memo file.
bool DbfTable::check(const QString &path)
{
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("The file %1 cannot be opened:\n%2").arg(name, file.errorString());
        return false;
    }
    const qint64 size = file.size();
    const QByteArray head = file.read(HeaderSize);
    const auto *h = reinterpret_cast<const uchar *>(head.constData());
    const QString notDbf = QStringLiteral("The file %1 is not a DBF file.").arg(name);
    // A header is refused when it is shorter than 32 bytes, when its first byte fails
    // isKnownVersion, or when bytes 2 and 3 exceed 12 and 31.
    if (head.size() < HeaderSize || !isKnownVersion(h[0]) || h[2] > 12 || h[3] > 31) {
        m_error = notDbf;
        return false;
    }
    const quint32 records = le32(h + 4);
    const int headerLength = le16(h + 8);
    const int recordLength = le16(h + 10);
    // The header must leave room for at least the 0x0D terminator after its 32 bytes, and a record
    // must hold at least its deletion mark.
    if (headerLength < HeaderSize + 1 || recordLength < 1) {
        m_error = notDbf;
        return false;
    }
    const QString cutShort = QStringLiteral("The DBF file %1 is cut short: it ends before the last of its %2 records.\n"
                                            "It may have been copied incompletely.")
                                 .arg(name)
                                 .arg(records);
    if (size < headerLength) {
        m_error = cutShort;
        return false;
    }
    const QByteArray descriptors = file.read(headerLength - HeaderSize);
    // Each record starts with one mark byte, so the descriptor widths plus 1 must equal the record
    // length: fields of widths 10 and 20 need a record length of 31.
    int fieldsLength = 1; // the deletion mark
    bool memo = false;
    bool terminated = false;
    for (int at = 0; at + HeaderSize <= descriptors.size(); at += HeaderSize) {
        const auto *f = reinterpret_cast<const uchar *>(descriptors.constData()) + at;
        if (f[0] == 0x0D) {
            terminated = true;
            break;
        }
        const char type = char(f[11]);
        // strchr also matches the string's own terminating zero, so a type byte of 0 needs the
        // separate test.
        if (!std::strchr("CNFDLMBGIYT@+O0PVW", type) || type == 0) {
            m_error = notDbf;
            return false;
        }
        memo = memo || isMemoType(type);
        fieldsLength += f[16];
    }
    // When the loop found no 0x0D descriptor, the header's last byte must be 0x0D; a header too
    // short to hold even one descriptor skips this test.
    if (!terminated && descriptors.size() >= HeaderSize && descriptors.at(descriptors.size() - 1) != 0x0D) {
        m_error = notDbf;
        return false;
    }
    if (fieldsLength != recordLength) {
        m_error = notDbf;
        return false;
    }
    // Bounding the count here keeps the int conversion passed to findLiveRecords in range, and the
    // size test below uses 64-bit arithmetic.
    if (records > quint32(MaxRecords)) {
        m_error = QStringLiteral("The DBF file %1 claims to hold %2 records; no more than %3 records can be read.\n"
                                 "The file may be damaged.")
                      .arg(name)
                      .arg(records)
                      .arg(MaxRecords);
        return false;
    }
    // Example: a 97-byte header with 1000 records of 31 bytes needs at least 31097 bytes, and
    // extra bytes past that are allowed.
    if (qint64(headerLength) + qint64(records) * recordLength > size) {
        m_error = cutShort;
        return false;
    }
    m_codePage = codePageOfDriver(h[29]);

    if (memo) {
        const QFileInfo info(path);
        const QDir dir = info.absoluteDir();
        const QString base = info.completeBaseName();
        // An .fpt file is looked for before a .dbt, and the first match sets foxMemo, which
        // selects the block layout in memoText().
        for (const QString &suffix : {QStringLiteral("fpt"), QStringLiteral("dbt")}) {
            const QStringList found = dir.entryList({base + QLatin1Char('.') + suffix}, QDir::Files);
            if (!found.isEmpty()) {
                d->memoPath = dir.filePath(found.first());
                d->foxMemo = suffix == QLatin1String("fpt");
                break;
            }
        }
        // When no memo file is found, the message names the .dbt file beside the table.
        const QString wanted = QDir::toNativeSeparators(dir.filePath(base + QStringLiteral(".dbt")));
        if (d->memoPath.isEmpty() || !QFileInfo(d->memoPath).isReadable()) {
            m_error = QStringLiteral("The DBF file %1 keeps texts in a memo file (%2) that cannot be read.\n"
                                     "Copy the memo file into the same folder as the DBF file.")
                          .arg(name, d->memoPath.isEmpty() ? wanted : QDir::toNativeSeparators(d->memoPath));
            return false;
        }
    }
    return findLiveRecords(file, headerLength, recordLength, int(records));
}

// Walks the deletion marks of the records in large reads. A record that
// holds nothing but zero bytes was never written (a hole in a sparse or
// zero-filled file): such a file is damaged and is refused rather than read
// as blank records.
bool DbfTable::findLiveRecords(QFile &file, int headerLength, int recordLength, int records)
{
    m_live.clear();
    if (!file.seek(headerLength)) {
        m_error = QStringLiteral("The file %1 cannot be read:\n%2")
                      .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
        return false;
    }
    // About 1 MB is read at a time, so records of 100 bytes give 10485 records per read, and a
    // record longer than 1 MB is read one at a time.
    const int perRead = qMax(1, (1 << 20) / recordLength);
    for (int record = 0; record < records;) {
        const int count = qMin(perRead, records - record);
        const QByteArray block = file.read(qint64(count) * recordLength);
        if (block.size() != qint64(count) * recordLength) {
            m_error = QStringLiteral("The file %1 cannot be read:\n%2")
                          .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
            return false;
        }
        for (int i = 0; i < count; ++i, ++record) {
            const char *bytes = block.constData() + qsizetype(i) * recordLength;
            // An asterisk in the mark byte means deleted, and such records never enter m_live.
            if (bytes[0] == '*')
                continue;
            // Testing the first byte before the full scan keeps ordinary records cheap, and
            // clearing m_live leaves a refused file with no records.
            if (bytes[0] == '\0' && std::all_of(bytes, bytes + recordLength, [](char c) { return c == '\0'; })) {
                m_live.clear();
                m_error = QStringLiteral("The DBF file %1 is damaged: its record %2 holds nothing but zero bytes.\n"
                                         "It may have been copied incompletely.")
                              .arg(QDir::toNativeSeparators(file.fileName()))
                              .arg(record + 1);
                return false;
            }
            m_live.push_back(record);
        }
    }
    return true;
}

bool DbfTable::open(const QString &path)
{
    close();
    m_error.clear();
    m_path = path;
    // check() reads through its own QFile before shapelib sees the file, and a failed check calls
    // close() again to drop the memo path it may have set.
    if (!check(path)) {
        close();
        return false;
    }
    d->handle = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!d->handle) {
        m_error = QStringLiteral("The file %1 is not a DBF file.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // m_codePage was set by check(); when its decoder is invalid, both the flag and the reported
    // name fall back to Windows-1252.
    d->windows1252 = m_codePage == QLatin1String("windows-1252");
    if (!d->windows1252) {
        d->decoder = QStringDecoder(m_codePage.toLatin1().constData());
        if (!d->decoder.isValid()) {
            d->windows1252 = true; // a code page this system cannot decode: the common one
            m_codePage = QStringLiteral("windows-1252");
        }
    }
    const int fields = DBFGetFieldCount(d->handle);
    for (int i = 0; i < fields; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(d->handle, i, name, &width, &decimals);
        // Names are decoded in the file's code page and trimmed, which is what fieldIndex()
        // compares against, ignoring case.
        d->names << decode(name).trimmed();
        d->widths.push_back(width);
        d->types.push_back(DBFGetNativeFieldType(d->handle, i));
    }
    m_position = 0;
    return true;
}

int DbfTable::fieldCount() const
{
    return int(d->names.size());
}

QString DbfTable::fieldName(int field) const
{
    return d->names.value(field);
}

char DbfTable::fieldType(int field) const
{
    return field >= 0 && field < fieldCount() ? d->types[size_t(field)] : '\0';
}

int DbfTable::fieldWidth(int field) const
{
    return field >= 0 && field < fieldCount() ? d->widths[size_t(field)] : 0;
}

int DbfTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (d->names.at(i).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList DbfTable::fieldNames() const
{
    return d->names;
}

int DbfTable::recordCount() const
{
    return int(m_live.size());
}

bool DbfTable::first()
{
    m_position = 0;
    return !atEnd();
}

bool DbfTable::next()
{
    if (!atEnd())
        ++m_position;
    return !atEnd();
}

bool DbfTable::moveTo(int index)
{
    // The index is clamped to 0 through recordCount(), so an index past the end lands on atEnd()
    // and returns false.
    m_position = qBound(0, index, int(m_live.size()));
    return !atEnd();
}

QString DbfTable::decode(const char *bytes) const
{
    if (!bytes)
        return QString();
    if (d->windows1252)
        return decodeWindows1252(bytes);
    // QStringDecoder::decode changes the decoder's state, hence the const_cast inside this const
    // reader.
    auto &decoder = const_cast<QStringDecoder &>(d->decoder);
    return decoder.decode(QByteArrayView(bytes, qsizetype(std::strlen(bytes))));
}

QString DbfTable::text(int field) const
{
    if (!isOpen() || atEnd() || field < 0 || field >= fieldCount())
        return QString();
    // m_position counts live records, and m_live turns it into the file record number that
    // shapelib expects.
    const int record = m_live[size_t(m_position)];
    if (isMemoType(fieldType(field)))
        return memoText(field);
    // Memo fields are handled before this test because their content lives in the memo file.
    if (DBFIsAttributeNULL(d->handle, record, field))
        return QString();
    const char *raw = DBFReadStringAttribute(d->handle, record, field);
    if (fieldType(field) == 'L') {
        // A logical field becomes "True" or "False", and any other letter, an unset '?' or an
        // empty value gives an empty string.
        const char c = raw && *raw ? raw[0] : '?';
        return c == 'T' || c == 't' || c == 'Y' || c == 'y' ? QStringLiteral("True")
               : c == 'F' || c == 'f' || c == 'N' || c == 'n' ? QStringLiteral("False")
                                                             : QString();
    }
    return decode(raw);
}

double DbfTable::number(int field) const
{
    bool ok = false;
    // Blank or non-numeric text gives 0.0 rather than an error.
    const double value = text(field).trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

QDate DbfTable::date(int field) const
{
    const QString t = text(field).trimmed();
    // The form yyyyMMdd is tried first, then ISO 8601, and if neither matches the date stays
    // invalid.
    QDate date = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        date = QDate::fromString(t, Qt::ISODate);
    return date;
}

bool DbfTable::boolean(int field) const
{
    const QString t = text(field).trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0
           || t.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0
           || t == QLatin1String("1");
}

QStringList DbfTable::values() const
{
    QStringList out;
    for (int i = 0; i < fieldCount(); ++i)
        out << text(i);
    return out;
}

// A memo field holds the number of a block of the memo file: ten digits
// (dBase, FoxPro) or four bytes (Visual FoxPro). dBase III memos end at a
// 0x1A byte; dBase IV and FoxPro blocks start with their length.
QString DbfTable::memoText(int field) const
{
    const int record = m_live[size_t(m_position)];
    const char *raw = reinterpret_cast<const char *>(DBFReadTuple(d->handle, record));
    if (!raw)
        return QString();
    // The offset skips the mark byte and every earlier field: with widths 10 and 20 before it,
    // field 2 starts at byte 31.
    int offset = 1;
    for (int i = 0; i < field; ++i)
        offset += d->widths[size_t(i)];
    const QByteArray cell(raw + offset, d->widths[size_t(field)]);
    qint64 block = 0;
    // A four-byte cell holds a binary block number and any other width holds digits; a block
    // number of zero or less means no memo.
    if (cell.size() == 4)
        block = le32(reinterpret_cast<const uchar *>(cell.constData()));
    else
        block = cell.trimmed().toLongLong();
    if (block <= 0)
        return QString();
    if (!d->memoRead) {
        QFile memo(d->memoPath);
        if (memo.open(QIODevice::ReadOnly))
            d->memoData = memo.readAll();
        d->memoRead = true;
    }
    const QByteArray &m = d->memoData;
    const auto *u = reinterpret_cast<const uchar *>(m.constData());
    QByteArray bytes;
    if (d->foxMemo) {
        // FoxPro keeps the block size big-endian in header bytes 6 and 7, with 64 used when it is
        // zero, and each block's length is read big-endian from offset 4. Example: block 3 of size
        // 64 starts at 192, so its length sits at 196 and its text starts at 200, clipped to the
        // end of the file.
        const qint64 blockSize = m.size() >= 8 ? ((u[6] << 8) | u[7]) : 0;
        const qint64 at = block * (blockSize > 0 ? blockSize : 64);
        if (at + 8 > m.size())
            return QString();
        const qint64 length = be32(u + at + 4);
        bytes = m.mid(at + 8, qMin<qint64>(length, m.size() - at - 8));
    } else {
        qint64 blockSize = 512;
        const qint64 at0 = block * blockSize;
        // A block that starts with two 0xFF bytes takes the length layout, with its block size in
        // header bytes 20 and 21 (512 when zero). Its little-endian length counts the 8-byte block
        // header, hence the minus 8.
        if (m.size() >= 22 && at0 + 8 <= m.size() && u[at0] == 0xFF && u[at0 + 1] == 0xFF) {
            blockSize = le16(u + 20) > 0 ? le16(u + 20) : 512;
            const qint64 at = block * blockSize;
            if (at + 8 > m.size())
                return QString();
            const qint64 length = qint64(le32(u + at + 4)) - 8;
            bytes = m.mid(at + 8, qMax<qint64>(0, qMin<qint64>(length, m.size() - at - 8)));
        } else {
            // In the other layout, the text runs from the start of the block to the next 0x1A
            // byte, or to the end of the file when none follows.
            if (at0 >= m.size())
                return QString();
            const qsizetype end = m.indexOf('\x1A', at0);
            bytes = m.mid(at0, end < 0 ? -1 : end - at0);
        }
    }
    // decode() measures with strlen, so the text ends at the first zero byte.
    return decode(bytes.constData()).trimmed();
}
