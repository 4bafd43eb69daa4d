#pragma once

// Connects the areas' windows and commands to the main panel and the
// command line. Each area adds its line here when its window lands.
void wireAreaWindows();
void wireBatchCommands();
