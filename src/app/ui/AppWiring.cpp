/*
 * Connects the windowless parts of the program to their windows and registers the batch commands.
 * wireAreaWindows fills the AreaWindows factories, the Utilities window's entries and two start-up
 * hooks, so it has to run before any of these are used. wireBatchCommands registers each
 * command-line command with its option list and the function that runs it. A single
 * missing-picture dialog serves the Records window, the title strips window and the print setting
 * loader.
 */
#include "app/ui/AppWiring.h"

#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "app/ui/AreaWindows.h"
#include "app/ui/MissingGraphicF.h"
#include "app/ui/TPrefsF.h"
#include "io/CsvCommands.h"
#include "io/DiscogsCommands.h"
#include "lists/ui/TArtistsF.h"
#include "lists/ui/TConditionsF.h"
#include "lists/ui/TLabelsF.h"
#include "lists/ui/TLocationsF.h"
#include "lists/ui/TStylesF.h"
#include "lists/ui/TNewFileNameF.h"
#include "strips/ActivePrintSetting.h"
#include "strips/PrintStripsCommand.h"
#include "records/ui/RecordGraphics.h"
#include "records/ui/TRecordsF.h"
#include "reports/ui/TReportsF.h"
#include "strips/ui/TTStripsF.h"
#include "utils/BackupCommands.h"
#include "utils/ui/TBackupF.h"
#include "utils/ui/TRestoreF.h"
#include "utils/RenumberCommand.h"
#include "reports/ReportCommand.h"
#include "utils/ui/TUtilsF.h"
#include "io/ui/TDiscogsF.h"
#include "io/ui/TDiscogsLookUpF.h"
#include "io/ui/TImpDiscogsF.h"
#include "io/ui/TImportCSVF.h"
#include "io/ui/TConDataF.h"
#include "io/ui/TImport45F.h"
#include "io/ui/TImportDBFF.h"
#include "io/ui/TRecordExportF.h"
#include "labels/ui/TPLabelsF.h"
#include "labels/PrintLabelsCommand.h"

#include <QApplication>
#include <QTimer>
#include <QTextStream>

namespace {

// The missing-picture dialog over whichever window is active.
QString choosePicture(const MissingPictureRequest &request)
{
    // The parent is whichever window is active when the picture is missed;
    // QApplication::activeWindow gives null when none is.
    return TMissingGraphicF::choose(request, QApplication::activeWindow());
}

// Reads the --print-strips options and hands them to printStripsToPdf. An unreadable option
// returns 1 with a message on err; otherwise the status comes from printStripsToPdf.
int runPrintStrips(const BatchRequest &request, QTextStream &out, QTextStream &err)
{
    bool ok = true;
    // A missing --blanks counts as "0". A value that is not a whole number, such as "two", fails
    // here; only the number form is checked in this function, not the range.
    const int blanks = request.options.value(QStringLiteral("--blanks"), QStringLiteral("0")).toInt(&ok);
    if (!ok) {
        err << "--blanks needs a number from 0 to 40." << Qt::endl;
        return 1;
    }
    // --jukebox given without a name is refused, while a missing --jukebox passes an empty name
    // on.
    if (request.options.contains(QStringLiteral("--jukebox"))
        && request.options.value(QStringLiteral("--jukebox")).isEmpty()) {
        err << "--jukebox needs the name of a location." << Qt::endl;
        return 1;
    }
    // FILE is request.value; --type and --sides pass through as given, and are empty when absent.
    return printStripsToPdf(request.value, request.options.value(QStringLiteral("--type")),
                            request.options.value(QStringLiteral("--sides")), blanks,
                            request.options.value(QStringLiteral("--jukebox")), out, err);
}

} // namespace

