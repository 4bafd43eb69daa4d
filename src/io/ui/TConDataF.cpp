/*
 * Runs a five-page wizard that imports a version 5 installation: choose the folder, choose the
 * data files, then the printer and title strip settings, the image files, and finally the import
 * itself. nextPage() moves forward and prepares each page from m_survey, the survey taken when
 * leaving the folder page, and from the choices made on earlier pages. The last page turns those
 * choices into Version5Import::Choices. importData() runs the import with the page's progress bar
 * installed. While it runs, every way of leaving the wizard is blocked by m_running and by
 * disabling the buttons.
 */
#include "io/ui/TConDataF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "app/SettingsSignals.h"
#include "io/DbfImport.h"
#include "io/RecordImport.h"
#include "io/ui/ImportWizardParts.h"
#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using ImportWizardParts::button;
using ImportWizardParts::link;

namespace {

// A read-only text block that looks like a label: no frame, no painted background, and a fixed
// height of six lines.
QTextEdit *memo(const QString &name, QWidget *parent)
{
    auto *m = new QTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setFrameShape(QFrame::NoFrame);
    m->viewport()->setAutoFillBackground(false);
    m->setFixedHeight(m->fontMetrics().lineSpacing() * 6);
    return m;
}

QGroupBox *radioGroup(const QString &name, const QString &title, const QStringList &items, QButtonGroup **group,
                      QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    *group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), box);
        (*group)->addButton(b, i);
        layout->addWidget(b);
    }
    return box;
}

void clearChoice(QButtonGroup *group)
{
    // Exclusive groups do not let their checked button be unchecked, so exclusivity is switched
    // off for the reset.
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

QCheckBox *check(const QString &name, const QString &text, QWidget *parent)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

} // namespace

