#include "app/ui/AppWiring.h"

#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "app/ui/AreaWindows.h"
#include "app/ui/MissingGraphicF.h"
#include "lists/ui/TArtistsF.h"
#include "lists/ui/TNewFileNameF.h"
#include "strips/ActivePrintSetting.h"
#include "strips/PrintStripsCommand.h"
#include "records/ui/RecordGraphics.h"
#include "records/ui/TRecordsF.h"
#include "strips/ui/TTStripsF.h"
#include "utils/RenumberCommand.h"
#include "utils/ui/TUtilsF.h"

#include <QApplication>
#include <QTimer>
#include <QTextStream>

namespace {

// The missing-picture dialog over whichever window is active.
QString choosePicture(const MissingPictureRequest &request)
{
    return TMissingGraphicF::choose(request, QApplication::activeWindow());
}

int runPrintStrips(const BatchRequest &request, QTextStream &out, QTextStream &err)
{
    bool ok = true;
    const int blanks = request.options.value(QStringLiteral("--blanks"), QStringLiteral("0")).toInt(&ok);
    if (!ok) {
        err << "--blanks needs a number from 0 to 40." << Qt::endl;
        return 1;
    }
    return printStripsToPdf(request.value, request.options.value(QStringLiteral("--type")),
                            request.options.value(QStringLiteral("--sides")), blanks, out, err);
}

} // namespace

// Each area registers the factory of its window, for example
//   AreaWindows::setFactory(AreaWindows::Area::Records,
//                           [](QWidget *parent) { return new TRecordsF(parent); });
// and its start-up part through startUpHooks() (app/StartUp.h).
void wireAreaWindows()
{
    using AreaWindows::Area;

    AreaWindows::setFactory(Area::Records, [](QWidget *parent) {
        auto *window = new TRecordsF(parent);
        window->graphics().setPickers({}, {}, choosePicture);
        return window;
    });
    AreaWindows::setFactory(Area::TitleStrips, [](QWidget *parent) {
        auto *window = new TTStripsF(parent);
        window->setMissingPictureChooser(choosePicture);
        return window;
    });
    startUpHooks().loadPrintSetting = [] { ReloadHiddenStripSettings(choosePicture); };

    AreaWindows::setFactory(Area::Artists, [](QWidget *parent) { return new TArtistsF(parent); });
    startUpHooks().createArtistFileNames = [] {
        TNewFileNameF window(QApplication::activeWindow());
        window.setCancelVisible(false);
        window.exec();
    };

    AreaWindows::setFactory(Area::Utilities, [](QWidget *parent) {
        auto *window = new TUtilsF(parent);
        // Reset Initialization File ends the program once the window has closed.
        window->setEndProgram([parent] {
            if (parent)
                QTimer::singleShot(0, parent->window(), &QWidget::close);
        });
        return window;
    });
}

// Each command registers itself with its options.
void wireBatchCommands()
{
    addBatchCommand({QStringLiteral("--print-strips"), QStringLiteral("FILE"),
                     QStringLiteral("write the title strips of the marked records to a PDF file"),
                     {{QStringLiteral("--type"), QStringLiteral("45|78"),
                       QStringLiteral("record type (default: the current one)")},
                      {QStringLiteral("--sides"), QStringLiteral("a|b|both"),
                       QStringLiteral("sides of 78 strips (default: the saved choice)")},
                      {QStringLiteral("--blanks"), QStringLiteral("N"),
                       QStringLiteral("blank strips before the first one, 0 to 40")}},
                     runPrintStrips});
    addBatchCommand({QStringLiteral("--renumber"), QString(),
                     QStringLiteral("give all records consecutive record numbers (after a safety copy)"),
                     {{QStringLiteral("--order"), QStringLiteral("entered|artist"),
                       QStringLiteral("the order entered (default) or title strip artist order")},
                      {QStringLiteral("--start"), QStringLiteral("N"), QStringLiteral("the first number (default 1000)")}},
                     runRenumberCommand});
}
