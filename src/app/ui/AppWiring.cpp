#include "app/ui/AppWiring.h"

#include "app/CommandLine.h"
#include "app/ui/AreaWindows.h"

// Each area registers the factory of its window, for example
//   AreaWindows::setFactory(AreaWindows::Area::Records,
//                           [](QWidget *parent) { return new TRecordsF(parent); });
// and its start-up part through startUpHooks() (app/StartUp.h).
void wireAreaWindows()
{
}

// Each command registers itself, for example
//   addBatchCommand({"--print-strips", "FILE", "print the marked title strips to a PDF file", runPrintStrips});
void wireBatchCommands()
{
}
