// The label setting reader on any bytes ("Label Settings.ini" and
// "Description Labels.ini"): every setting read as sleeve and artist label,
// its problems judged and its sheet laid out when it has none.
#include "FuzzSupport.h"
#include "labels/DetailLines.h"
#include "labels/LabelSettings.h"
#include "labels/LabelSheet.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = Fuzz::writeScratchFile(QStringLiteral("Label Settings.ini"), Fuzz::bytesOf(data, size));
    loadDetailDescriptions(file);
    for (const QString &name : labelSettingNames(file)) {
        loadLabelSettingSummary(file, name);
        SleeveLabelSetting sleeve = loadSleeveLabelSetting(file, name);
        sleeve.placeImage();
        sleeve.imageRect();
        if (sleeveLabelProblem(sleeve).isEmpty()) {
            labelColumnLefts(sleeve.layout);
            labelPageSetup(sleeve.layout);
        }
        const ArtistLabelSetting artist = loadArtistLabelSetting(file, name);
        artist.fontDescription();
        artist.color();
        if (artistLabelProblem(artist).isEmpty()) {
            artist.font();
            labelPageSetup(artist.layout);
        }
    }
    return 0;
}
