/*
 * Runs the Discogs import wizard as a stack of three pages. The first page either picks an
 * exported CSV file (File source) or reads a user's collection asynchronously through a
 * DiscogsClient and a DiscogsCollection (Online source). Either way DiscogsImport stages the
 * releases into m_db, a DiscogsGrid shows them for correction, and DiscogsImport::importStaged
 * turns them into records with the choices of the ImportChoicesPanel. nextPage and previousPage
 * move between page indices 0, 1 and 2. m_collection is non-null only while a read runs, and
 * m_running blocks closing and going back during the synchronous import.
 */
#include "io/ui/TImpDiscogsF.h"

#include "app/Database.h"
#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/DiscogsCollection.h"
#include "io/DiscogsImport.h"
#include "io/RecordImport.h"
#include "io/ui/DiscogsGrid.h"
#include "io/ui/ImportWizardParts.h"
#include "io/ui/TDiscogsDataF.h"
#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using ImportWizardParts::button;
using ImportWizardParts::link;

namespace {

// Shown in LbFileName while no file is held; browseForFile puts it back only when the chooser
// returns empty and no earlier file was kept.
const QString kNoneSelected = QStringLiteral("<None Selected>");

QString introText()
{
    return QStringLiteral(
        "First export your collection from the Discogs website: on your Collection page choose Export and "
        "download the CSV file it creates.\n\n"
        "The fields imported are the artist, the A and B side song titles, the record label, the catalog number, "
        "the RPM and the year released. The A and B side titles are taken from the release title, where Discogs "
        "separates them with a \"/\"; \"<Missing B Side>\" is entered when no B side title is found.\n\n"
        "Artist file names are created during the import.\n\n"
        "The next screen shows the records found in the file, so that you can modify them or delete the ones "
        "you do not want before they are imported.");
}

QString onlineIntroText()
{
    return QStringLiteral(
        "The releases of a Discogs collection are read from Discogs, page by page. Type the Discogs user name "
        "of the collection and, to read one folder of it only, the folder number (0 reads every release). "
        "A private collection is read only with its owner's personal access token, entered in Preferences.\n\n"
        "The fields imported are the artist, the A and B side song titles, the record label, the catalog number, "
        "the RPM and the year released. The A and B side titles are taken from the release title, where Discogs "
        "separates them with a \"/\"; \"<Missing B Side>\" is entered when no B side title is found.\n\n"
        "Artist file names are created during the import.\n\n"
        "The next screen shows the records read, so that you can modify them or delete the ones you do not want "
        "before they are imported.");
}

} // namespace

// A default-constructed (invalid) QSqlDatabase falls back to Database::connection(); staging, the
// grid, the large window and the import all use this m_db.
TImpDiscogsF::TImpDiscogsF(QWidget *parent, const QSqlDatabase &db, Source source)
    : QDialog(parent), m_db(db.isValid() ? db : Database::connection()), m_source(source)
{
    setObjectName(QStringLiteral("ImpDiscogsF"));
    setWindowTitle(source == Source::Online ? QStringLiteral("Import Discogs Collection Online")
                                            : QStringLiteral("Import Discogs Collection"));
    // Read only when readCollection creates a client, so a caller may replace clientOptions after
    // construction and before Next is pressed.
    clientOptions = DiscogsClient::optionsOfSettings();
    m_enterMovesOn = new EnterMovesFocus(this);
    // Returns an empty path on Cancel, which browseForFile treats as keeping the file chosen
    // before.
    chooseFile = [](QWidget *p, const QString &folder) {
        return QFileDialog::getOpenFileName(p, QStringLiteral("Open"), folder,
                                            QStringLiteral("Comma Separated Values (*.csv);;Text (*.txt);;All Files (*)"));
    };
    // Runs the larger window modally on the same database; viewLargeGrid reloads the grid once it
    // returns.
    showLargeGrid = [this](QWidget *p) {
        TDiscogsDataF window(p, m_db);
        window.exec();
    };

    m_pageHint = ImportWizardParts::pageHint(this);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PcDiscogs"));
    // Only one first page is built, so in File mode m_user, m_folder and the reading widgets stay
    // null, and in Online mode m_fileName does. The order of the three pages must match the
    // indices used by nextPage, previousPage and m_hints.
    m_pages->addWidget(source == Source::Online ? buildUserPage() : buildFilePage());
    m_pages->addWidget(buildReviewPage());
    m_pages->addWidget(buildImportPage());
    m_hints = {source == Source::Online ? QStringLiteral("Read the Discogs Collection Online")
                                        : QStringLiteral("Locate the Discogs Collection File to Import"),
               QStringLiteral("Review Discogs Collection Data"),
               QStringLiteral("Finalize and Import Discogs Collection")};

    // The frame places the hint and the pages and returns the Cancel button, kept so setRunning
    // can disable it during the import.
    m_cancel = ImportWizardParts::frame(this, m_pageHint, m_pages);
    // Must come after buildImportPage, because setRunning uses m_choices; false hides the import
    // progress and enables Cancel and Back.
    setRunning(false);
    showPage(0);
    resize(1000, 560);
}

