#pragma once

#include "app/CommandLine.h"

class QTextStream;

// "stylano6 --renumber [--order entered|artist] [--start N]": Renumber
// Records without a window, after a safety copy. Prints one line; exits 0
// when renumbered, 1 on an error (nothing renumbered), 2 when there are no
// records.
int runRenumberCommand(const BatchRequest &request, QTextStream &out, QTextStream &err);
