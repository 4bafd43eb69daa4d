/*
 * Runs a two-page dialog that finds a version 4.5 data folder and then imports it with
 * Version45Import::importFolder. On the first show it searches for the folder once. The folder
 * page enables Next only after a folder has been found or browsed to. Next checks the folder with
 * Version45Import::checkFolder before it switches to the import page, where prepareImportPage
 * resets the choices from the database's current record count. While an import runs, m_running
 * makes done and previousPage do nothing, and session().importing stays true until done or the
 * destructor clears it.
 */
#include "io/ui/TImport45F.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/DbfImport.h"
#include "io/RecordImport.h"
#include "io/Version45Import.h"
#include "io/ui/ImportWizardParts.h"
#include "io/ui/TViewImportDBFF.h"
#include "platform/Prompter.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/LinkLabel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using ImportWizardParts::button;
using ImportWizardParts::link;

namespace {

// Indices into the numbering combo, in the order numberOptions adds its items; NextNumber exists
// only when the list was built with withNext.
enum NumberOption { SelectOption = 0, FileNumbers = 1, EnteredNumber = 2, NextNumber = 3 };

// With withNext false the list has three entries, so index NextNumber can never be chosen;
// prepareImportPage passes false for an empty database.
QStringList numberOptions(bool withNext)
{
    QStringList items{QStringLiteral("<Select a Numbering Option>"), QStringLiteral("Use Import File Record Numbers"),
                      QStringLiteral("Use Entered Starting Number")};
    if (withNext)
        items << QStringLiteral("Use Next Consecutive Number");
    return items;
}

} // namespace

// An invalid (default-constructed) database argument falls back to Database::connection();
// driveRoot starts at the home folder and is where findInstallation searches.
TImport45F::TImport45F(QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent), driveRoot(QDir::homePath()), m_db(db.isValid() ? db : Database::connection())
{
    setObjectName(QStringLiteral("Import45F"));
    setWindowTitle(QStringLiteral("Import Stylano 4.5 Data"));
    m_enterMovesOn = new EnterMovesFocus(this);
    ImportWizardParts::openHelpOnF1(this, QStringLiteral("1035"));
    // Default folder chooser and viewer; browseForFolder and viewImportFile call these members
    // only when they are non-empty, so they can be replaced after construction.
    chooseFolder = [](QWidget *p, const QString &start) {
        return QFileDialog::getExistingDirectory(p, QStringLiteral("Browse for Stylano 5 Data"), start);
    };
    showImportFile = [](QWidget *p, const QString &path) {
        TViewImportDBFF viewer(path, p, QStringLiteral("View Import File"));
        viewer.setObjectName(QStringLiteral("ViewImport45F"));
        viewer.exec();
    };

    m_pageHint = ImportWizardParts::pageHint(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PCImport45"));
    // Page order fixes the indices used everywhere: 0 is the folder page, 1 the import page, and
    // m_hints lists its texts in the same order.
    m_pages->addWidget(buildFolderPage());
    m_pages->addWidget(buildImportPage());
    m_hints = {QStringLiteral("Stylano 4.5 Installation Folder"), QStringLiteral("Finish Settings and Import")};

    m_cancel = ImportWizardParts::frame(this, m_pageHint, m_pages);
    // m_choices was created by buildImportPage above, so the progress display can be hidden here
    // until importData runs.
    m_choices->setProgressVisible(false);
    showPage(0);
    resize(640, 420);
}

TImport45F::~TImport45F()
{
    // Cleared here as well as in done, so the flag is reset even when the dialog is destroyed
    // without being closed through done.
    session().importing = false;
}

QWidget *TImport45F::buildFolderPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabDataLocation"));
    auto *caption = new QLabel(QStringLiteral("Location:"), page);
    m_location = new QLabel(QStringLiteral("No Location Selected"), page);
    m_location->setObjectName(QStringLiteral("LbLocation"));
    m_location->setFrameShape(QFrame::StyledPanel);
    m_location->setWordWrap(true);
    auto *browse = link(QStringLiteral("BtBrowse"), QStringLiteral("Browse"), page);
    connect(browse, &LinkLabel::clicked, this, &TImport45F::browseForFolder);
    m_found = new QTextEdit(page);
    m_found->setObjectName(QStringLiteral("LbFound"));
    m_found->setReadOnly(true);
    m_found->setFrameShape(QFrame::NoFrame);
    m_found->viewport()->setAutoFillBackground(false);
    m_next1 = button(QStringLiteral("BtNext1"), QStringLiteral("Next"), page);
    // Next starts disabled; only setFolder with found set to true enables it.
    m_next1->setEnabled(false);
    connect(m_next1, &QPushButton::clicked, this, &TImport45F::nextPage);

    auto *row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(m_location, 1);
    row->addWidget(browse);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_next1);
    auto *layout = new QVBoxLayout(page);
    // A fixed height of five lines of the current font keeps the page layout from shifting between
    // the two messages findInstallation writes.
    m_found->setFixedHeight(m_found->fontMetrics().lineSpacing() * 5);
    layout->addWidget(m_found);
    layout->addLayout(row);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