QWidget *TImpDiscogsF::buildFilePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbFileLoc"));
    auto *text = new QLabel(introText(), page);
    text->setObjectName(QStringLiteral("LbIntro"));
    text->setWordWrap(true);

    auto *fileCaption = new QLabel(QStringLiteral("Collection File:"), page);
    m_fileName = new QLabel(kNoneSelected, page);
    m_fileName->setObjectName(QStringLiteral("LbFileName"));
    m_fileName->setWordWrap(true);
    m_fileName->setFrameShape(QFrame::StyledPanel);
    auto *browse = link(QStringLiteral("LbFindFile"), QStringLiteral("Browse"), page);
    connect(browse, &LinkLabel::clicked, this, &TImpDiscogsF::browseForFile);

    m_next1 = button(QStringLiteral("BtNext1"), QStringLiteral("Next"), page);
    // Next stays disabled until browseForFile holds a path.
    m_next1->setEnabled(false);
    connect(m_next1, &QPushButton::clicked, this, &TImpDiscogsF::nextPage);

    auto *grid = new QGridLayout;
    grid->addWidget(fileCaption, 0, 0);
    grid->addWidget(m_fileName, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_next1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

TImpDiscogsF::~TImpDiscogsF()
{
    // Stops the collection's signals from reaching collectionRead or the lambdas while the
    // dialog's members are being destroyed; the collection itself is a child and goes with the
    // dialog.
    if (m_collection)
        m_collection->disconnect(this);
}

QWidget *TImpDiscogsF::buildUserPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbUser"));
    auto *text = new QLabel(onlineIntroText(), page);
    text->setObjectName(QStringLiteral("LbIntro"));
    text->setWordWrap(true);

    m_user = new QLineEdit(page);
    m_user->setObjectName(QStringLiteral("EdUser"));
    m_user->setMaxLength(100);
    m_folder = new QSpinBox(page);
    m_folder->setObjectName(QStringLiteral("EdFolder"));
    m_folder->setRange(0, 999999999);
    m_readingText = new QLabel(page);
    m_readingText->setObjectName(QStringLiteral("LbReading"));
    m_pagesRead = new QProgressBar(page);
    m_pagesRead->setObjectName(QStringLiteral("PbPages"));
    m_stopReading = button(QStringLiteral("BtStopReading"), QStringLiteral("Stop Reading"), page);
    connect(m_stopReading, &QPushButton::clicked, this, &TImpDiscogsF::stopReading);
    m_pagesRead->hide();
    m_stopReading->hide();

    m_next1 = button(QStringLiteral("BtNext1"), QStringLiteral("Next"), page);
    m_next1->setEnabled(false);
    connect(m_next1, &QPushButton::clicked, this, &TImpDiscogsF::nextPage);
    // Next needs a name with something other than spaces and no read running; for example "  "
    // keeps it disabled.
    connect(m_user, &QLineEdit::textChanged, this,
            [this](const QString &name) { m_next1->setEnabled(!name.trimmed().isEmpty() && !reading()); });

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Discogs User Name:"), page), 0, 0);
    grid->addWidget(m_user, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Collection Folder:"), page), 1, 0);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder);
    folderRow->addWidget(new QLabel(QStringLiteral("0: every release"), page));
    folderRow->addStretch();
    grid->addLayout(folderRow, 1, 1);
    grid->setColumnStretch(1, 1);
    auto *progress = new QHBoxLayout;
    progress->addWidget(m_pagesRead, 1);
    progress->addWidget(m_stopReading);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_next1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addWidget(m_readingText);
    layout->addLayout(progress);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

void TImpDiscogsF::readCollection()
{
    if (reading())
        return;
    // The client of an earlier read is replaced. Its collection was already handed to deleteLater
    // in collectionRead or after a failed start, since reading() was false.
    delete m_client;
    m_client = new DiscogsClient(clientOptions, this);
    m_collection = new DiscogsCollection(*m_client, settings().prefs.discogsCaps, this);
    connect(m_client, &DiscogsClient::waiting, this, [this](int seconds) {
        // Only a positive wait is shown: 1 gives "going on in 1 second.", 5 gives "going on in 5
        // seconds.".
        if (seconds > 0)
            m_readingText->setText(QStringLiteral("Discogs asks to wait: going on in %1 %2.")
                                       .arg(seconds)
                                       .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds")));
    });
    connect(m_collection, &DiscogsCollection::progress, this, [this](int page, int pages) {
        // The first report switches the bar from the busy state set below to a determinate one;
        // for example page 3 of 10 shows 3 on a 0..10 bar.
        m_pagesRead->setRange(0, pages);
        m_pagesRead->setValue(page);
        m_readingText->setText(QStringLiteral("Read page %1 of %2.").arg(page).arg(pages));
    });
    // collectionRead is the only place that clears m_collection after a successful start, which
    // ends reading().
    connect(m_collection, &DiscogsCollection::finished, this, &TImpDiscogsF::collectionRead);
    QString error;
    // On a failed start the collection is dropped at once, so reading() is false again; the
    // controls were not yet locked, so nothing needs unlocking.
    if (!m_collection->start(m_user->text(), m_folder->value(), &error)) {
        m_collection->deleteLater();
        m_collection = nullptr;
        Prompter::current().error(error);
        return;
    }
    m_readingText->setText(QStringLiteral("Reading the collection of %1 from Discogs\u2026").arg(m_user->text().trimmed()));
    // A range of 0 to 0 shows a busy bar until the first progress signal gives the page count.
    m_pagesRead->setRange(0, 0);
    m_pagesRead->show();
    m_stopReading->show();
    m_next1->setEnabled(false);
    m_user->setEnabled(false);
    m_folder->setEnabled(false);
}

void TImpDiscogsF::stopReading()
{
    // Does nothing when no read is running. done calls this on every close, so closing the wizard
    // during a read cancels it.
    if (m_collection)
        m_collection->cancel();
}

void TImpDiscogsF::collectionRead(bool ok, const QString &error)
{
    // std::exchange clears m_collection first, so reading() is already false when Next is
    // re-enabled below. deleteLater keeps the object alive until control returns to the event
    // loop, so releases() can still be read.
    DiscogsCollection *collection = std::exchange(m_collection, nullptr);
    collection->deleteLater();
    m_pagesRead->hide();
    m_stopReading->hide();
    m_user->setEnabled(true);
    m_folder->setEnabled(true);
    // The same rule as the textChanged handler, now that reading() is false.
    m_next1->setEnabled(!m_user->text().trimmed().isEmpty());
    if (!ok) {
        // Not ok with an empty error means the read was stopped. With an error the label is
        // cleared and the message goes to a prompt instead.
        m_readingText->setText(error.isEmpty() ? QStringLiteral("Reading was stopped.") : QString());
        if (!error.isEmpty())
            Prompter::current().error(error);
        return;
    }
    const QList<DiscogsImport::Release> &releases = collection->releases();
    // For example, 1 gives "1 release read." and 12 gives "12 releases read.".
    m_readingText->setText(releases.size() == 1 ? QStringLiteral("1 release read.")
                                                : QStringLiteral("%1 releases read.").arg(releases.size()));
    const DiscogsImport::StageResult staged = DiscogsImport::stageReleases(m_db, releases);
    if (!staged.ok) {
        Prompter::current().error(staged.error);
        return;
    }
    // Reloaded whenever staging succeeds, so an empty result also clears rows shown from an
    // earlier read.
    m_grid->reload();
    // With no rows the wizard stays on the first page, and the user may read again.
    if (staged.rows == 0) {
        Prompter::current().information(QStringLiteral("The collection holds no releases.\nThere is nothing to import."));
        return;
    }
    showPage(1);
    m_grid->setFocus();
}

QWidget *TImpDiscogsF::buildReviewPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbFields"));
    m_grid = new DiscogsGrid(m_db, page);
    auto *view = link(QStringLiteral("LbViewData"), QStringLiteral("View Data on Larger Screen"), page);
    connect(view, &LinkLabel::clicked, this, &TImpDiscogsF::viewLargeGrid);
    m_rowCount = new QLabel(page);
    m_rowCount->setObjectName(QStringLiteral("LbRecordCount"));
    // Keeps the count and Next in step. Deleting the last record gives "0 records" and disables
    // Next, so the import page is never reached with nothing staged.
    connect(m_grid, &DiscogsGrid::rowsChanged, this, [this] {
        const int n = m_grid->rows();
        m_rowCount->setText(n == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(n));
        m_next2->setEnabled(n > 0);
    });

    m_back2 = button(QStringLiteral("BtBack2"), QStringLiteral("Back"), page);
    m_next2 = button(QStringLiteral("BtNext2"), QStringLiteral("Next"), page);
    connect(m_back2, &QPushButton::clicked, this, &TImpDiscogsF::previousPage);
    connect(m_next2, &QPushButton::clicked, this, &TImpDiscogsF::nextPage);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Double-click a value to change it; Delete removes the selected record."),
                              page),
                   1);
    top->addWidget(view);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_rowCount, 1);
    buttons->addWidget(m_back2);
    buttons->addWidget(m_next2);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget *TImpDiscogsF::buildImportPage()
{
    ImportChoicesPanel::Setup setup;
    setup.pageName = QStringLiteral("TbImportCVS");
    setup.backName = QStringLiteral("BtBack3");
    setup.importCaption = QStringLiteral("Import the Discogs Collection");
    // The panel is the whole page; m_enterMovesOn is shared with it so Enter moves focus among its
    // fields.
    m_choices = new ImportChoicesPanel(setup, m_enterMovesOn, m_db, this);
    connect(m_choices->backButton(), &QPushButton::clicked, this, &TImpDiscogsF::previousPage);
    connect(m_choices->importButton(), &QPushButton::clicked, this, &TImpDiscogsF::importData);
    return m_choices;
}

