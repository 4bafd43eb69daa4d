/*
 * Runs a three-page wizard that imports records from a DBF file. The file page only stores the
 * path. Next opens the file with DbfTable to read its field names into the ImportFieldsPanel,
 * whose changed signal decides whether Next is enabled on the field page. No staging step runs
 * between the pages: importData hands the path, the assignment and the choices to
 * DbfImport::importFile. setRunning ties the running flag to Cancel, both Back buttons, the
 * location list and the start number, and done refuses to close while the flag is set.
 */
#include "io/ui/TImportDBFF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "io/DbfImport.h"
#include "io/DbfTable.h"
#include "io/RecordImport.h"
#include "io/ui/ImportWizardParts.h"
#include "io/ui/TViewImportDBFF.h"
#include "platform/Prompter.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/LinkLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace ImportFields;
using ImportWizardParts::button;
using ImportWizardParts::link;

namespace {

const QString kNoneSelected = QStringLiteral("<None Selected>");
// Window title prefix; browseForFile appends the chosen file's name to it.
const QString kCaption = QStringLiteral("Import Record Data From ");

QString introText()
{
    return QStringLiteral(
        "This import reads the record data of a file in the DBF (dBase) format, as many database programs "
        "write it.\n\n"
        "Required fields are the artist(s) and the A and B side song titles. Optional fields are location, "
        "record label, catalog number, condition, style, release year and high chart.\n\n"
        "On the next page you assign the fields of the DBF file to the fields of the record.");
}

} // namespace

// An invalid database argument falls back to Database::connection().
TImportDBFF::TImportDBFF(QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent), m_db(db.isValid() ? db : Database::connection())
{
    setObjectName(QStringLiteral("ImportDBFF"));
    m_enterMovesOn = new EnterMovesFocus(this);
    ImportWizardParts::openHelpOnF1(this, QStringLiteral("1040"));
    setWindowTitle(kCaption);
    chooseFile = [](QWidget *p, const QString &folder) {
        return QFileDialog::getOpenFileName(p, QStringLiteral("Open"), folder,
                                            QStringLiteral("Data Base File (DBF) (*.dbf *.DBF)"));
    };
    // The default viewer opens the chosen DBF path modally; viewDbfData calls it only when a file
    // is set.
    showDbfData = [](QWidget *p, const QString &path) {
        TViewImportDBFF viewer(path, p);
        viewer.exec();
    };

    m_pageHint = ImportWizardParts::pageHint(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PcDBF"));
    m_pages->addWidget(buildFilePage());
    m_pages->addWidget(buildFieldPage());
    m_pages->addWidget(buildImportPage());
    m_hints = {QStringLiteral("Locate the DBF File to Import"), QStringLiteral("Assign imported fields "),
               QStringLiteral("Finalize and Import the DBF Data")};

    m_cancel = ImportWizardParts::frame(this, m_pageHint, m_pages);
    // setRunning uses m_cancel, m_choices and m_back2, so it must follow frame and the page
    // builders.
    setRunning(false);
    showPage(0);
    // No file is chosen yet, so Next starts disabled until browseForFile gets a path.
    m_next1->setEnabled(false);
}

TImportDBFF::~TImportDBFF() = default;

QWidget *TImportDBFF::buildFilePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbFileLoc"));
    auto *text = new QLabel(introText(), page);
    text->setObjectName(QStringLiteral("LbIntro"));
    text->setWordWrap(true);

    auto *fileCaption = new QLabel(QStringLiteral("DBF File:"), page);
    m_fileName = new QLabel(kNoneSelected, page);
    m_fileName->setObjectName(QStringLiteral("LbFileName"));
    m_fileName->setWordWrap(true);
    m_fileName->setFrameShape(QFrame::StyledPanel);
    auto *browse = link(QStringLiteral("LbFindFile"), QStringLiteral("Browse"), page);
    connect(browse, &LinkLabel::clicked, this, &TImportDBFF::browseForFile);

    m_next1 = button(QStringLiteral("BtNext1"), QStringLiteral("Next"), page);
    connect(m_next1, &QPushButton::clicked, this, &TImportDBFF::nextPage);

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

QWidget *TImportDBFF::buildFieldPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbFields"));
    m_fields = new ImportFieldsPanel(m_enterMovesOn, page);
    m_fields->setRpmCaption(QStringLiteral("Record's RPM"));
    // Every change in the assignment lists re-evaluates whether the field page's Next may be
    // enabled.
    connect(m_fields, &ImportFieldsPanel::changed, this, &TImportDBFF::checkRequiredFields);

    m_viewData = link(QStringLiteral("LbViewDBF"), QStringLiteral("View the DBF Data"), page);
    // The view link sits on the field page so the data can be checked while fields are being
    // assigned.
    connect(m_viewData, &LinkLabel::clicked, this, &TImportDBFF::viewDbfData);
    auto *note = new QLabel(QStringLiteral("Assign a DBF field to each required field (RPM, artists and the line 1 "
                                           "titles) to enable Next."),
                            page);
    note->setWordWrap(true);
    m_back2 = button(QStringLiteral("BtBack2"), QStringLiteral("Back"), page);
    m_next2 = button(QStringLiteral("BtNext2"), QStringLiteral("Next"), page);
    connect(m_back2, &QPushButton::clicked, this, &TImportDBFF::previousPage);
    connect(m_next2, &QPushButton::clicked, this, &TImportDBFF::nextPage);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(m_back2);
    buttons->addWidget(m_next2);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_fields, 1);
    layout->addWidget(m_viewData, 0, Qt::AlignLeft);
    layout->addLayout(buttons);
    return page;
}

