// The INI file reader on any bytes: every section and key read in each
// type, then one value written into the file and read back (the rewrite
// keeps every other line of whatever the file held).
#include "FuzzSupport.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::writeScratchFile(QStringLiteral("settings.ini"), Fuzz::bytesOf(data, size));
    IniFile ini(path);
    const QStringList sections = ini.sections();
    for (const QString &section : sections) {
        ini.sectionValues(section);
        for (const QString &key : ini.keys(section)) {
            ini.readString(section, key);
            ini.readInteger(section, key, 0);
            ini.readBool(section, key, false);
            ini.readFloat(section, key, 0.0);
            ini.readDateTime(section, key, QDateTime());
        }
    }

    const QString section = sections.value(0, QStringLiteral("Fuzz"));
    const QString key = ini.keys(section).value(0, QStringLiteral("Value"));
    const QString value = QStringLiteral("written\tby the fuzz target");
    if (ini.writeString(section, key, value) && ini.readString(section, key) != value)
        qFatal("A value written into the INI file does not read back");
    return 0;
}