int TImpDiscogsF::currentPage() const
{
    return m_pages->currentIndex();
}

void TImpDiscogsF::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    // QStringList::value gives an empty string for an index outside the list, so the hint is then
    // cleared.
    m_pageHint->setText(m_hints.value(page));
}

void TImpDiscogsF::done(int result)
{
    // Escape and Cancel are ignored while importing; importData calls accept only after
    // setRunning(false), so its own close passes.
    if (m_running)
        return; // the import closes the wizard itself
    stopReading();
    QDialog::done(result);
}

void TImpDiscogsF::keyPressEvent(QKeyEvent *event)
{
    // Other keys, Escape among them, go to QDialog, which closes through done.
    if (event->key() == Qt::Key_F1) {
        Help::openTopic(QStringLiteral("1055"));
        return;
    }
    QDialog::keyPressEvent(event);
}

void TImpDiscogsF::browseForFile()
{
    // With chooseFile unset, the path is empty, as on Cancel.
    const QString path = chooseFile ? chooseFile(this, programFolders().data) : QString();
    // For example, a cancelled first Browse leaves m_file empty, shows kNoneSelected and keeps
    // Next disabled.
    if (path.isEmpty() && !m_file.isEmpty())
        return; // Cancel keeps the file chosen before
    m_file = path;
    m_fileName->setText(path.isEmpty() ? kNoneSelected : path);
    m_next1->setEnabled(!path.isEmpty());
}