TConDataF::TConDataF(QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent), driveRoot(QDir::homePath()), m_db(db.isValid() ? db : Database::connection())
{
    setObjectName(QStringLiteral("ConDataF"));
    setWindowTitle(QStringLiteral("Import Stylano Version 5  Data"));
    ImportWizardParts::openHelpOnF1(this, QStringLiteral("1030"));
    // The folder chooser is held as a function member, so it can be replaced with one that opens
    // no native dialog. An empty result means no choice was made.
    chooseFolder = [](QWidget *p, const QString &start) {
        return QFileDialog::getExistingDirectory(p, QStringLiteral("Browse for Stylano 5 Data"), start);
    };
    m_pageHint = ImportWizardParts::pageHint(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PgConvert"));
    // The order in which pages are added sets their indexes 0 to 4. m_hints, page() and nextPage()
    // all use those indexes.
    m_pages->addWidget(buildFolderPage());
    m_pages->addWidget(buildFilesPage());
    m_pages->addWidget(buildSettingsPage());
    m_pages->addWidget(buildImagesPage());
    m_pages->addWidget(buildImportPage());
    m_hints = {QStringLiteral("Stylano 5 Installation Folder"), QStringLiteral("Select Data Files"),
               QStringLiteral("Printer and Title Strip Settings"), QStringLiteral("Background and Star Image Files"),
               QStringLiteral("Import from Stylano 5 Files")};
    m_cancel = ImportWizardParts::frame(this, m_pageHint, m_pages);
    // The progress parts exist once the import page is built. They stay hidden until an import
    // runs.
    m_progress.setVisible(false);
    showPage(0);
    resize(660, 460);
}

TConDataF::~TConDataF() = default;

// A page with its Back (from page 2 on) and Next (up to page 4) buttons.
QWidget *TConDataF::page(int index, const QString &name)
{
    // For example, page index 2 gets BtBack3, stored in m_backButtons[1], and BtNext3, stored in
    // m_next[2]. Each Next starts disabled until its page allows moving on. The stretch and
    // buttons go in first, and each page inserts its contents above them.
    auto *p = new QWidget(this);
    p->setObjectName(name);
    auto *layout = new QVBoxLayout(p);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    if (index > 0) {
        auto *back = button(QStringLiteral("BtBack%1").arg(index + 1), QStringLiteral("Back"), p);
        connect(back, &QPushButton::clicked, this, &TConDataF::previousPage);
        m_backButtons[index - 1] = back;
        buttons->addWidget(back);
    }
    if (index < 4) {
        auto *next = button(QStringLiteral("BtNext%1").arg(index + 1), QStringLiteral("Next"), p);
        next->setEnabled(false);
        connect(next, &QPushButton::clicked, this, &TConDataF::nextPage);
        m_next[index] = next;
        buttons->addWidget(next);
    }
    layout->addStretch();
    layout->addLayout(buttons);
    return p;
}

QWidget *TConDataF::buildFolderPage()
{
    QWidget *p = page(0, QStringLiteral("TbLocation"));
    auto *layout = static_cast<QVBoxLayout *>(p->layout());
    m_found = memo(QStringLiteral("LbFound"), p);
    m_location = new QLabel(QStringLiteral("No Location Selected"), p);
    m_location->setObjectName(QStringLiteral("LbLocation"));
    m_location->setFrameShape(QFrame::StyledPanel);
    auto *browse = link(QStringLiteral("BtBrowse"), QStringLiteral("Browse"), p);
    connect(browse, &LinkLabel::clicked, this, &TConDataF::browseForFolder);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Location:"), p));
    row->addWidget(m_location, 1);
    row->addWidget(browse);
    // Inserted at index 0 and 1, so both go above the stretch that page() added.
    layout->insertWidget(0, m_found);
    layout->insertLayout(1, row);
    return p;
}

QWidget *TConDataF::buildFilesPage()
{
    QWidget *p = page(1, QStringLiteral("TbDataFiles"));
    auto *layout = static_cast<QVBoxLayout *>(p->layout());
    m_cb45 = check(QStringLiteral("Cb45"), QStringLiteral("45 Records"), p);
    m_cb78 = check(QStringLiteral("Cb78"), QStringLiteral("78 Records"), p);
    m_cbLocations = check(QStringLiteral("CbLocations"), QStringLiteral("Locations"), p);
    for (QCheckBox *c : {m_cb45, m_cb78, m_cbLocations})
        connect(c, &QCheckBox::clicked, this, &TConDataF::dataChoicesChanged);
    m_rgLocations = radioGroup(QStringLiteral("RgLocations"), QStringLiteral(" Locations Options "),
                               {QStringLiteral("Replace Stylano 6 Locations"), QStringLiteral("Add to Stylano 6 Locations")},
                               &m_locations, p);
    // The warning is shown only when a click picks Add while locations are being imported. Setting
    // the choice in code never shows it.
    connect(m_locations, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == 1 && m_cbLocations->isChecked())
            Prompter::current().information(QStringLiteral("Adding to the Stylano 6 locations\nmay result in duplicate "
                                                           "locations.\n\nCheck Locations when the import is finished."));
    });
    auto *note = new QLabel(QStringLiteral("Disabled Items Were Not Found - Click Next to Continue"), p);
    auto *standard = new QLabel(QStringLiteral("Replace Stylano 6 Locations removes the locations Stylano 6 holds "
                                               "now, its standard locations among them; add them again in the "
                                               "Locations window if you still need them."),
                                p);
    standard->setWordWrap(true);
    int at = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{m_cb45, m_cb78, m_cbLocations, m_rgLocations, note, standard})
        layout->insertWidget(at++, w);
    return p;
}

QWidget *TConDataF::buildSettingsPage()
{
    QWidget *p = page(2, QStringLiteral("TbSettings"));
    auto *layout = static_cast<QVBoxLayout *>(p->layout());
    m_printerText = memo(QStringLiteral("LbPrinterSettings"), p);
    m_rgSettings = radioGroup(QStringLiteral("RgSettings"), QString(),
                              {QStringLiteral("Import All Printer and Title Strip Settings"),
                               QStringLiteral("DO NOT Import Printer and Title Strip Settings")},
                              &m_settings, p);
    // Either option enables Next. Skipping the settings is a valid choice too.
    connect(m_settings, &QButtonGroup::idClicked, this, [this] { m_next[2]->setEnabled(true); });
    layout->insertWidget(0, m_printerText);
    layout->insertWidget(1, m_rgSettings);
    return p;
}

QWidget *TConDataF::buildImagesPage()
{
    QWidget *p = page(3, QStringLiteral("TbImages"));
    auto *layout = static_cast<QVBoxLayout *>(p->layout());
    m_imagesText = memo(QStringLiteral("LbImages"), p);
    // Index 2 keeps the pictures the collector already has under the same name.
    m_rgGrafx = radioGroup(QStringLiteral("RgGrafx"), QString(),
                           {QStringLiteral("Copy the Stylano 5 Images Files (overwrites existing files with same name)"),
                            QStringLiteral("DO NOT Copy the Stylano 5 Images Files"),
                            QStringLiteral("Copy the Stylano 5 Images Files (keeps existing files with same name)")},
                           &m_grafx, p);
    // Picking any of the three options, copying or not, enables Next.
    connect(m_grafx, &QButtonGroup::idClicked, this, [this] { m_next[3]->setEnabled(true); });
    layout->insertWidget(0, m_imagesText);
    layout->insertWidget(1, m_rgGrafx);
    return p;
}