// Each area registers the factory of its window, for example
//   AreaWindows::setFactory(AreaWindows::Area::Records,
//                           [](QWidget *parent) { return new TRecordsF(parent); });
// and its start-up part through startUpHooks() (app/StartUp.h).
void wireAreaWindows()
{
    using AreaWindows::Area;

    // The Records window gets its callbacks here: the missing-picture dialog, a Preferences
    // opener, and the Discogs paste and look-up dialogs.
    AreaWindows::setFactory(Area::Records, [](QWidget *parent) {
        auto *window = new TRecordsF(parent);
        window->graphics().setPickers({}, {}, choosePicture);
        // Capturing window makes Preferences open modally over the Records window.
        window->setPreferencesOpener([window] { TPrefsF::showModal(window); });
        // The paste dialog lives only for this call. Any result other than Accepted, closing
        // included, gives std::nullopt.
        window->setDiscogsPaster([](QWidget *parent) -> std::optional<DiscogsPaste::Release> {
            TDiscogsF paste(parent);
            if (paste.exec() != QDialog::Accepted)
                return std::nullopt;
            return paste.release();
        });
        window->setDiscogsLookUp([](QWidget *parent) -> std::optional<DiscogsReplies::LookedUp> {
            // The look-up options are read from the settings each time the dialog opens.
            TDiscogsLookUpF lookUp(DiscogsClient::optionsOfSettings(), parent);
            if (lookUp.exec() != QDialog::Accepted)
                return std::nullopt;
            return lookUp.lookedUp();
        });
        return window;
    });
    AreaWindows::setFactory(Area::TitleStrips, [](QWidget *parent) {
        auto *window = new TTStripsF(parent);
        // The title strips window uses the same missing-picture dialog as the Records window.
        window->setMissingPictureChooser(choosePicture);
        return window;
    });
    // The hook reloads the active print setting and passes the same dialog for any picture the
    // setting cannot find.
    startUpHooks().loadPrintSetting = [] { ReloadHiddenStripSettings(choosePicture); };

    AreaWindows::setFactory(Area::Reports, [](QWidget *parent) { return new TReportsF(parent); });
    AreaWindows::setFactory(Area::Labels, [](QWidget *parent) { return new TPLabelsF(parent); });

    AreaWindows::setFactory(Area::Preferences, [](QWidget *parent) { return new TPrefsF(parent); });

    AreaWindows::setFactory(Area::Artists, [](QWidget *parent) { return new TArtistsF(parent); });
    // The reference lists: Locations from the main panel, the record
    // labels, conditions and music styles from the Utilities window.
    AreaWindows::setFactory(Area::Locations, [](QWidget *parent) { return new TLocationsF(parent); });
    // Each entry adds a modal dialog to a group of the Utilities window, with its object name,
    // caption and description. The dialog lives on the stack and is gone once exec returns.
    TUtilsF::addEntry({TUtilsF::Group::LookupLists, 10, QStringLiteral("LbConditions"),
                       QStringLiteral("Record Conditions"),
                       QStringLiteral("Add, rename and delete the record conditions"), [](QWidget *parent) {
                           TConditionsF window(parent);
                           window.exec();
                       }});
    TUtilsF::addEntry({TUtilsF::Group::LookupLists, 20, QStringLiteral("LbStyles"), QStringLiteral("Music Styles"),
                       QStringLiteral("Add, rename and delete the music styles"), [](QWidget *parent) {
                           TStylesF window(parent);
                           window.exec();
                       }});
    TUtilsF::addEntry({TUtilsF::Group::LookupLists, 30, QStringLiteral("LbRecordLabels"),
                       QStringLiteral("Record Labels"),
                       QStringLiteral("Add, rename and delete the record labels"), [](QWidget *parent) {
                           TLabelsF window(parent);
                           window.exec();
                       }});
    AreaWindows::setFactory(Area::Backup, [](QWidget *parent) { return new TBackupF(parent); });
    AreaWindows::setFactory(Area::Restore, [](QWidget *parent) { return new TRestoreF(parent); });
    // The artist file name window opens modally over the active window, with its Cancel button
    // hidden.
    startUpHooks().createArtistFileNames = [] {
        TNewFileNameF window(QApplication::activeWindow());
        window.setCancelVisible(false);
        window.exec();
    };

    AreaWindows::setFactory(Area::Utilities, [](QWidget *parent) {
        auto *window = new TUtilsF(parent);
        // Reset Initialization File ends the program once the window has closed.
        window->setEndProgram([parent] {
            // Without a parent nothing is closed. Otherwise the parent's top-level window is
            // closed from the event loop after the current event, so the Utilities window has
            // finished first. The timer call is dropped if that window is gone by then.
            if (parent)
                QTimer::singleShot(0, parent->window(), &QWidget::close);
        });
        return window;
    });
    TUtilsF::addEntry({TUtilsF::Group::ImportExport, 10, QStringLiteral("LbConvert5"),
                       QStringLiteral("Import Version 5 Data"), QStringLiteral("Import data and settings from Stylano 5"),
                       [](QWidget *parent) {
                           TConDataF window(parent);
                           window.exec();
                       }});
    TUtilsF::addEntry({TUtilsF::Group::ImportExport, 20, QStringLiteral("LbImport45"),
                       QStringLiteral("Import Version 4.5 Data"), QStringLiteral("Import record data from Stylano 4.5"),
                       [](QWidget *parent) {
                           TImport45F window(parent);
                           window.exec();
                       }});
    TUtilsF::addEntry({TUtilsF::Group::ImportExport, 30, QStringLiteral("LbImportDBF"),
                       QStringLiteral("Import DBF Record Data"), QStringLiteral("Import record data from a DBF file"),
                       [](QWidget *parent) {
                           TImportDBFF window(parent);
                           window.exec();
                       }});
    // This entry and the file-based Discogs import give an empty description.
    TUtilsF::addEntry({TUtilsF::Group::ImportExport, 40, QStringLiteral("LbImportCSV"),
                       QStringLiteral("Import CSV Record Data"), QString(), [](QWidget *parent) {
                           TImportCSVF window(parent);
                           window.exec();
                       }});
    TUtilsF::addEntry({TUtilsF::Group::ImportExport, 50, QStringLiteral("LbImportDiscogs"),
                       QStringLiteral("Import Discogs Collection"), QString(), [](QWidget *parent) {
                           TImpDiscogsF window(parent);
                           window.exec();
                       }});
    TUtilsF::addEntry({TUtilsF::Group::ImportExport, 55, QStringLiteral("LbImportDiscogsOnline"),
                       QStringLiteral("Import Discogs Collection Online"),
                       QStringLiteral("Read a user's collection from Discogs and import it"), [](QWidget *parent) {
                           // The same dialog as the file import, started with a
                           // default-constructed QSqlDatabase and the online source.
                           TImpDiscogsF window(parent, QSqlDatabase(), TImpDiscogsF::Source::Online);
                           window.exec();
                       }});
    TUtilsF::addEntry({TUtilsF::Group::ImportExport, 60, QStringLiteral("LbExportCSV"),
                       QStringLiteral("Export Record Data to CSV"), QStringLiteral("Export record data to CSV file"),
                       [](QWidget *parent) {
                           TRecordExportF window(parent);
                           window.exec();
                       }});
}

