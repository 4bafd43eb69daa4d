#pragma once

class QWidget;

// Brings a window just placed at its saved place and size onto the screen:
// no larger than the screen's free area (down to the least its controls
// need), with room for its title bar and frame, and moved back from the
// right and bottom edges. A window that fits is left where it is.
void fitWindowOnScreen(QWidget &window);