QWidget *TConDataF::buildImportPage()
{
    QWidget *p = page(4, QStringLiteral("TbImport"));
    auto *layout = static_cast<QVBoxLayout *>(p->layout());
    m_impLoc = new QLabel(p);
    m_impLoc->setObjectName(QStringLiteral("LbImpLoc"));
    m_impLoc->setFrameShape(QFrame::StyledPanel);
    auto *locationRow = new QHBoxLayout;
    locationRow->addWidget(new QLabel(QStringLiteral("Location:"), p));
    locationRow->addWidget(m_impLoc, 1);
    m_imp45 = check(QStringLiteral("Imp45"), QStringLiteral("45's"), p);
    m_imp78 = check(QStringLiteral("Imp78"), QStringLiteral("78's"), p);
    m_impLocs = check(QStringLiteral("ImpLocs"), QStringLiteral("Locations"), p);
    m_impSettings = check(QStringLiteral("ImpSettings"), QStringLiteral("Settings"), p);
    m_impGraphics = check(QStringLiteral("ImpGraphics"), QStringLiteral("Graphics"), p);
    auto *summary = new QHBoxLayout;
    for (QCheckBox *c : {m_imp45, m_imp78, m_impLocs, m_impSettings, m_impGraphics}) {
        // These check boxes only report the earlier choices. They take no clicks and no focus, and
        // prepareImportPage() sets them.
        c->setAttribute(Qt::WA_TransparentForMouseEvents); // a summary, not a choice
        c->setFocusPolicy(Qt::NoFocus);
        summary->addWidget(c);
    }
    summary->addStretch();
    m_rgKeepData = radioGroup(QStringLiteral("RgKeepData"), QStringLiteral(" Existing Version 6 Data Detected "),
                              {QStringLiteral("Add Import to Existing Data"), QStringLiteral("Delete Existing Data")},
                              &m_keepData, p);
    // Picking Add or Delete is what enables the import button when the catalogue already holds
    // records.
    connect(m_keepData, &QButtonGroup::idClicked, this, [this] { m_convert->setEnabled(true); });
    m_convert = button(QStringLiteral("BtConvert"), QStringLiteral("Import the Stylano 5 Data"), p);
    connect(m_convert, &QPushButton::clicked, this, &TConDataF::importData);
    m_progress = ImportWizardParts::progressParts(p);
    layout->insertLayout(0, locationRow);
    layout->insertLayout(1, summary);
    layout->insertWidget(2, m_rgKeepData);
    layout->insertWidget(3, m_convert, 0, Qt::AlignLeft);
    layout->insertWidget(4, m_progress.action);
    layout->insertLayout(5, m_progress.row);
    return p;
}

int TConDataF::currentPage() const
{
    return m_pages->currentIndex();
}

void TConDataF::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    // value() returns an empty hint for an index outside the list instead of failing.
    m_pageHint->setText(m_hints.value(page));
}

void TConDataF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The search runs once, at the first showing rather than in the constructor. A driveRoot set
    // after construction is therefore the one searched.
    if (!m_searched) {
        m_searched = true;
        findInstallation();
    }
}

void TConDataF::done(int result)
{
    // Closing through Cancel, Escape or the window's close box all end up here. Ignoring them
    // while an import runs keeps the wizard open under the events that the progress lets through.
    if (m_running)
        return;
    QDialog::done(result);
}

void TConDataF::setFolder(const QString &folder)
{
    m_folder = folder;
    m_location->setText(folder.isEmpty() ? QStringLiteral("No Location Selected") : QDir::toNativeSeparators(folder));
    // Next on the folder page depends only on having a folder. The data files are checked when
    // Next is pressed.
    m_next[0]->setEnabled(!folder.isEmpty());
}

void TConDataF::findInstallation()
{
    const QString folder = Version5Import::findFolder(driveRoot);
    m_found->setPlainText(folder.isEmpty()
                              ? QStringLiteral("No Stylano 5 installation has been located in the typical default "
                                               "locations.\n\nClick on the Browse label below to locate a Stylano 5 "
                                               "installation.")
                              : QStringLiteral("A Stylano 5 installation has been located. The location is shown "
                                               "below.\n\nTo select another location click on the Browse label below."));
    // The folder may be empty when nothing is found. Next then stays disabled until Browse picks
    // one.
    setFolder(folder);
}

