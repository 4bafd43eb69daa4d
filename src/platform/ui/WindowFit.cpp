#include "platform/ui/WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Room a window's title bar takes above the window itself, and its frame
// at the sides.
constexpr int kTitleBarRoom = 32;
constexpr int kFrameRoom = 8;

} // namespace

void fitWindowOnScreen(QWidget &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableVirtualGeometry();
    if (!area.isValid())
        return;
    // A window saved (or designed) larger than this screen opens at the
    // screen's size, down to the least its controls need; its pages scroll
    // where they must.
    const int width = std::min(window.width(), area.width() - kFrameRoom);
    const int height = std::min(window.height(), area.height() - kTitleBarRoom);
    if (width < window.width() || height < window.height())
        window.resize(std::max(width, window.minimumSizeHint().width()),
                      std::max(height, window.minimumSizeHint().height()));
    int left = window.x();
    int top = window.y();
    if (left + window.width() + kFrameRoom > area.right() + 1)
        left = std::max(area.left(), area.right() + 1 - window.width() - kFrameRoom);
    if (top + window.height() + kTitleBarRoom > area.bottom() + 1)
        top = std::max(area.top(), area.bottom() + 1 - window.height() - kTitleBarRoom);
    if (left != window.x() || top != window.y())
        window.move(left, top);
}
