// The CSV reader on any bytes: the file reader (text check, piecewise
// reading) and the text parser with each separator.
#include "FuzzSupport.h"
#include "io/CsvReader.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::bytesOf(data, size);
    const QString path = Fuzz::writeScratchFile(QStringLiteral("records.csv"), bytes);
    const auto keep = [](const QStringList &values, int line) { return !values.isEmpty() && line > 0; };

    Csv::readFile(path, ',', keep);
    const QString text = Csv::decodeText(bytes);
    const char separator = Csv::separatorForIndex(int(size % 5));
    Csv::parseText(text, separator, [separator](const QStringList &values, int) {
        // A line written back the way the export writes it.
        Csv::joinValues(values, separator);
        return true;
    });
    return 0;
}