QWidget *TImport45F::buildImportPage()
{
    ImportChoicesPanel::Setup setup;
    setup.pageName = QStringLiteral("TabImport");
    setup.backName = QStringLiteral("BtBack");
    setup.importCaption = QStringLiteral("Import the Stylano 4.5 Data");
    setup.linkName = QStringLiteral("LbViewImpData");
    setup.linkCaption = QStringLiteral("View the Import File");
    setup.linkPlace = ImportChoicesPanel::LinkPlace::BelowNumbering;
    // The panel's keep/replace group, numbering combo, view link, Back and Import are wired to
    // this dialog's own slots below, so the combo contents and enabling are driven by
    // prepareImportPage and numberOptionChosen.
    setup.usualNumbering = false; // version 4.5 can keep the file's own numbers
    m_choices = new ImportChoicesPanel(setup, m_enterMovesOn, m_db, this);
    connect(m_choices->keepData(), &QButtonGroup::idClicked, this, &TImport45F::keepDataChosen);
    connect(m_choices->numberOption(), &QComboBox::currentIndexChanged, this, &TImport45F::numberOptionChosen);
    connect(m_choices->viewLink(), &LinkLabel::clicked, this, &TImport45F::viewImportFile);
    connect(m_choices->backButton(), &QPushButton::clicked, this, &TImport45F::previousPage);
    connect(m_choices->importButton(), &QPushButton::clicked, this, &TImport45F::importData);
    return m_choices;
}

int TImport45F::currentPage() const
{
    return m_pages->currentIndex();
}

void TImport45F::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    // QStringList::value returns an empty string for an index out of range, so an unknown page
    // clears the hint rather than failing.
    m_pageHint->setText(m_hints.value(page));
}

void TImport45F::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The search runs only on the first show, so driveRoot can still be changed after
    // construction, and later shows keep whatever folder the user chose.
    if (!m_searched) {
        m_searched = true;
        findInstallation();
    }
}

void TImport45F::done(int result)
{
    // While importData is running, every close request (Cancel, Escape, the window's close button)
    // is ignored.
    if (m_running)
        return;
    session().importing = false;
    QDialog::done(result);
}

void TImport45F::setFolder(const QString &folder, bool found)
{
    m_folder = folder;
    // An empty folder shows the placeholder text; passing found as false also disables Next, and
    // nextPage refuses an empty folder anyway.
    m_location->setText(folder.isEmpty() ? QStringLiteral("No Location Selected") : QDir::toNativeSeparators(folder));
    m_next1->setEnabled(found);
}

void TImport45F::findInstallation()
{
    // findFolder returns an empty string when nothing is found; the red message and a disabled
    // Next follow from that.
    const QString folder = Version45Import::findFolder(driveRoot);
    if (!folder.isEmpty()) {
        m_found->setTextColor(QColor(Qt::black));
        m_found->setPlainText(QStringLiteral("A Stylano 4.5 installation has been located. The location is shown "
                                             "below.\n\nTo select another location click on the Browse label below."));
    } else {
        m_found->setTextColor(QColor(Qt::red));
        m_found->setPlainText(QStringLiteral("No Stylano 4.5 installation has been located in the typical default "
                                             "locations.\n\nClick on the Browse label below to locate a Stylano 4.5 "
                                             "installation."));
    }
    setFolder(folder, !folder.isEmpty());
}

void TImport45F::browseForFolder()
{
    // A cancelled dialog or a missing chooser gives an empty string and leaves the current folder
    // as it was; a chosen folder enables Next unchecked, because nextPage does the check.
    const QString folder = chooseFolder ? chooseFolder(this, driveRoot) : QString();
    if (!folder.isEmpty())
        setFolder(folder, true);
}

void TImport45F::nextPage()
{
    // Acts only on the folder page with a folder set; checkFolder returns an empty string for a
    // usable folder and otherwise the message to show.
    if (currentPage() != 0 || m_folder.isEmpty())
        return;
    const QString problem = Version45Import::checkFolder(m_folder);
    if (!problem.isEmpty()) {
        Prompter::current().error(problem);
        return;
    }
    showPage(1);
    // Runs on every move forward, so going Back and Next again throws away the earlier keep and
    // numbering choices.
    prepareImportPage();
}

