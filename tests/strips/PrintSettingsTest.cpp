#include "strips/ui/TTStripsF.h"

#include "ScriptedPrompter.h"
#include "StripsDb.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/IniFile.h"
#include "platform/ui/AdjustmentPanel.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PagePreview.h"
#include "strips/ActivePrintSetting.h"
#include "strips/PrintSettingFiles.h"
#include "strips/ui/StripFontDialog.h"
#include "strips/ui/StripSettingsPages.h"
#include "strips/ui/StripValueKinds.h"
#include "strips/ui/TNewPSetF.h"
#include "strips/ui/TPrintSettingsF.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Saves a picture of a window when STYLANO_GRAB_DIR names a folder.
QImage grabbed(QWidget &w, const char *name)
{
    QCoreApplication::processEvents();
    const QImage img = w.grab().toImage();
    const QString dir = qEnvironmentVariable("STYLANO_GRAB_DIR");
    if (!dir.isEmpty())
        img.save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    return img;
}

class PrintSettingsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        programFolders() = ProgramFolders::forHome(db.home.path());
        programFolders().createMissing();
        QImage strip(90, 30, QImage::Format_RGB32);
        strip.fill(QColor(200, 40, 40));
        strip.save(programFolders().strips45 + QStringLiteral("Red 1.BMP"), "BMP");
        strip.fill(QColor(40, 40, 200));
        strip.save(programFolders().strips45 + QStringLiteral("Blue 1.BMP"), "BMP");
        strip.save(programFolders().strips78 + QStringLiteral("78Red.BMP"), "BMP");
        settings() = Settings();
        settings().prefs.show78Side = false;
        settings().prefs.noStrips = false;
    }

    void mark(int count, const QString &type = QStringLiteral("45"))
    {
        for (int i = 0; i < count; ++i)
            db.addRecord({{"DISPARTIST", QStringLiteral("ARTIST %1").arg(i, 2, 10, QLatin1Char('0'))},
                          {"ARTISTA", "SIDE A ARTIST"}, {"ARTISTB", "SIDE B ARTIST"},
                          {"TITLEA1", "A SONG"}, {"TITLEB1", "B SONG"}, {"PB", type}, {"PRINT", 1}, {"PNUM", 1}});
    }

    QString dataFile(const QString &name) const { return programFolders().data + name; }
    static QAction *action(QWidget &w, const char *name) { return w.findChild<QAction *>(QLatin1String(name)); }
    static LinkLabel *label(QWidget &w, const QString &name) { return w.findChild<LinkLabel *>(name); }
    static QString fileValue(const QString &path, const char *section, const char *key)
    {
        return IniFile(path).readString(QLatin1String(section), QLatin1String(key));
    }

    StripsDb db;
};

} // namespace

TEST_F(PrintSettingsWindow, GrabWhileAdjusting)
{
    ScriptedPrompter prompter;
    mark(12);
    TTStripsF w;
    w.show();
    StripSettingsPages *pages = w.settingsPages();
    pages->setCurrentIndex(1);
    QTest::mouseClick(label(w, QStringLiteral("LbSA1TopLarge")), Qt::LeftButton);
    EXPECT_TRUE(pages->adjustmentPanel()->isVisible());
    grabbed(w, "strips-adjusting");
    pages->closeAdjustment();
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        grabbed(w, QStringLiteral("strips-page-%1").arg(i).toLatin1().constData());
    }
}
