// The print setting (.p45/.p78) reader on any bytes: the file read as a 45
// and as a 78 setting, and the strip page laid out from what it accepted.
#include "FuzzSupport.h"
#include "strips/StripLayout.h"
#include "strips/StripSettings.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::bytesOf(data, size);
    for (const QString &type : {QStringLiteral("45"), QStringLiteral("78")}) {
        const QString path = Fuzz::writeScratchFile(QStringLiteral("Setting.p") + type, bytes);
        QStringList problems;
        StripSettings settings = StripSettings::load(path, type, &problems);
        stripPageSetup(settings, false);
        samplePageSetup(settings);
    }
    return 0;
}