void TImpDiscogsF::nextPage()
{
    if (currentPage() == 0 && m_source == Source::Online) {
        // In Online mode Next only starts the read; the move to the review page comes later from
        // collectionRead.
        readCollection();
    } else if (currentPage() == 0) {
        // stageData returns false on a staging error or an empty file, and the wizard then stays
        // on the file page.
        if (m_file.isEmpty() || !stageData())
            return;
        showPage(1);
        m_grid->setFocus();
    } else if (currentPage() == 1) {
        showPage(2);
        // Called after the page is shown so that the location box, which takes focus, is visible.
        prepareImportPage();
    }
}

void TImpDiscogsF::previousPage()
{
    if (m_running)
        return;
    // Going back keeps the corrections: only Next from the file page
    // stages the file again.
    if (currentPage() == 2) {
        m_grid->reload();
        showPage(1);
    } else if (currentPage() == 1) {
        showPage(0);
    }
}

bool TImpDiscogsF::stageData()
{
    // The wait cursor covers the synchronous staging. It is restored before any prompt, so the
    // message does not appear under a busy cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DiscogsImport::StageResult staged =
        DiscogsImport::stageFile(m_db, m_file, settings().prefs.discogsCaps);
    QApplication::restoreOverrideCursor();
    if (!staged.ok) {
        Prompter::current().error(staged.error);
        return false;
    }
    m_grid->reload();
    if (staged.rows == 0) {
        Prompter::current().information(QStringLiteral("The file holds no releases below its header line.\n"
                                                       "There is nothing to import."));
        return false;
    }
    return true;
}