void TImport45F::previousPage()
{
    // Back is ignored while the import runs.
    if (!m_running && currentPage() == 1)
        showPage(0);
}

void TImport45F::prepareImportPage()
{
    m_choices->fillLocations(DbfImport::importLocations(m_db, false));
    QComboBox *numberOption = m_choices->numberOption();
    // Keeps the list rebuild below from calling numberOptionChosen; the blocker lasts until the
    // function returns.
    const QSignalBlocker block(numberOption);
    numberOption->clear();
    m_choices->clearKeepChoice();
    // Example: an empty database disables the keep box and offers three options at once, while a
    // database with records enables the keep box and offers four options with the combo disabled
    // until keepDataChosen.
    const bool empty = RecordImport::recordCount(m_db) == 0;
    m_choices->keepBox()->setEnabled(!empty);
    numberOption->addItems(numberOptions(!empty));
    numberOption->setCurrentIndex(0);
    numberOption->setEnabled(empty);
    m_choices->startLabel()->setEnabled(false);
    m_choices->startNumber()->setEnabled(false);
    // Import becomes available only through numberOptionChosen, once an option other than the
    // prompt is picked.
    m_choices->importButton()->setEnabled(false);
}

void TImport45F::keepDataChosen()
{
    // Any choice opens the numbering options.
    m_choices->numberOption()->setEnabled(true);
}

void TImport45F::numberOptionChosen()
{
    const int index = m_choices->numberOption()->currentIndex();
    QSpinBox *startNumber = m_choices->startNumber();
    // The prompt entry at index 0 disables Import again.
    m_choices->importButton()->setEnabled(index > SelectOption);
    if (index == FileNumbers) {
        // File numbers make the start number irrelevant, so it is set to 0 and locked.
        startNumber->setValue(0);
        m_choices->startLabel()->setEnabled(false);
        startNumber->setEnabled(false);
    } else if (index == EnteredNumber) {
        m_choices->startLabel()->setEnabled(true);
        startNumber->setEnabled(true);
        startNumber->setFocus();
    } else if (index == NextNumber) {
        // Only the value changes here; the start field keeps whatever enabled state the earlier
        // choice left, and QSpinBox clamps the value to its range.
        startNumber->setValue(int(RecordImport::nextConsecutiveNumber(m_db)));
    }
}

void TImport45F::viewImportFile()
{
    if (showImportFile)
        showImportFile(this, QDir(m_folder).filePath(QStringLiteral("records.dbf")));
}

bool TImport45F::importData()
{
    const bool replace = m_choices->replaceChosen();
    // Replacing existing data needs a confirmation; declining returns false with nothing changed.
    if (replace && !ImportWizardParts::mayReplaceData(QStringLiteral("Import Version 4.5 Data")))
        return false;
    // The record rules leave blank artists alone until the window closes.
    session().importing = true;

    Version45Import::Choices choices;
    choices.location = m_choices->location()->currentText();
    choices.replaceExisting = replace;
    // The start number is passed whatever the option; with FileNumbers, numberOptionChosen has set
    // it to 0.
    choices.useFileNumbers = m_choices->numberOption()->currentIndex() == FileNumbers;
    choices.startNumber = m_choices->startNumber()->value();

    // Set before the controls are disabled and before the import starts, so done and previousPage
    // refuse to act during the import.
    m_running = true;
    for (QWidget *w : std::initializer_list<QWidget *>{m_choices->location(), m_choices->startNumber(),
                                                       m_choices->importButton(), m_cancel, m_choices->backButton()})
        w->setEnabled(false);
    m_choices->setProgressVisible(true);
    Version45Import::Result result;
    {
        // The progress helper is scoped to this block, so it ends as soon as importFolder returns,
        // success or not.
        ImportWizardParts::PageProgress progress(m_choices->action(), m_choices->progressBar());
        result = Version45Import::importFolder(m_db, m_folder, choices, settings());
    }
    m_running = false;
    m_choices->setProgressVisible(false);
    if (!result.ok) {
        ImportWizardParts::importFailed(result.error);
        // On failure the dialog stays open on the import page with the main controls enabled, so
        // the user can change choices and try again.
        for (QWidget *w : std::initializer_list<QWidget *>{m_choices->location(), m_choices->importButton(), m_cancel,
                                                           m_choices->backButton()})
            w->setEnabled(true);
        return false;
    }
    QString done = RecordImport::completeMessage(result.imported, result.withoutArtist);
    // The note about shortened values is added only when at least one value was cut.
    if (result.cutValues > 0)
        done += QStringLiteral("\n\n") + DbfImport::cutValuesMessage(result.cutValues);
    Prompter::current().information(done);
    // m_running is false again here, so accept passes through done, which clears
    // session().importing.
    accept();
    return true;
}