void TConDataF::browseForFolder()
{
    const QString folder = chooseFolder ? chooseFolder(this, driveRoot) : QString();
    // A cancelled dialog returns an empty folder, and the current folder is kept.
    if (!folder.isEmpty())
        setFolder(folder);
}

bool TConDataF::checkDataFiles()
{
    m_survey = Version5Import::survey(m_folder);
    // Without a data folder the wizard stays on the folder page.
    if (!m_survey.dataFolder) {
        Prompter::current().error(Version5Import::noDataFolderMessage(m_folder));
        return false;
    }
    const std::pair<QCheckBox *, bool> boxes[] = {
        {m_cb45, m_survey.records45}, {m_cb78, m_survey.records78}, {m_cbLocations, m_survey.locations}};
    for (const auto &[box, found] : boxes) {
        box->setEnabled(found);
        // Each data type found starts out checked, and each one missing is disabled and unchecked.
        box->setChecked(found);
    }
    clearChoice(m_locations);
    m_rgLocations->setEnabled(m_survey.locations);
    if (m_survey.locations)
        m_locations->button(0)->setChecked(true);
    for (const auto &[box, speed] : {std::pair{m_cb45, QStringLiteral("45")}, std::pair{m_cb78, QStringLiteral("78")}}) {
        // At this point a box is checked exactly when its file was found, so every record file
        // found is checked. The first problem stops the check, and the wizard stays on the folder
        // page.
        if (!box->isChecked())
            continue;
        const QString problem = Version5Import::checkRecordFile(m_folder, speed);
        if (!problem.isEmpty()) {
            Prompter::current().error(problem);
            return false;
        }
    }
    return true;
}

void TConDataF::dataChoicesChanged()
{
    // Next needs at least one record file. Locations alone are not enough.
    m_next[1]->setEnabled(m_cb45->isChecked() || m_cb78->isChecked());
    m_rgLocations->setEnabled(m_cbLocations->isChecked());
}

void TConDataF::prepareSettingsPage()
{
    // The choice is cleared on every visit, so coming back by Back means choosing again.
    clearChoice(m_settings);
    if (!m_survey.settings) {
        m_printerText->setPlainText(QStringLiteral("No Printer and Title Strip settings were found at this "
                                                   "location.\n\nClick Next to continue."));
        m_rgSettings->setEnabled(false);
        // With no settings found there is nothing to choose, and Next can be pressed at once.
        m_next[2]->setEnabled(true);
    } else {
        m_printerText->setPlainText(QStringLiteral("Printer and Title Strip settings will be imported for 45 and 78 "
                                                   "RPM records.\n\nThe most recent printer settings used will be the "
                                                   "initial settings used."));
        m_rgSettings->setEnabled(true);
        m_next[2]->setEnabled(false);
    }
}

void TConDataF::prepareImagesPage()
{
    clearChoice(m_grafx);
    if (!m_survey.images) {
        m_imagesText->setPlainText(QStringLiteral("No Image folders were found at this location. No Stylano 5 images "
                                                  "can be copied.\n\nClick Next to continue."));
        m_rgGrafx->setEnabled(false);
        // As on the settings page, a missing images folder skips the choice and enables Next.
        m_next[3]->setEnabled(true);
    } else {
        m_imagesText->setPlainText(QStringLiteral("All image files must be in subfolders of the installation "
                                                  "folder.\nFor example, C:\\Stylano 6\\45 Strips or C:\\Stylano "
                                                  "6\\Stars\nDo not copy if you have not changed or added images in "
                                                  "Stylano 5."));
        m_rgGrafx->setEnabled(true);
        m_next[3]->setEnabled(false);
    }
}

void TConDataF::prepareImportPage()
{
    m_impLoc->setText(QDir::toNativeSeparators(m_folder));
    const std::pair<QCheckBox *, bool> summary[] = {
        {m_imp45, m_cb45->isChecked()},
        {m_imp78, m_cb78->isChecked()},
        {m_impLocs, m_cbLocations->isChecked()},
        {m_impSettings, m_rgSettings->isEnabled() && m_settings->checkedId() == 0},
        {m_impGraphics, m_rgGrafx->isEnabled() && (m_grafx->checkedId() == 0 || m_grafx->checkedId() == 2)}};
    for (const auto &[box, on] : summary) {
        box->setChecked(on);
        box->setEnabled(on);
    }
    clearChoice(m_keepData);
    // On an empty catalogue there is nothing to keep or delete, so the group is disabled and the
    // import can run at once. Otherwise the import button waits for the keep choice.
    const bool empty = RecordImport::recordCount(m_db) == 0;
    m_rgKeepData->setEnabled(!empty);
    m_convert->setEnabled(empty);
}