// Each command registers itself with its options.
void wireBatchCommands()
{
    // Each command gives its name, the name of its value and a description, then its options as
    // name, value name and description, and last the function that runs it.
    addBatchCommand({QStringLiteral("--print-strips"), QStringLiteral("FILE"),
                     QStringLiteral("write the title strips of the marked records to a PDF file"),
                     {{QStringLiteral("--type"), QStringLiteral("45|78"),
                       QStringLiteral("record type (default: the current one)")},
                      {QStringLiteral("--sides"), QStringLiteral("a|b|both"),
                       QStringLiteral("sides of 78 strips (default: the saved choice)")},
                      {QStringLiteral("--blanks"), QStringLiteral("N"),
                       QStringLiteral("blank strips before the first one, 0 to 40")},
                      {QStringLiteral("--jukebox"), QStringLiteral("NAME"),
                       QStringLiteral("every record of this location instead, in slot order, "
                                      "blank strips for empty slots")}},
                     runPrintStrips});
    // Two values: the kind is request.value and the file is the first of moreValues, empty when
    // missing. Unlike --print-strips, --blanks is passed on here as unread text.
    addBatchCommand({QStringLiteral("--print-labels"), QStringLiteral("sleeve|artist FILE"),
                        QStringLiteral("write sleeve labels (records) or artist labels (every artist) to a PDF file"),
                        {{QStringLiteral("--setting"), QStringLiteral("NAME"),
                          QStringLiteral("label setting (default: the active one of the kind)")},
                         {QStringLiteral("--records"), QStringLiteral("FROM-TO"),
                          QStringLiteral("sleeve labels of these record numbers (default: every record)")},
                         {QStringLiteral("--blanks"), QStringLiteral("N"),
                          QStringLiteral("blank labels before the first one, 0 to 80")}},
                        [](const BatchRequest &request, QTextStream &out, QTextStream &err) {
                            return printLabelsToPdf(request.value, request.moreValues.value(0),
                                                    request.options.value(QStringLiteral("--setting")),
                                                    request.options.value(QStringLiteral("--records")),
                                                    request.options.value(QStringLiteral("--blanks")), out, err);
                        }});
    // The backup commands come as a ready list and are moved in one by one.
    for (BatchCommand &command : BackupCommands::batchCommands())
        addBatchCommand(std::move(command));
    // --replace is the one option here without a value name.
    addBatchCommand({QStringLiteral("--import-csv"), QStringLiteral("FILE"),
                     QStringLiteral("add the records of a CSV file (first line: column names)"),
                     {{QStringLiteral("--fields"), QStringLiteral("LIST"),
                       QStringLiteral("field of each column in order (ARTISTA,ARTISTB,TITLEA1,TITLEB1,TITLEA2,"
                                      "TITLEB2,LOCATION,LABEL,MFG_ID,CONDITION,STYLE,RELEASEA,CHARTA,RELEASEB,"
                                      "CHARTB,FILEA,FILEB,RPM; - skips a column)")},
                      {QStringLiteral("--separator"), QStringLiteral("comma|semicolon|tilde|pipe|tab"),
                       QStringLiteral("separator of the values (default: comma)")},
                      {QStringLiteral("--rpm"), QStringLiteral("45|78"), QStringLiteral("speed of every record")},
                      {QStringLiteral("--split-artists"), QStringLiteral("SEP"),
                       QStringLiteral("the ARTISTA column holds both artists, split at SEP (no ARTISTB column)")},
                      {QStringLiteral("--location"), QStringLiteral("NAME"),
                       QStringLiteral("location of every record (one of the Locations list)")},
                      {QStringLiteral("--replace"), QString(),
                       QStringLiteral("delete the existing records first (after a safety copy)")},
                      {QStringLiteral("--start"), QStringLiteral("N"),
                       QStringLiteral("first record number (default: after the highest)")}},
                     CsvCommands::importCsv});
    addBatchCommand({QStringLiteral("--import-discogs"), QStringLiteral("FILE"),
                     QStringLiteral("add the releases of a Discogs collection export as records"),
                     {{QStringLiteral("--location"), QStringLiteral("NAME"), QStringLiteral("location of every record")},
                      {QStringLiteral("--replace"), QString(),
                       QStringLiteral("delete the existing records first (after a safety copy)")},
                      {QStringLiteral("--start"), QStringLiteral("N"),
                       QStringLiteral("first record number (default: after the highest)")}},
                     DiscogsCommands::importDiscogs});
    // The options of --import-discogs, plus --folder for the collection folder.
    addBatchCommand({QStringLiteral("--import-discogs-user"), QStringLiteral("NAME"),
                     QStringLiteral("add the releases of a user's Discogs collection, read from Discogs, as records"),
                     {{QStringLiteral("--folder"), QStringLiteral("ID"),
                       QStringLiteral("collection folder number (default: 0, every release)")},
                      {QStringLiteral("--location"), QStringLiteral("NAME"), QStringLiteral("location of every record")},
                      {QStringLiteral("--replace"), QString(),
                       QStringLiteral("delete the existing records first (after a safety copy)")},
                      {QStringLiteral("--start"), QStringLiteral("N"),
                       QStringLiteral("first record number (default: after the highest)")}},
                     DiscogsCommands::importDiscogsUser});
    // The file goes under Exports with the given name; --no-headers has no value name.
    addBatchCommand({QStringLiteral("--export-csv"), QStringLiteral("NAME"),
                     QStringLiteral("write every record to Exports/NAME.CSV"),
                     {{QStringLiteral("--separator"), QStringLiteral("comma|semicolon|tilde|pipe|tab"),
                       QStringLiteral("separator of the values (default: comma)")},
                      {QStringLiteral("--no-headers"), QString(), QStringLiteral("leave out the column names line")}},
                     CsvCommands::exportCsv});
    // --renumber takes no value of its own, only the two options.
    addBatchCommand({QStringLiteral("--renumber"), QString(),
                     QStringLiteral("give all records consecutive record numbers (after a safety copy)"),
                     {{QStringLiteral("--order"), QStringLiteral("entered|artist"),
                       QStringLiteral("the order entered (default) or title strip artist order")},
                      {QStringLiteral("--start"), QStringLiteral("N"), QStringLiteral("the first number (default 1000)")}},
                     runRenumberCommand});
    addBatchCommand({QStringLiteral("--print-report"), QStringLiteral("FILE"),
                     QStringLiteral("write every record as a grid report to a PDF file"),
                     {{QStringLiteral("--grid"), QStringLiteral("NAME"),
                       QStringLiteral("the grid setting (default: the current one)")},
                      {QStringLiteral("--title"), QStringLiteral("TEXT"), QStringLiteral("the report's title")}},
                     [](const BatchRequest &request, QTextStream &out, QTextStream &err) {
                         // FILE is request.value; --grid and --title are passed as given, and are
                         // empty when absent.
                         return printReportToPdf(request.value, request.options.value(QStringLiteral("--grid")),
                                                 request.options.value(QStringLiteral("--title")), out, err);
                     }});
}
