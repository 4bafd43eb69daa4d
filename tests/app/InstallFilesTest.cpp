// The files that install the program on a Linux desktop (data/desktop) and
// the README keep up with the program: every command and option is in the
// manual page, every command line of the README names its program folder,
// and the menu entry, AppStream data and version agree.
#include "app/AppInfo.h"
#include "app/CommandLine.h"
#include "app/ui/AppWiring.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString sourceFile(const QString &relative)
{
    return QDir::cleanPath(TempHome::fixture(QStringLiteral("../../") + relative));
}

QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The program's batch commands, wired as at start, for the life of the object.
struct WiredCommands {
    WiredCommands()
    {
        saved = batchCommands();
        batchCommands().clear();
        wireBatchCommands();
    }
    ~WiredCommands() { batchCommands() = saved; }
    QList<BatchCommand> saved;
};

// The keys of a .desktop file's [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QString &line : readText(path).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

} // namespace

TEST(InstallFiles, ManualPageAndReadmeNameEveryCommandAndOption)
{
    const WiredCommands wired;
    ASSERT_FALSE(batchCommands().isEmpty());
    // troff writes a minus as "\-".
    const QString manual = readText(sourceFile("data/desktop/stylano6.1")).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const QString readme = readText(sourceFile("README.md"));
    ASSERT_FALSE(manual.isEmpty());
    ASSERT_FALSE(readme.isEmpty());

    // An option is named when it stands as a word: "--start" in "--start N", not in "--starting".
    const auto names = [](const QString &text, const QString &option) {
        return text.contains(QRegularExpression(QStringLiteral("(^|[^-\\w])%1(?![-\\w])").arg(QRegularExpression::escape(option))));
    };
    for (const char *general : {"--home", "--init", "--version", "--help"})
        EXPECT_TRUE(names(manual, general)) << general;
    for (const BatchCommand &command : batchCommands()) {
        EXPECT_TRUE(names(manual, command.option)) << "manual page: " << command.option.toStdString();
        EXPECT_TRUE(names(readme, command.option)) << "README: " << command.option.toStdString();
        for (const BatchOption &option : command.options) {
            EXPECT_TRUE(names(manual, option.option))
                << "manual page: " << command.option.toStdString() << " " << option.option.toStdString();
            EXPECT_TRUE(names(readme, option.option))
                << "README: " << command.option.toStdString() << " " << option.option.toStdString();
        }
    }

    // Copied as written, a README command line never works on the folder
    // of whichever executable runs it.
    int commandLines = 0;
    for (const QString &line : readme.split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (!line.startsWith(QStringLiteral("    stylano6 --")) || text.startsWith(QStringLiteral("stylano6 --version"))
            || text.startsWith(QStringLiteral("stylano6 --home DIR  ")))
            continue;
        ++commandLines;
        EXPECT_TRUE(text.startsWith(QStringLiteral("stylano6 --home DIR --"))) << text.toStdString();
    }
    EXPECT_GE(commandLines, batchCommands().size()) << "README lists a command line per command";
}

TEST(InstallFiles, MenuEntryAppStreamDataAndVersionAgree)
{
    const QString desktopFile = sourceFile("data/desktop/" + AppInfo::desktopId() + ".desktop");
    const QMap<QString, QString> entry = desktopEntry(desktopFile);
    EXPECT_EQ(entry.value("Type"), "Application");
    EXPECT_EQ(entry.value("Exec"), "stylano6");
    EXPECT_EQ(entry.value("Icon"), "stylano6");
    EXPECT_EQ(entry.value("Name"), AppInfo::programName());
    EXPECT_FALSE(entry.contains("MimeType")) << "the program opens no file given to it";

    const QString metainfo = readText(sourceFile("data/desktop/" + AppInfo::desktopId() + ".metainfo.xml"));
    EXPECT_TRUE(metainfo.contains("<id>" + AppInfo::desktopId() + "</id>"));
    EXPECT_TRUE(metainfo.contains("<launchable type=\"desktop-id\">" + AppInfo::desktopId() + ".desktop</launchable>"));
    // The newest release listed is this version.
    const QRegularExpressionMatch release = QRegularExpression("<release version=\"([^\"]+)\"").match(metainfo);
    ASSERT_TRUE(release.hasMatch());
    EXPECT_EQ(release.captured(1), AppInfo::version());

    // Each screenshot named there is one of ours, a window-sized picture.
    int screenshots = 0;
    for (const QRegularExpressionMatch &m :
         QRegularExpression("<image type=\"source\">[^<]*/screenshots/([^<]+)</image>").globalMatch(metainfo)) {
        ++screenshots;
        const QImage shot(sourceFile("data/desktop/screenshots/" + m.captured(1)));
        EXPECT_GE(shot.width(), 600) << m.captured(1).toStdString();
        EXPECT_GE(shot.height(), 400) << m.captured(1).toStdString();
    }
    EXPECT_GE(screenshots, 3);

    const QString manual = readText(sourceFile("data/desktop/stylano6.1"));
    EXPECT_TRUE(manual.startsWith(".TH STYLANO6 1 ") && manual.section('\n', 0, 0).contains(AppInfo::version()))
        << manual.section('\n', 0, 0).toStdString();
    const QString changelog = readText(sourceFile("data/desktop/changelog"));
    EXPECT_TRUE(changelog.startsWith("stylano6 (" + AppInfo::version() + ")")) << changelog.section('\n', 0, 0).toStdString();

    // Every size the menu may ask for, and the drawing.
    for (const char *size : {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
        const QImage icon(sourceFile(QStringLiteral("data/desktop/icons/%1/stylano6.png").arg(size)));
        EXPECT_EQ(QStringLiteral("%1x%2").arg(icon.width()).arg(icon.height()), size);
    }
    EXPECT_TRUE(readText(sourceFile("data/desktop/stylano6.svg")).contains("<svg"));
}