QWidget *TImportDBFF::buildImportPage()
{
    ImportChoicesPanel::Setup setup;
    setup.pageName = QStringLiteral("TbImportDBF");
    setup.backName = QStringLiteral("BtBack3");
    setup.importCaption = QStringLiteral("Import the DBF Data");
    // The import page uses the panel's default link settings and wires only Back and Import to
    // this dialog.
    m_choices = new ImportChoicesPanel(setup, m_enterMovesOn, m_db, this);
    connect(m_choices->backButton(), &QPushButton::clicked, this, &TImportDBFF::previousPage);
    connect(m_choices->importButton(), &QPushButton::clicked, this, &TImportDBFF::importData);
    return m_choices;
}

int TImportDBFF::currentPage() const
{
    return m_pages->currentIndex();
}

ImportFields::Assignment TImportDBFF::assignment() const
{
    return m_fields->assignment();
}

QComboBox *TImportDBFF::fieldList(ImportFields::Field field) const
{
    return m_fields->fieldList(field);
}

void TImportDBFF::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_pageHint->setText(m_hints.value(page));
}

void TImportDBFF::done(int result)
{
    // While importData is running, every close request is ignored.
    if (m_running)
        return; // the import closes the wizard itself
    QDialog::done(result);
}

void TImportDBFF::browseForFile()
{
    const QString path = chooseFile ? chooseFile(this, programFolders().data) : QString();
    m_file = path;
    // Cancelling the chooser gives an empty path, which clears the file, resets the title to the
    // bare prefix and disables Next.
    m_fileName->setText(path.isEmpty() ? kNoneSelected : QDir::toNativeSeparators(path));
    setWindowTitle(kCaption + (path.isEmpty() ? QString() : QFileInfo(path).fileName()));
    m_next1->setEnabled(!path.isEmpty());
}

void TImportDBFF::nextPage()
{
    if (currentPage() == 0) {
        if (m_file.isEmpty())
            return;
        // Coming from the file page the field names are read again and every
        // assignment starts over.
        DbfTable table;
        if (!table.open(m_file)) {
            Prompter::current().error(table.errorString());
            return;
        }
        // fill replaces every list, so earlier assignments are lost even if the same file is
        // opened again.
        m_fields->fill(table.fieldNames());
        showPage(1);
        checkRequiredFields();
    } else if (currentPage() == 1) {
        // Moving from the field page has no check of its own; the enabled state of Next on that
        // page is the only gate.
        showPage(2);
        prepareImportPage();
    }
}

void TImportDBFF::previousPage()
{
    if (m_running)
        return;
    if (currentPage() == 2) {
        showPage(1);
        checkRequiredFields();
    } else if (currentPage() == 1) {
        showPage(0);
    }
}

void TImportDBFF::checkRequiredFields()
{
    m_next2->setEnabled(m_fields->requiredFieldsComplete());
}

void TImportDBFF::prepareImportPage()
{
    const bool locationAssigned = assignment().assigned(Location);
    // Whether a DBF field supplies the location changes the list DbfImport offers and disables the
    // location choice.
    m_choices->fillLocations(DbfImport::importLocations(m_db, locationAssigned));
    m_choices->location()->setEnabled(!locationAssigned);
    m_choices->prepareNumbering(RecordImport::recordCount(m_db) == 0);
}

void TImportDBFF::viewDbfData()
{
    if (showDbfData && !m_file.isEmpty())
        showDbfData(this, m_file);
}

void TImportDBFF::setRunning(bool running)
{
    m_running = running;
    m_choices->setProgressVisible(running);
    m_cancel->setEnabled(!running);
    m_choices->backButton()->setEnabled(!running);
    m_back2->setEnabled(!running);
    // The location list and start number are locked only when starting; stopping leaves them
    // disabled, and only Cancel and the Back buttons come back.
    if (running) {
        m_choices->location()->setEnabled(false);
        m_choices->startNumber()->setEnabled(false);
    }
}

bool TImportDBFF::importData()
{
    const bool replace = m_choices->replaceChosen();
    if (replace && !ImportWizardParts::mayReplaceData(QStringLiteral("Import DBF Record Data")))
        return false;

    // The assignment is read once and used both for the choices and for importFile, so the two
    // always agree.
    const Assignment a = assignment();
    RecordImport::Choices choices;
    choices.fixedSpeed = a.fixedSpeed;
    // The location list's text is used only when no DBF field supplies the location; otherwise an
    // empty location is passed.
    choices.location = a.assigned(Location) ? QString() : m_choices->location()->currentText();
    choices.replaceExisting = replace;
    choices.startNumber = m_choices->startNumber()->value();

    m_choices->importButton()->setEnabled(false);
    setRunning(true);
    DbfImport::Result result;
    {
        // The progress helper is scoped to this block and ends as soon as importFile returns.
        ImportWizardParts::PageProgress progress(m_choices->action(), m_choices->progressBar());
        result = DbfImport::importFile(m_db, m_file, a, choices, settings());
    }
    setRunning(false);
    if (!result.ok) {
        ImportWizardParts::importFailed(result.error);
        // On failure the dialog stays open with Import enabled again, so the user can change
        // choices and retry.
        m_choices->importButton()->setEnabled(true);
        return false;
    }
    QString done = RecordImport::completeMessage(result.imported, result.withoutArtist);
    // The note about shortened values is added only when at least one value was cut.
    if (result.cutValues > 0)
        done += QStringLiteral("\n\n") + DbfImport::cutValuesMessage(result.cutValues);
    Prompter::current().information(done);
    // m_running is false again here, so accept passes through done.
    accept();
    return true;
}
