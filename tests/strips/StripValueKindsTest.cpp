/*
 * Checks the table of strip values that maps setting keys to adjustment panel kinds. One test
 * looks up sample keys and compares each kind, and a key without an entry must give null. The
 * other saves the default 45 settings to a temporary file, reads every section's keys back and
 * requires each table key to be among them exactly once.
 */
#include "strips/ui/StripValueKinds.h"

#include "strips/StripSettings.h"
#include "platform/IniFile.h"
#include "TempHome.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(StripValueKinds, EachValueOpensThePanelOfItsKind)
{
    using K = AdjustmentPanel::Kind;
    // The all-lowercase last key expects the lookup to ignore case.
    const std::pair<const char *, K> cases[] = {
        {"PaperTop", K::Vertical},      {"ArtistTopSmall", K::Vertical}, {"UB2Top", K::Vertical},
        {"Col1Left", K::Horizontal},    {"InfoBLeft", K::Horizontal},    {"Col2Left", K::Width},
        {"BetweenStrips", K::Width},    {"PaperWidth", K::Width},        {"SongWidth", K::Width},
        {"StripHeight", K::Height},     {"PaperHeight", K::Height},      {"StripCount", K::Count},
        {"SmallTitleNumber", K::Count}, {"smallartistnumber", K::Count},
    };
    for (const auto &[key, kind] : cases) {
        const StripValue *v = stripValue(QLatin1String(key));
        ASSERT_NE(v, nullptr) << key;
        EXPECT_EQ(v->kind, kind) << key;
    }
    EXPECT_EQ(stripValue(QStringLiteral("SongJustify")), nullptr);
}

TEST(StripValueKinds, EveryKeyIsOneTheSettingFileWrites)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("t.p45"));
    ASSERT_TRUE(StripSettings::defaults(QStringLiteral("45")).save(path));
    const IniFile ini(path);
    QStringList written;
    for (const QString &section : ini.sections())
        written << ini.keys(section);
    QSet<QString> seen;
    for (const StripValue &v : stripValues()) {
        const QString key = QLatin1String(v.key);
        // Matching ignores case, so a table key matches a saved key spelled with different
        // capitals.
        EXPECT_TRUE(written.contains(key, Qt::CaseInsensitive)) << v.key;
        EXPECT_FALSE(seen.contains(key)) << v.key;
        seen.insert(key);
    }
}