void TConDataF::nextPage()
{
    const int current = currentPage();
    if (current == 0) {
        // Leaving the folder page takes the survey and the record file checks. Any failure keeps
        // the wizard on page 0.
        if (m_folder.isEmpty() || !checkDataFiles())
            return;
        showPage(1);
        // dataChoicesChanged listens to clicked, not toggled, so the boxes set by checkDataFiles
        // do not trigger it. It is called here to match Next and the locations group to them.
        dataChoicesChanged();
    } else if (current == 1) {
        showPage(2);
        // Each page is shown first and then prepared. Both happen before the event loop runs
        // again, so nothing is painted in between.
        prepareSettingsPage();
    } else if (current == 2) {
        showPage(3);
        prepareImagesPage();
    } else if (current == 3) {
        showPage(4);
        prepareImportPage();
    }
}

void TConDataF::previousPage()
{
    // Back buttons are disabled during an import too. This guard covers a click that gets through
    // anyway.
    if (!m_running && currentPage() > 0)
        showPage(currentPage() - 1);
}

bool TConDataF::importData()
{
    // With an empty catalogue no keep choice exists, so checkedId() is -1 and the import adds.
    const bool replace = m_keepData->checkedId() == 1;
    if (replace && !ImportWizardParts::mayReplaceData(QStringLiteral("Import Version 5 Data")))
        return false;

    Version5Import::Choices choices;
    choices.records45 = m_imp45->isChecked();
    choices.records78 = m_imp78->isChecked();
    choices.locations = m_impLocs->isChecked();
    // Anything but Add counts as Replace, including -1 when the locations group was never set.
    // That case only arises when the locations are not imported.
    choices.replaceLocations = m_locations->checkedId() != 1;
    choices.settings = m_impSettings->isChecked();
    choices.images = m_impGraphics->isChecked();
    // Only id 0 overwrites. Id 2 copies but keeps files with the same name.
    choices.overwriteImages = m_grafx->checkedId() == 0;
    choices.replaceExisting = replace;

    m_running = true;
    m_convert->setEnabled(false);
    m_cancel->setEnabled(false);
    // Every way out of or back through the wizard is disabled while the import runs, because
    // progress updates process events.
    for (QPushButton *b : m_backButtons)
        b->setEnabled(false);
    m_progress.setVisible(true);
    Version5Import::Result result;
    {
        // The progress lives only inside this block. The previous progress is back in place before
        // any message is shown.
        ImportWizardParts::PageProgress progress(m_progress.action, m_progress.bar);
        result = Version5Import::importInstallation(m_db, m_folder, choices, settings(), programFolders());
    }
    m_running = false;
    m_progress.setVisible(false);
    // Preferences are reported as changed whenever settings were chosen, even if the import
    // failed, since they may already have been written.
    if (choices.settings)
        Q_EMIT settingsSignals().preferencesChanged();
    if (!result.ok) {
        const QString head = result.records > 0 || result.locations > 0
                                 ? QStringLiteral("The records and locations were imported, but the import could "
                                                  "not be finished.\n\n")
                                 : QStringLiteral("The import was not made; the catalogue is as it was.\n\n");
        Prompter::current().error(head + result.error);
        m_cancel->setEnabled(true);
        // The import and Back buttons come back only when nothing was imported. After a partial
        // import, the wizard can only be left through Cancel.
        if (result.records == 0 && result.locations == 0) {
            m_convert->setEnabled(true);
            for (QPushButton *b : m_backButtons)
                b->setEnabled(true);
        }
        return false;
    }
    QString done = QStringLiteral("Import Complete");
    // Records left out or values cut short are added to the completion message, each in its own
    // paragraph.
    if (result.withoutArtist > 0)
        done += QStringLiteral("\n\n%1 78 RPM records without any artist name were not imported.")
                    .arg(result.withoutArtist);
    if (result.cutValues > 0)
        done += QStringLiteral("\n\n") + DbfImport::cutValuesMessage(result.cutValues);
    Prompter::current().information(done);
    accept();
    return true;
}