void TImpDiscogsF::prepareImportPage()
{
    // The locations are refilled each time page 2 is entered, so they follow the data staged and
    // corrected since.
    m_choices->fillLocations(DiscogsImport::importLocations(m_db));
    // The numbering choice depends on whether the database holds no records yet, that is a count
    // of 0.
    m_choices->prepareNumbering(RecordImport::recordCount(m_db) == 0);
    m_choices->location()->setFocus();
}

void TImpDiscogsF::viewLargeGrid()
{
    if (showLargeGrid)
        showLargeGrid(this);
    // Reloaded after the larger window closes so its edits appear; this also runs when
    // showLargeGrid is unset.
    m_grid->reload();
}

void TImpDiscogsF::setRunning(bool running)
{
    // done and previousPage check m_running, and the progress, Cancel and Back switch together
    // with it.
    m_running = running;
    m_choices->setProgressVisible(running);
    m_cancel->setEnabled(!running);
    m_choices->backButton()->setEnabled(!running);
}

bool TImpDiscogsF::importData()
{
    const bool replace = m_choices->replaceChosen();
    // Only a replace is refused once the session has already replaced data; adding to existing
    // data is still allowed.
    if (replace && session().dataReplaced) {
        Prompter::current().information(RecordImport::replacedAgainMessage());
        return false;
    }
    QComboBox *location = m_choices->location();
    // Index 0 is no location. Index 1 is accepted but passes an empty location, and from index 2
    // on the box's text becomes choices.location.
    if (location->currentIndex() <= 0) {
        Prompter::current().error(QStringLiteral("Select a location for the import."));
        location->setFocus();
        return false;
    }
    // The safety copy is needed only when replacing; if it is neither made nor agreed to, nothing
    // has changed when this returns.
    if (replace && !SafetyCopy::makeOrAsk(programFolders().home, QStringLiteral("Import Discogs Collection")))
        return false;

    RecordImport::Choices choices;
    choices.location = location->currentIndex() >= 2 ? location->currentText() : QString();
    choices.replaceExisting = replace;
    choices.startNumber = m_choices->startNumber()->value();

    // Re-enabled only on failure; on success the wizard closes with the button still disabled.
    m_choices->importButton()->setEnabled(false);
    setRunning(true);
    RecordImport::Result result;
    {
        // The braces end the progress object right after importStaged returns, before the controls
        // are unlocked.
        ImportWizardParts::PageProgress progress(m_choices->action(), m_choices->progressBar());
        result = DiscogsImport::importStaged(m_db, choices, settings());
    }
    setRunning(false);
    if (!result.ok) {
        ImportWizardParts::importFailed(result.error);
        m_choices->importButton()->setEnabled(true);
        return false;
    }
    // The closing message names the rows left without an artist; the notes
    // add the values that were cut.
    RecordImport::Result cut;
    // Only cutValues is carried over from result; every other field of cut keeps its default.
    cut.cutValues = result.cutValues;
    Prompter::current().information(RecordImport::completeMessage(result.imported, result.withoutArtist)
                                    + RecordImport::importNotes(cut));
    // m_running is already false here, so done lets this close through.
    accept();
    return true;
}
