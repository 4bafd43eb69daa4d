#pragma once

#include "app/StartUp.h"

// Start-up for a batch command that only copies the program's files (a
// backup): it finishes or rolls back a restore that was cut short and makes
// the missing folders, but leaves the catalogue closed (not opened, checked
// or upgraded) while the data file is complete on its own. When the engine
// left a log or journal beside the data file, or there is no data file yet,
// the full StartUp() runs, so that the copy holds every committed change.
StartUpResult StartUpForCopy();
