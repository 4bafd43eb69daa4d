// Every main window on a laptop screen of 1366 x 768: with the title bar
// and the task bar taken off, a window gets at most 1366 x 700 pixels. Each
// window must fit there and show every control it shows at all: inside the
// window, not on top of another, or inside a page that scrolls to it.
#include "app/ui/AppWiring.h"
#include "app/ui/AreaWindows.h"
#include "reports/SleevePictures.h"
#include "reports/ui/TSleeveF.h"
#include "reports/ui/TSlvEnlargeF.h"

#include "ConnectedHome.h"
#include "ScriptedPrompter.h"
#include "WindowPictures.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kScreenWidth = 1366;
constexpr int kRoomHeight = 700;

using Area = AreaWindows::Area;

// Whether w is inside a scroll area's page (reached by scrolling).
bool scrolls(const QWidget *w, const QWidget *top)
{
    for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QScrollArea *>(p))
            return true;
    return false;
}

// The controls a collector works with that are shown now, outside scrolled
// pages and item views.
QList<QWidget *> shownControls(QWidget &window)
{
    QList<QWidget *> out;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window) || !w->isVisible() || scrolls(w, &window))
            continue;
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
                             || qobject_cast<QAbstractSpinBox *>(w)
                             || (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget())
                                 && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()));
        bool inView = false;
        for (const QWidget *p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QComboBox *>(p))
                inView = true;
        if (control && !inView)
            out << w;
    }
    return out;
}

// Checks the window at the room of the screen and grabs it.
void checkFits(QWidget &window, const QString &name)
{
    SCOPED_TRACE(name.toStdString());
    window.show();
    window.resize(qMin(window.width(), kScreenWidth), qMin(window.height(), kRoomHeight));
    QCoreApplication::processEvents();
    EXPECT_LE(window.minimumHeight(), kRoomHeight);
    EXPECT_LE(window.height(), kRoomHeight) << "taller than the screen";
    EXPECT_LE(window.width(), kScreenWidth);
    const QRect inside = window.rect();
    const QList<QWidget *> controls = shownControls(window);
    for (QWidget *c : controls) {
        const QRect r(c->mapTo(&window, QPoint(0, 0)), c->size());
        EXPECT_TRUE(inside.contains(r)) << c->metaObject()->className() << " " << c->objectName().toStdString()
                                        << " off the window at " << r.y() << "+" << r.height();
        for (QWidget *other : controls) {
            if (other == c || other->isAncestorOf(c) || c->isAncestorOf(other) || c < other)
                continue;
            const QRect o(other->mapTo(&window, QPoint(0, 0)), other->size());
            EXPECT_FALSE(r.intersects(o.adjusted(1, 1, -1, -1)))
                << c->objectName().toStdString() << " covers " << other->objectName().toStdString();
        }
    }
    grabWindow(window, QStringLiteral("screen-1366x768-") + name);
}

// Copies the files of a shipped picture folder of the build into the home,
// so that no print setting misses its pictures (which would ask for them).
void copyShippedPictures(const QString &name, const QString &to)
{
    const QDir from(TempHome::binDir() + QLatin1Char('/') + name);
    QDir().mkpath(to);
    for (const QString &file : from.entryList(QDir::Files))
        QFile::copy(from.filePath(file), QDir(to).filePath(file));
}

class SmallScreen : public ::testing::Test
{
protected:
    SmallScreen()
    {
        copyShippedPictures(QStringLiteral("45 Strips"), programFolders().strips45);
        copyShippedPictures(QStringLiteral("78 Strips"), programFolders().strips78);
        copyShippedPictures(QStringLiteral("Stars"), programFolders().stars);
    }
    ConnectedHome home{{QStringLiteral("SL6Data.db"), QStringLiteral("Default 45.p45"),
                        QStringLiteral("Default 78.p78"), QStringLiteral("Label Settings.ini"),
                        QStringLiteral("Description Labels.ini")}};
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(SmallScreen, EveryMainWindowFitsAndShowsItsControls)
{
    wireAreaWindows();
    const struct {
        Area area;
        const char *name;
    } areas[] = {
        {Area::Records, "records"},     {Area::TitleStrips, "title-strips"}, {Area::Reports, "reports"},
        {Area::Labels, "labels"},       {Area::Artists, "artists"},          {Area::Locations, "locations"},
        {Area::Preferences, "preferences"}, {Area::Utilities, "utilities"},  {Area::Backup, "backup"},
        {Area::Restore, "restore"},
    };
    for (const auto &a : areas) {
        std::unique_ptr<QDialog> window(AreaWindows::create(a.area, nullptr));
        ASSERT_TRUE(window) << a.name;
        checkFits(*window, QLatin1String(a.name));
        // The Records window's detail page too: its editors scroll.
        if (a.area == Area::Records) {
            auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("PcRecordInfo"));
            auto *pages = window->findChild<QStackedWidget *>(QStringLiteral("PcRecords"));
            ASSERT_TRUE(tabs && pages);
            pages->setCurrentIndex(1);
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                checkFits(*window, QStringLiteral("records-detail-%1").arg(i));
            }
        }
        window->reject();
    }
    SleevePictureCache cache;
    TSleeveF sleeve(cache);
    checkFits(sleeve, QStringLiteral("sleeve-viewer"));
    TSlvEnlargeF larger(cache, QString(), {}, 1);
    checkFits(larger, QStringLiteral("sleeve-larger"));
}
