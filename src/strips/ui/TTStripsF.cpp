/*
 * Title-strip print preview window: settings pages on the left, a page preview on the right. It
 * loads the active print setting for the current record type (45 or 78), builds the print queue
 * from the marked records or from one jukebox, and lays the strips out into a report that the
 * preview shows. When there are no rows, sample strips are shown instead. m_settings, m_rows,
 * m_hasRows, m_showTitles, m_blanks, m_jukebox and m_changed are shared by every command, and each
 * change is followed by layOutStrips() or updateMenus(). Printing to a printer or to a PDF empties
 * the print list and may offer to unmark the printed records.
 */
#include "strips/ui/TTStripsF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/Prompter.h"
#include "platform/ui/PagePreview.h"
#include "strips/ActivePrintSetting.h"
#include "strips/PrintQueue.h"
#include "strips/PrintSettingFiles.h"
#include "platform/ui/AdjustmentPanel.h"
#include "strips/ui/StripSettingsPages.h"
#include "strips/ui/TGraphicF.h"
#include "strips/ui/TJukeboxF.h"
#include "strips/ui/TNewPSetF.h"
#include "strips/ui/TPBlanksF.h"
#include "strips/ui/TPrintSettingsF.h"
#include "strips/ui/TSide78F.h"
#include "platform/ui/MenuMnemonics.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Any stored type other than "78", including an empty one, counts as "45", so the rest of the
// window only ever sees these two values.
QString recordType()
{
    return settings().recordType == QLatin1String("78") ? QStringLiteral("78") : QStringLiteral("45");
}

} // namespace

TTStripsF::TTStripsF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TStripsF"));
    setWindowTitle(QStringLiteral("Title Strips Print Preview"));
    setSizeGripEnabled(true);
    resize(740, 600);

    m_preview = new PagePreview(this);
    m_preview->setContextMenuPolicy(Qt::CustomContextMenu);
    // The inner preview widget defers its context menu to its parent, so a right-click reaches the
    // PagePreview's customContextMenuRequested handler below.
    m_preview->previewWidget()->setContextMenuPolicy(Qt::NoContextMenu);

    // Shown only while the loaded settings are 78 settings (see loadPrintSettings).
    m_note78 = new QLabel(QStringLiteral("78's use A Side Settings for both strips."), this);
    m_note78->setObjectName(QStringLiteral("Lb78Note"));

    m_note78->setContentsMargins(8, 3, 8, 3);

    // Filled and shown by updateMenus, and only while titles are shown and layOutStrips has
    // counted at least one overlong strip.
    m_overlongNote = new QLabel(this);
    m_overlongNote->setObjectName(QStringLiteral("LbOverlong"));
    m_overlongNote->setContentsMargins(8, 3, 8, 3);
    m_overlongNote->setWordWrap(true);
    m_overlongNote->setStyleSheet(QStringLiteral("color: #a01010;"));
    m_overlongNote->hide();

    // Shown by updateMenus only while a jukebox is being printed and its queue has rows.
    m_jukeboxNote = new QLabel(this);
    m_jukeboxNote->setObjectName(QStringLiteral("LbJukebox"));
    m_jukeboxNote->setContentsMargins(8, 3, 8, 3);
    QFont bold = m_jukeboxNote->font();
    bold.setBold(true);
    m_jukeboxNote->setFont(bold);
    m_jukeboxNote->hide();

    m_pages = new StripSettingsPages(this, this);
    m_pages->setMinimumWidth(330);
    // Each edit copies the pages' values into m_settings, marks them changed and lays the strips
    // out again.
    connect(m_pages, &StripSettingsPages::edited, this, &TTStripsF::settingsEdited);
    connect(m_pages, &StripSettingsPages::changeBackgroundRequested, this, &TTStripsF::chooseBackground);
    m_pages->adjustmentPanel()->closeOnActivityIn(m_preview, true);

    // buildMenus creates the menu bar and m_toolBar, which the layout below needs, and the action
    // pointers that updateMenus uses.
    buildMenus();

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("Splitter"));
    split->setChildrenCollapsible(false);
    split->addWidget(m_pages);
    split->addWidget(m_preview);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar());
    layout->addWidget(m_toolBar);
    layout->addWidget(split, 1);
    layout->addWidget(m_jukeboxNote);
    layout->addWidget(m_overlongNote);
    layout->addWidget(m_note78);
    // The panel floats over the page control and the preview.
    m_pages->adjustmentPanel()->raise();

    // A page change only affects the Prior/Next enablement and the page label, so only the menus
    // are updated.
    connect(m_preview, &PagePreview::pageChanged, this, [this] { updateMenus(); });
    // The context menu reuses the View menu's own actions, so its checks and enabled states match
    // the menu. As with the menus, the adjustment panel is closed first.
    connect(m_preview, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        m_pages->closeAdjustment();
        QMenu menu(this);
        menu.addActions(m_viewMenu->actions());
        menu.exec(m_preview->mapToGlobal(pos));
    });
}

