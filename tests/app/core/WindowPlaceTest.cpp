// Window places and sizes read from "SLX6.ini" fit the screen, whatever
// the file says.
#include "app/Settings.h"

#include "DataFileFixtures.h"
#include "TempHome.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// Geometry fields run top, left, height, width: saved {5000, 9000, 700, 900} in a 1040-by-1920
// area moves to top 1040-700=340 and left 1920-900=1020, keeping its size.
TEST(WindowPlaces, FittedToTheScreenArea)
{
    const QRect area(0, 0, 1920, 1040);
    const WindowGeometry design{20, 20, 693, 800};
    const struct {
        const char *name;
        WindowGeometry saved;
        WindowGeometry fitted;
    } cases[] = {
        {"an ordinary place stays", {40, 60, 700, 900}, {40, 60, 700, 900}},
        {"huge sizes", {0, 0, 100000, 100000}, {0, 0, 1040, 1920}},
        {"beyond the right and bottom edges", {5000, 9000, 700, 900}, {340, 1020, 700, 900}},
        {"all of it", {2147483647, 2147483647, 2147483647, 2147483647}, {0, 0, 1040, 1920}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitToScreen(c.saved, design, area), c.fitted);
    }
    // A screen smaller than the window's design keeps the designed size.
    EXPECT_EQ(fitToScreen({0, 0, 5000, 5000}, design, QRect(0, 0, 640, 480)), (WindowGeometry{0, 0, 693, 800}));
}

// Only the Records and SLPanel sections are written, with values far past any screen; the bounds
// allow the design size on screens smaller than it.
TEST(WindowPlaces, HostileSettingsFileGivesAWindowOnTheScreen)
{
    TempHome home;
    const QString data = home.path() + QLatin1Char('/');
    ASSERT_TRUE(DataFileFixtures::writeBytes(
        settingsFilePath(data),
        "[Records]\nTop=90000\nLeft=90000\nHeight=100000\nWidth=100000\n[SLPanel]\nTop=80000\nLeft=80000\n"));
    Settings s;
    // Reads only the Records window section into recordsWindow.
    LoadWindowSettings(data, SettingsWindow::Records, s);
    const QRect screen = QGuiApplication::primaryScreen()->availableVirtualGeometry();
    const WindowGeometry &g = s.recordsWindow;
    EXPECT_LE(g.width, std::max(screen.width(), 800));
    EXPECT_LE(g.height, std::max(screen.height(), 693));
    EXPECT_LT(g.left, screen.x() + screen.width());
    EXPECT_LT(g.top, screen.y() + screen.height());

    // The panel position comes from [SLPanel] and must also be pulled back onto the screen.
    LoadSettings(data, s);
    EXPECT_LT(s.panelLeft, screen.x() + screen.width());
    EXPECT_LT(s.panelTop, screen.y() + screen.height());
}

} // namespace
