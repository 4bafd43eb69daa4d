#pragma once

#include <QImage>
#include <QString>

class QWidget;

// Grabs a window as the collector sees it: shown, with pending events
// processed. With STYLANO_GRAB_DIR naming a folder the picture is also saved
// there as <name>.png, for a look by eye.
QImage grabWindow(QWidget &w, const QString &name);

// The folder of STYLANO_GRAB_DIR; empty when it is not set.
QString grabFolder();