TTStripsF::~TTStripsF() = default;

// Builds the File, Print and View menus and a toolbar whose buttons call the same slots. Every
// toolbar button is kept in m_toolButtons so that setShowButtons can restyle them. This must run
// before setChanged or updateMenus touch the actions.
void TTStripsF::buildMenus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));

    m_fileMenu = bar->addMenu(QStringLiteral("&File"));
    m_save = m_fileMenu->addAction(QStringLiteral("Save Print Settings"), this, &TTStripsF::savePrintSettings);
    m_save->setObjectName(QStringLiteral("MnSavePSet"));
    m_saveAs = m_fileMenu->addAction(QStringLiteral("Save Print Settings As..."), this, &TTStripsF::saveSettingsUnderNewName);
    m_saveAs->setObjectName(QStringLiteral("MnSaveAsPSet"));
    m_restore = m_fileMenu->addAction(QStringLiteral("Restore Print Settings"), this, &TTStripsF::restoreSavedSettings);
    m_restore->setObjectName(QStringLiteral("MnRestorePSet"));
    m_printSettings = m_fileMenu->addAction(QStringLiteral("Print Settings"), this, &TTStripsF::openPrintSettingsList);
    m_printSettings->setObjectName(QStringLiteral("MnPrintSettings"));
    m_printSettings->setToolTip(QStringLiteral("Open or Delete Print Settings"));
    m_printSettings->setStatusTip(m_printSettings->toolTip());
    m_fileMenu->addSeparator();
    m_changeType = m_fileMenu->addAction(QStringLiteral("Change to 78 Strips"), this, &TTStripsF::changeRecordType);
    m_changeType->setObjectName(QStringLiteral("MnChangeType"));
    m_fileMenu->addSeparator();
    QAction *records = m_fileMenu->addAction(QStringLiteral("Go to Records"), this, &TTStripsF::goToRecords);
    records->setObjectName(QStringLiteral("MnGoToRecords"));
    QAction *close = m_fileMenu->addAction(QStringLiteral("Close"), this, &QDialog::reject);
    close->setObjectName(QStringLiteral("MnClose"));

    m_printMenu = bar->addMenu(QStringLiteral("&Print"));
    m_print = m_printMenu->addAction(QStringLiteral("Print Title Strips"), this, &TTStripsF::printWithDialog);
    m_print->setObjectName(QStringLiteral("MnPrintStrips"));
    m_printPdf = m_printMenu->addAction(QStringLiteral("Print Title Strips to PDF File..."), this,
                                        &TTStripsF::chooseFileAndPrintToPdf);
    m_printPdf->setObjectName(QStringLiteral("MnPrintPdf"));
    m_printMenu->addSeparator();
    m_addBlanks = m_printMenu->addAction(QStringLiteral("Add Blank Strips"), this, &TTStripsF::askForBlanks);
    m_addBlanks->setObjectName(QStringLiteral("MnBlanks"));
    m_removeBlanks = m_printMenu->addAction(QStringLiteral("Remove Blank Strips"), this, &TTStripsF::removeBlanks);
    m_removeBlanks->setObjectName(QStringLiteral("MnNoBlanks"));
    m_printMenu->addSeparator();
    m_printJukebox = m_printMenu->addAction(QStringLiteral("Print a Jukebox..."), this, &TTStripsF::chooseJukebox);
    m_printJukebox->setObjectName(QStringLiteral("MnPrintJukebox"));
    m_printJukebox->setToolTip(QStringLiteral("Every record of one jukebox in slot order, blank strips for empty slots"));
    m_printJukebox->setStatusTip(m_printJukebox->toolTip());
    m_printMarked = m_printMenu->addAction(QStringLiteral("Print Marked Records"), this, &TTStripsF::showMarkedRecords);
    m_printMarked->setObjectName(QStringLiteral("MnPrintMarked"));

    m_viewMenu = bar->addMenu(QStringLiteral("&View"));
    auto *zoom = new QActionGroup(this);
    m_wholePage = m_viewMenu->addAction(QStringLiteral("Whole Page"), this, [this] {
        m_preview->fitWholePage();
        updateMenus();
    });
    m_wholePage->setObjectName(QStringLiteral("MnWholePage"));
    m_pageWidth = m_viewMenu->addAction(QStringLiteral("Page Width"), this, [this] {
        m_preview->fitPageWidth();
        updateMenus();
    });
    m_pageWidth->setObjectName(QStringLiteral("MnPageWidth"));
    QMenu *percent = m_viewMenu->addMenu(QStringLiteral("Percentage"));
    // Each percentage keeps its value in data(), so updateMenus can check the entry matching the
    // preview's percentage; for example, a zoom of 150 checks "150%".
    for (int p : {50, 75, 100, 150, 200}) {
        QAction *a = percent->addAction(QStringLiteral("%1%").arg(p), this, [this, p] {
            m_preview->setZoomPercent(p);
            updateMenus();
        });
        a->setObjectName(QStringLiteral("Mn%1").arg(p));
        a->setData(p);
        m_percents << a;
    }
    // All zoom choices share one exclusive action group, so exactly one of them shows as checked.
    for (QAction *a : QList<QAction *>{m_wholePage, m_pageWidth} + m_percents) {
        a->setCheckable(true);
        zoom->addAction(a);
    }
    m_viewMenu->addSeparator();
    m_priorPage = m_viewMenu->addAction(QStringLiteral("< Previous Page"), this, [this] { m_preview->priorPage(); });
    m_priorPage->setObjectName(QStringLiteral("MnPriorPage"));
    m_nextPage = m_viewMenu->addAction(QStringLiteral("Next Page >"), this, [this] { m_preview->nextPage(); });
    m_nextPage->setObjectName(QStringLiteral("MnNextPage"));
    m_viewMenu->addSeparator();
    m_settingsStrips = m_viewMenu->addAction(QStringLiteral("Show Settings Strips"), this,
                                             &TTStripsF::toggleSettingsStrips);
    m_settingsStrips->setObjectName(QStringLiteral("MnSettingsStrips"));
    m_viewMenu->addSeparator();
    m_buttons = m_viewMenu->addAction(QStringLiteral("Show Button Captions"), this,
                                      [this] { setShowButtons(!m_showButtons); });
    m_buttons->setObjectName(QStringLiteral("MnButtons"));
    MenuMnemonics::assign(bar);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Icons are looked up by the button's object name; any name not in the table gets the generic
    // file icon.
    static const QHash<QString, QStyle::StandardPixmap> icons = {
        {QStringLiteral("BtSave"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("BtSaveAs"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("BtRestore"), QStyle::SP_BrowserReload},
        {QStringLiteral("BtRecords"), QStyle::SP_FileDialogListView},
        {QStringLiteral("BtPrint"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("BtView"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("BtPrior"), QStyle::SP_ArrowLeft},
        {QStringLiteral("BtNext"), QStyle::SP_ArrowRight},
        {QStringLiteral("BtClose"), QStyle::SP_DialogCloseButton},
    };
    auto button = [this](const QString &name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(m_toolBar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setIcon(style()->standardIcon(icons.value(name, QStyle::SP_FileIcon)));
        m_toolBar->addWidget(b);
        m_toolButtons << b;
        return b;
    };
    m_saveButton = button(QStringLiteral("BtSave"), QStringLiteral("Save"), QStringLiteral("Save print settings"));
    connect(m_saveButton, &QToolButton::clicked, this, &TTStripsF::savePrintSettings);
    QToolButton *saveAsButton = button(QStringLiteral("BtSaveAs"), QStringLiteral("Save As.."),
                                       QStringLiteral("Save print settings to a new file"));
    connect(saveAsButton, &QToolButton::clicked, this, &TTStripsF::saveSettingsUnderNewName);
    m_restoreButton = button(QStringLiteral("BtRestore"), QStringLiteral("Restore"),
                             QStringLiteral("Restore the Print Settings"));
    connect(m_restoreButton, &QToolButton::clicked, this, &TTStripsF::restoreSavedSettings);
    m_toolBar->addSeparator();
    QToolButton *recordsButton = button(QStringLiteral("BtRecords"), QStringLiteral("Records"),
                                        QStringLiteral("Go to the Records screen"));
    connect(recordsButton, &QToolButton::clicked, this, &TTStripsF::goToRecords);
    m_printButton = button(QStringLiteral("BtPrint"), QStringLiteral("Print"), QStringLiteral("Print menu"));
    // Clicking the body of the Print button prints at once, and its arrow opens the Print menu.
    m_printButton->setMenu(m_printMenu);
    m_printButton->setPopupMode(QToolButton::MenuButtonPopup);
    connect(m_printButton, &QToolButton::clicked, this, &TTStripsF::printWithDialog);
    QToolButton *viewButton = button(QStringLiteral("BtView"), QStringLiteral("View"), QStringLiteral("View menu"));
    viewButton->setMenu(m_viewMenu);
    // The View button has no action of its own; any click opens the View menu.
    viewButton->setPopupMode(QToolButton::InstantPopup);
    m_toolBar->addSeparator();
    m_priorButton = button(QStringLiteral("BtPrior"), QStringLiteral("Prior"), QStringLiteral("Previous page"));
    connect(m_priorButton, &QToolButton::clicked, this, [this] { m_preview->priorPage(); });
    m_pageLabel = new QLabel(m_toolBar);
    m_pageLabel->setObjectName(QStringLiteral("LbPage"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    m_toolBar->addWidget(m_pageLabel);
    m_nextButton = button(QStringLiteral("BtNext"), QStringLiteral("Next"), QStringLiteral("Next page"));
    connect(m_nextButton, &QToolButton::clicked, this, [this] { m_preview->nextPage(); });
    m_toolBar->addSeparator();
    QToolButton *closeButton = button(QStringLiteral("BtClose"), QStringLiteral("Close"),
                                      QStringLiteral("Close the Title Strips screen"));
    connect(closeButton, &QToolButton::clicked, this, &QDialog::reject);

    m_menuBar = bar;
    // This comes last because it restyles m_toolButtons and renames m_buttons, and both must
    // already exist. It applies the caption setting that was saved.
    setShowButtons(settings().tstripsShowButtons);

    // Opening a menu closes the adjustment panel (the value stays).
    for (QMenu *menu : {m_fileMenu, m_printMenu, m_viewMenu, percent})
        connect(menu, &QMenu::aboutToShow, m_pages, &StripSettingsPages::closeAdjustment);
}

// The choice is stored in settings() so the next window opens the same way. Buttons are 38 pixels
// tall in a 44-pixel bar with captions, or 23 in a 29-pixel bar without, leaving 6 pixels of bar
// either way.
void TTStripsF::setShowButtons(bool on)
{
    // With captions the buttons carry their text under the picture; without,
    // only the picture, and the bar is lower.
    m_showButtons = on;
    settings().tstripsShowButtons = on;
    const int bar = on ? 44 : 29;
    for (QToolButton *b : std::as_const(m_toolButtons)) {
        b->setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        b->setFixedHeight(on ? 38 : 23);
        b->setMinimumWidth(46);
    }
    m_toolBar->setFixedHeight(bar);
    m_toolBar->setIconSize(QSize(16, 16));
    m_buttons->setText(on ? QStringLiteral("Hide Button Captions") : QStringLiteral("Show Button Captions"));
}

void TTStripsF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The strips are prepared only on the first show, so hiding and showing the window again
    // neither reloads them nor asks again. This runs once the window is shown, so the prompts of
    // prepareStrips appear over it.
    if (!m_opened) {
        m_opened = true;
        prepareStrips();
    }
}

// Runs the full load: on the first show and again after each change of record type. It asks for
// the 78 side when the preference allows, reads the pictures, the queue, the sample rows and the
// active print setting, then picks titles or samples and the zoom.
void TTStripsF::prepareStrips()
{
    m_opened = true;
    m_blanks = 0;
    Settings &config = settings();
    // The side dialog is shown for 78 records only while prefs.show78Side is set; checking "Always
    // use this option" clears it, so later runs keep config.side78 without asking.
    if (recordType() == QLatin1String("78") && config.prefs.show78Side) {
        TSide78F side(config.side78, this);
        side.exec();
        config.side78 = side.side();
        config.prefs.show78Side = !side.alwaysUseThisOption();
    }
    const ProgramFolders &folders = programFolders();
    m_pictures = StripPictures({folders.strips45, folders.strips78, folders.stars});

    QStringList notices;
    // Notices from building the queue are collected first and shown together, separated by blank
    // lines, in one warning.
    readQueue(&notices);
    if (!notices.isEmpty())
        Prompter::current().warning(notices.join(QStringLiteral("\n\n")));
    QString error;
    m_samples = readSampleRows(Database::connection(), &error);

    loadPrintSettings();
    ReloadHiddenStripSettings();
    setChanged(false);
    // Title strips are shown only when the queue has rows; otherwise the preview shows sample
    // strips.
    m_showTitles = m_hasRows;
    // Page width is set before the layout so titles open at page width; samples are then switched
    // to the whole page.
    m_preview->fitPageWidth();
    layOutStrips();
    if (!m_showTitles)
        m_preview->fitWholePage();
    updateMenus();
}

// Loads the active setting of the current type and shows any problems found in a single warning.
// Settings recovered while loading are marked changed, so Save and Restore become available.
void TTStripsF::loadPrintSettings()
{
    bool recovered = false;
    QStringList problems;
    m_settings = loadActivePrintSetting(recordType(), m_chooser, &recovered, &problems);
    if (!problems.isEmpty())
        Prompter::current().warning(problems.join(QLatin1Char('\n')));
    m_pages->setValues(m_settings, m_pictures);
    updateCaption();
    m_note78->setVisible(m_settings.is78());
    if (recovered)
        setChanged(true);
}

// Drops unsaved edits by reading the active setting file again, then lays the strips out with the
// reloaded values.
void TTStripsF::reloadPrintSettings()
{
    loadPrintSettings();
    ReloadHiddenStripSettings();
    setChanged(false);
    layOutStrips();
}

void TTStripsF::settingsEdited()
{
    m_settings = m_pages->values();
    setChanged(true);
    layOutStrips();
}

// Before buildMenus has created the actions (m_save is null), only the flag is stored, because
// updateMenus uses those actions.
void TTStripsF::setChanged(bool changed)
{
    m_changed = changed;
    if (m_save)
        updateMenus();
}

// Writes m_settings to the active setting's file. An empty path means the active name is refused,
// and the user is pointed to Save As. On any failure m_changed stays set, so the edits are not
// lost from view.
bool TTStripsF::writeSettingsFile()
{
    QString error;
    const QString path = activePrintSettingPath(recordType());
    if (path.isEmpty()) {
        const QString name = recordType() == QLatin1String("78") ? settings().printName78 : settings().printName45;
        Prompter::current().error(refusedPrintSettingNameMessage(name)
                                  + QStringLiteral("\nUse \"Save Print Settings As...\" to keep the changes."));
        return false;
    }
    if (!m_settings.save(path, &error)) {
        Prompter::current().error(error);
        return false;
    }
    setChanged(false);
    return true;
}

// Saves the values into the active file, then reloads the hidden settings from the saved state. It
// returns false, leaving everything else unchanged, when the write fails.
bool TTStripsF::savePrintSettings()
{
    m_pages->closeAdjustment();
    if (!writeSettingsFile())
        return false;
    ReloadHiddenStripSettings();
    return true;
}

void TTStripsF::saveSettingsUnderNewName()
{
    m_pages->closeAdjustment();
    TNewPSetF dialog(recordType(), programFolders().data, this);
    if (dialog.exec() == QDialog::Accepted)
        saveSettingsAs(dialog.name());
}

// Validates the trimmed name, makes the new file a copy of the active file when one exists,
// switches the active name to it and writes the window's values. QFile::copy does not overwrite an
// existing file, so an existing target fails here with an error.
bool TTStripsF::saveSettingsAs(const QString &name)
{
    const QString type = recordType();
    const QString folder = programFolders().data;
    const QString trimmed = name.trimmed();
    if (const QString why = newPrintSettingNameError(folder, type, trimmed); !why.isEmpty()) {
        Prompter::current().error(why);
        return false;
    }
    // The new file starts as a copy of the active one, so whatever the
    // program does not know of it is kept; the window's values go over it.
    const QString file = printSettingFileName(trimmed, type);
    const QString source = activePrintSettingPath(type);
    if (QFile::exists(source) && !QFile::copy(source, folder + file)) {
        Prompter::current().error(QStringLiteral("The print setting %1 cannot be created.").arg(file));
        return false;
    }
    (type == QLatin1String("78") ? settings().printName78 : settings().printName45) = file;
    updateCaption();
    if (!writeSettingsFile())
        return false;
    ReloadHiddenStripSettings();
    return true;
}

void TTStripsF::restoreSavedSettings()
{
    m_pages->closeAdjustment();
    reloadPrintSettings();
}

// Unsaved edits are offered for saving first. If the user declines and then picks a setting,
// reloadPrintSettings in useSetting drops those edits.
void TTStripsF::openPrintSettingsList()
{
    m_pages->closeAdjustment();
    if (m_changed && Prompter::current().yesNo(QStringLiteral("Save changes to current settings?")))
        savePrintSettings();
    TPrintSettingsF dialog(recordType(), this);
    if (dialog.exec() == QDialog::Accepted)
        useSetting(dialog.listedType(), dialog.selection());
}

// Makes the chosen file the active setting of its type and loads it; an empty file name leaves
// everything as it was. A type other than "78" is taken as "45".
void TTStripsF::useSetting(const QString &type, const QString &fileName)
{
    const QString newType = type == QLatin1String("78") ? QStringLiteral("78") : QStringLiteral("45");
    if (fileName.isEmpty())
        return;
    const bool typeChanged = newType != recordType();
    Settings &config = settings();
    // The record type is stored before readQueue, which reads it through recordType(), so the
    // queue is built for the new type.
    config.recordType = newType;
    (newType == QLatin1String("78") ? config.printName78 : config.printName45) = fileName;
    // A new type invalidates the blanks count and the jukebox, so both are reset and the queue is
    // rebuilt before the settings are loaded.
    if (typeChanged) {
        m_blanks = 0;
        m_jukebox.clear(); // a jukebox holds records of one type
        readQueue();
        m_showTitles = m_hasRows;
    }
    reloadPrintSettings();
    if (typeChanged) {
        if (m_showTitles)
            m_preview->fitPageWidth();
        else
            m_preview->fitWholePage();
        updateMenus();
    }
}

// Opens the background chooser on the strips folder of the current type, with a 300×50 preview for
// 78 strips and 300×100 for 45 strips. Only an accepted, non-empty choice is passed to the pages.
void TTStripsF::chooseBackground()
{
    m_pages->closeAdjustment();
    const QString type = recordType();
    const bool is78 = type == QLatin1String("78");
    PicturePickRequest request;
    request.folder = is78 ? programFolders().strips78 : programFolders().strips45;
    request.kind = is78 ? QStringLiteral("78 Strips") : QStringLiteral("45 Strips");
    request.currentFile = m_settings.StripImage;
    request.previewSize = is78 ? QSize(300, 50) : QSize(300, 100);
    const PicturePickResult chosen = TGraphicF::pick(request, this);
    if (chosen.accepted && !chosen.file.isEmpty())
        m_pages->setBackground(chosen.file);
}

// Every way of closing goes through here (Close, Escape, Go to Records, the end of printing), so
// unsaved edits are handled in one place. With prefs.autoSave set, they are saved without asking.
// The flag is cleared whether the save was declined or failed.
void TTStripsF::done(int result)
{
    m_pages->closeAdjustment();
    if (m_changed) {
        if (settings().prefs.autoSave
            || Prompter::current().yesNo(QStringLiteral("Save changes made to the Print Settings?")))
            savePrintSettings();
        setChanged(false);
    }
    QDialog::done(result);
}

// The title names the active setting of the current type, shown through
// StripSettings::displayName.
void TTStripsF::updateCaption()
{
    const QString file = recordType() == QLatin1String("78") ? settings().printName78 : settings().printName45;
    setWindowTitle(QStringLiteral("Title Strips - Printer Setting: ") + StripSettings::displayName(file));
}

// Applies the page setup, syncs the pages with it, and gives the preview either the title report
// or the sample report. The overlong count is taken only from real rows and is 0 otherwise.
void TTStripsF::layOutStrips()
{
    stripPageSetup(m_settings, true);
    m_pages->syncLayout(m_settings);
    if (m_showTitles)
        m_preview->setReport(stripReport(m_settings, m_rows, m_pictures));
    else
        m_preview->setReport(sampleReport(m_settings, m_samples, m_pictures));
    m_overlong = m_hasRows ? stripsWithOverlongLines(m_settings, m_rows, m_pictures) : 0;
    updateMenus();
}

// When readQueue fails, it has already cleared the rows and reported the error, and the preview is
// left as it was.
void TTStripsF::rebuildQueue()
{
    if (!readQueue())
        return;
    // When the queue is empty, the preview falls back to the sample strips.
    if (!m_hasRows)
        m_showTitles = false;
    layOutStrips();
}

// Builds the print list for the current type, blanks count, 78 side, order and jukebox, then reads
// its rows from the database when it has any. Notices go back to the caller instead of being shown
// here. quiet suppresses both the "no strips" and the empty-jukebox messages. On failure the error
// is shown, the rows are cleared and false is returned.
bool TTStripsF::readQueue(QStringList *notices, bool quiet)
{
    const Settings &config = settings();
    PrintQueueOptions options;
    options.recordType = recordType();
    options.blanks = m_blanks;
    options.side78 = config.side78;
    options.order = config.prefs.tsPrintOrder;
    // The "no strips" message belongs to marked records only, so it is off for a jukebox and when
    // quiet.
    options.noStripsMessage = config.prefs.noStrips && m_jukebox.isEmpty() && !quiet;
    options.jukebox = m_jukebox;
    const PrintQueueResult result = buildPrintList(options);
    if (!result.ok) {
        Prompter::current().error(result.error);
        m_hasRows = false;
        m_rows.clear();
        return false;
    }
    m_hasRows = result.hasRows;
    m_jukeboxRecords = result.records;
    m_emptySlots = result.emptySlots;
    if (notices)
        *notices = result.notices;
    if (!m_jukebox.isEmpty() && !m_hasRows && !quiet)
        Prompter::current().information(emptyJukeboxMessage(recordType(), m_jukebox));
    QString error;
    m_rows = m_hasRows ? readPrintList(Database::connection(), &error) : QList<StripRow>();
    return true;
}

void TTStripsF::chooseJukebox()
{
    m_pages->closeAdjustment();
    // The last jukebox chosen in this window is offered first; otherwise the one currently shown
    // is offered.
    TJukeboxF dialog(jukeboxNames(), m_lastJukebox.isEmpty() ? m_jukebox : m_lastJukebox, this);
    if (dialog.exec() == QDialog::Accepted && !dialog.jukebox().isEmpty())
        showJukebox(dialog.jukebox());
}

// Switches the queue to one jukebox. If it cannot be read or has no records, the previous jukebox
// (or the marked records) is restored and read quietly so no message repeats, and false is
// returned. On success the preview shows titles from page 1.
bool TTStripsF::showJukebox(const QString &name)
{
    if (name.isEmpty())
        return false;
    m_lastJukebox = name;
    const QString previous = m_jukebox;
    m_jukebox = name;
    QStringList notices;
    if (!readQueue(&notices) || !m_hasRows) {
        // Back to what was shown.
        m_jukebox = previous;
        readQueue(nullptr, true);
        // After falling back, titles stay shown only if they were shown before and the restored
        // queue has rows.
        m_showTitles = m_showTitles && m_hasRows;
        layOutStrips();
        return false;
    }
    if (!notices.isEmpty())
        Prompter::current().warning(notices.join(QStringLiteral("\n\n")));
    if (!m_showTitles) {
        m_showTitles = true;
        m_preview->fitPageWidth();
    }
    layOutStrips();
    m_preview->setCurrentPage(1);
    updateMenus();
    return true;
}

// Leaves jukebox mode and goes back to the marked records; it does nothing when no jukebox is
// shown.
void TTStripsF::showMarkedRecords()
{
    if (m_jukebox.isEmpty())
        return;
    m_jukebox.clear();
    rebuildQueue();
    if (m_showTitles)
        m_preview->setCurrentPage(1);
    else
        m_preview->fitWholePage();
    updateMenus();
}

// Example: ("Main", 12, 1) gives "Jukebox Main in slot order: 12 records, 1 empty slot printed
// blank."; (name, 1, 0) gives "1 record, no empty slots".
QString TTStripsF::jukeboxNote(const QString &name, int records, int emptySlots)
{
    return QStringLiteral("Jukebox %1 in slot order: %2, %3.")
        .arg(name,
             records == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(records),
             emptySlots == 0   ? QStringLiteral("no empty slots")
             : emptySlots == 1 ? QStringLiteral("1 empty slot printed blank")
                               : QStringLiteral("%1 empty slots printed blank").arg(emptySlots));
}

void TTStripsF::setBlanks(int blanks)
{
    // The count is clamped to 0..kMaxBlankStrips, so -3 becomes 0, before the queue is rebuilt
    // with it.
    m_blanks = qBound(0, blanks, kMaxBlankStrips);
    rebuildQueue();
}

void TTStripsF::askForBlanks()
{
    TPBlanksF dialog(m_blanks, this);
    if (dialog.exec() == QDialog::Accepted)
        setBlanks(dialog.blanks());
}

void TTStripsF::removeBlanks()
{
    setBlanks(0);
}

// Switches between title strips and settings (sample) strips; it needs rows. Leaving the titles
// stores the page, zoom mode and percentage, and returning restores them, with the zoom set before
// the layout and the page after it.
void TTStripsF::toggleSettingsStrips()
{
    if (!m_hasRows)
        return;
    if (m_showTitles) {
        m_savedPage = m_preview->currentPage();
        m_savedZoom = int(m_preview->zoom());
        m_savedPercent = m_preview->zoomPercent();
        m_showTitles = false;
        layOutStrips();
        m_preview->fitWholePage();
    } else {
        m_showTitles = true;
        switch (PagePreview::Zoom(m_savedZoom)) {
        case PagePreview::Zoom::WholePage: m_preview->fitWholePage(); break;
        case PagePreview::Zoom::PageWidth: m_preview->fitPageWidth(); break;
        case PagePreview::Zoom::Percent: m_preview->setZoomPercent(m_savedPercent); break;
        }
        layOutStrips();
        m_preview->setCurrentPage(m_savedPage);
    }
    updateMenus();
}

// Flips 45 and 78 and runs the full preparation again, including the side question and the queue,
// for the new type.
void TTStripsF::changeRecordType()
{
    m_jukebox.clear(); // a jukebox holds records of one type
    settings().recordType = recordType() == QLatin1String("78") ? QStringLiteral("45") : QStringLiteral("78");
    prepareStrips();
}

void TTStripsF::goToRecords()
{
    // ResultGoToRecords becomes the exec() result of showTitleStripsWindow; done() still offers to
    // save first.
    done(ResultGoToRecords);
}

// Prints the current rows to the device, then empties the print list whether or not printing
// succeeded. The unmark offer follows only a successful print.
bool TTStripsF::printOn(QPagedPaintDevice *device)
{
    if (!m_hasRows || !device)
        return false;
    // The preprinted strips' outline is drawn in the preview only.
    const BandReport report = stripReport(m_settings, m_rows, m_pictures);
    const bool printed = report.print(device, false);
    clearPrintList();
    if (!printed) {
        Prompter::current().error(QStringLiteral("The title strips could not be printed."));
        return false;
    }
    afterPrinting();
    return true;
}

// Same order as printOn: the list is emptied after the attempt, and the unmark offer follows only
// success.
bool TTStripsF::printToPdf(const QString &fileName)
{
    if (!m_hasRows)
        return false;
    QString error;
    const bool written = stripReport(m_settings, m_rows, m_pictures).writePdf(fileName, &error,
                                                                            QStringLiteral("Title Strips"));
    clearPrintList();
    if (!written) {
        Prompter::current().error(error);
        return false;
    }
    afterPrinting();
    return true;
}

// Jukebox prints never lead to the unmark offer. When offerToUnmarkPrinted returns true, the
// window closes as rejected and true is returned.
bool TTStripsF::afterPrinting()
{
    if (!m_jukebox.isEmpty())
        return false;
    if (offerToUnmarkPrinted(recordType(), settings().prefs.showAfterPrintDialog)) {
        done(QDialog::Rejected);
        return true;
    }
    return false;
}

// The paper size comes from the report's setup, built without rows, and is matched exactly in
// inches on a full-page printer, so the strip positions are not shifted by printer margins.
void TTStripsF::printWithDialog()
{
    if (!m_hasRows || !m_showTitles)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Title Strips"));
    printer.setFullPage(true);
    const BandPageSetup page = stripReport(m_settings, {}, m_pictures).setup();
    printer.setPageSize(QPageSize(page.paperSize, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Title Strips"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printOn(&printer);
}

void TTStripsF::chooseFileAndPrintToPdf()
{
    if (!m_hasRows || !m_showTitles)
        return;
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Print Title Strips to PDF File"),
                                                programFolders().exports + QStringLiteral("Title Strips.pdf"),
                                                QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    // The extension check ignores case: "strips.PDF" is kept as it is, and "strips" becomes
    // "strips.pdf".
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    printToPdf(file);
}

// Brings every command and note in line with the current state. Print, blanks and page movement
// need titles with rows, Save and Restore need unsaved changes, and the zoom check follows the
// preview's zoom mode.
void TTStripsF::updateMenus()
{
    const bool titles = m_showTitles && m_hasRows;
    const bool is78 = recordType() == QLatin1String("78");
    m_changeType->setText(is78 ? QStringLiteral("Change to 45 Strips") : QStringLiteral("Change to 78 Strips"));
    m_save->setEnabled(m_changed);
    m_restore->setEnabled(m_changed);
    m_saveButton->setEnabled(m_changed);
    m_restoreButton->setEnabled(m_changed);
    m_print->setEnabled(titles);
    m_printPdf->setEnabled(titles);
    m_printButton->setEnabled(titles);
    m_addBlanks->setEnabled(titles);
    m_removeBlanks->setEnabled(titles && m_blanks > 0);
    m_printMarked->setEnabled(!m_jukebox.isEmpty());
    m_jukeboxNote->setText(jukeboxNote(m_jukebox, m_jukeboxRecords, m_emptySlots));
    m_jukeboxNote->setVisible(!m_jukebox.isEmpty() && m_hasRows);

    const int page = m_preview->currentPage();
    const int pages = m_preview->pageCount();
    m_priorPage->setEnabled(titles && page > 1);
    m_priorButton->setEnabled(titles && page > 1);
    m_nextPage->setEnabled(titles && page < pages);
    m_nextButton->setEnabled(titles && page < pages);
    m_pageLabel->setText(m_preview->pageText());
    m_pageLabel->setEnabled(titles);
    m_overlongNote->setText(overlongNote(m_overlong));
    m_overlongNote->setVisible(titles && m_overlong > 0);

    m_settingsStrips->setEnabled(m_hasRows);
    m_settingsStrips->setText(m_showTitles ? QStringLiteral("Show Settings Strips")
                                           : QStringLiteral("Show Title Strips"));

    switch (m_preview->zoom()) {
    case PagePreview::Zoom::WholePage: m_wholePage->setChecked(true); break;
    case PagePreview::Zoom::PageWidth: m_pageWidth->setChecked(true); break;
    case PagePreview::Zoom::Percent:
        for (QAction *a : std::as_const(m_percents))
            a->setChecked(a->data().toInt() == m_preview->zoomPercent());
        break;
    }
}

// 0 or less gives an empty text; 1 gives "1 strip holds a line too long…"; 3 gives "3 strips hold
// a line too long…".
QString TTStripsF::overlongNote(int strips)
{
    if (strips <= 0)
        return QString();
    return (strips == 1 ? QStringLiteral("1 strip holds a line")
                        : QStringLiteral("%1 strips hold a line").arg(strips))
        + QStringLiteral(" too long to fit even when condensed: shorten the text or choose a smaller font.");
}

void TTStripsF::clearPrintList()
{
    // The print list is rebuilt whenever the window needs it again; once
    // printed it is emptied, the strips shown stay in memory.
    QString error;
    // The :: prefix reaches the free function of the same name instead of this member.
    if (!::clearPrintList(Database::connection(), &error))
        Prompter::current().error(error);
}

// Runs the window modally and returns its exec() result, which is ResultGoToRecords when the user
// chose Go to Records.
int showTitleStripsWindow(QWidget *parent)
{
    TTStripsF window(parent);
    return window.exec();
}
