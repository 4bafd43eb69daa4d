// The DBF reader with its memo files on any bytes. The input is one byte
// that says which memo file comes with the table (bit 0: one comes, bit 1:
// FoxPro .fpt rather than dBase .dbt), four bytes with the length of the
// table (little-endian), the table, and the memo file.
#include "FuzzSupport.h"
#include "io/DbfTable.h"

#include <QtEndian>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 5)
        return 0;
    const uint8_t flags = data[0];
    const size_t tableSize = qMin<size_t>(qFromLittleEndian<quint32>(data + 1), size - 5);
    const QByteArray table = Fuzz::bytesOf(data + 5, tableSize);
    const QByteArray memo = Fuzz::bytesOf(data + 5 + tableSize, size - 5 - tableSize);

    QFile::remove(Fuzz::scratchFolder().filePath(QStringLiteral("records.dbt")));
    QFile::remove(Fuzz::scratchFolder().filePath(QStringLiteral("records.fpt")));
    if (flags & 1)
        Fuzz::writeScratchFile((flags & 2) ? QStringLiteral("records.fpt") : QStringLiteral("records.dbt"), memo);
    const QString path = Fuzz::writeScratchFile(QStringLiteral("records.dbf"), table);

    DbfTable dbf;
    if (!dbf.open(path))
        return 0;
    dbf.fieldNames();
    dbf.fieldIndex(QStringLiteral("ARTIST"));
    for (bool more = dbf.first(); more; more = dbf.next()) {
        dbf.values();
        for (int field = 0; field < dbf.fieldCount(); ++field) {
            dbf.number(field);
            dbf.date(field);
            dbf.boolean(field);
        }
    }
    dbf.moveTo(dbf.recordCount() - 1);
    return 0;
}
