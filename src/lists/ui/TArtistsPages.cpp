/*
 * Builds the six pages of the Artists window: the artist grid, the records by one artist, and the
 * modify, delete, add and merge forms. Each builder creates its page's widgets, keeps them in
 * TArtistsF members, lays them out and wires their signals to TArtistsF slots such as
 * showRecordsBy, modifyArtist, deleteArtist, saveNewArtist and mergeArtists. The list page reads
 * m_model and connects to m_search while it is built, so both must exist before buildListPage
 * runs. The modify and delete pages keep their action button's enabled state tied to whether
 * either option radio is checked.
 */
#include "lists/ui/TArtistsF.h"

// The pages of the Artists window: the list, records by an artist, modify,
// delete, add and merge.

#include "lists/ui/ArtistFormParts.h"
#include "app/Database.h"
#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "app/TextHelpers.h"
#include "lists/ArtistNames.h"
#include "lists/ArtistReports.h"
#include "lists/ui/ReportPreviewF.h"
#include "platform/GridLayout.h"
#include "platform/GridModel.h"
#include "platform/IncrementalSearch.h"
#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/ReadOnlyGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QValidator>
#include <QVBoxLayout>

using namespace ArtistFormParts;

// The grid shows m_model directly and takes its column widths from the model's column list, so the
// model must already hold its columns; the first row is selected so that a current artist exists
// from the start.
QWidget *TArtistsF::buildListPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PgList"));
    m_grid = new QTableView(page);
    m_grid->setObjectName(QStringLiteral("ArtistTable"));
    m_grid->setModel(m_model);
    setUpReadOnlyGrid(m_grid);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses on the grid reach this window's eventFilter before the grid handles them.
    m_grid->installEventFilter(this);
    // columns() must have an entry for every model column, since it is indexed up to columnCount()
    // - 1.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, m_model->columns()[c].width);
    m_grid->selectRow(0);

    m_count = new QLabel(page);
    m_count->setObjectName(QStringLiteral("LbCount"));
    m_hint = new QLabel(QStringLiteral("Click on a column and type on the grid to search"), page);
    m_hint->setObjectName(QStringLiteral("LbHint"));
    m_hint->setAlignment(Qt::AlignHCenter);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_count);
    layout->addWidget(m_hint);

    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The current artist's key is read before sorting, because sorting moves rows;
        // refreshGrid(key) then finds that artist again in the new order. Whether Shift is held is
        // passed to sortByClick as a flag.
        const qint64 key = currentArtist().key;
        m_model->sortByClick(column, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
        refreshGrid(key);
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { showRecordsBy(); });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A right click first makes the row under the pointer the selected one, so the popup's
        // commands act on that artist; on empty space below the rows the selection stays as it
        // was.
        const QModelIndex index = m_grid->indexAt(pos);
        if (index.isValid())
            m_grid->selectRow(index.row());
        m_popup->exec(m_grid->viewport()->mapToGlobal(pos));
    });
    connect(m_search, &IncrementalSearch::changed, this, [this] {
        // A negative row from the search leaves the selection unchanged.
        if (m_search->row() >= 0)
            m_grid->selectRow(m_search->row());
    });
    updateCount();
    return page;
}

// Two columns, A Side and B Side, hold one record per row. The headers aren't clickable, so this
// table can't be re-sorted, and the last column stretches to fill the page. Printing and opening a
// record go through TArtistsF slots.
QWidget *TArtistsF::buildRecordsByPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PgRecordsBy"));
    m_records = new QTableWidget(0, 2, page);
    m_records->setObjectName(QStringLiteral("GrRecordsBy"));
    m_records->setHorizontalHeaderLabels({QStringLiteral("A Side"), QStringLiteral("B Side")});
    m_records->setColumnWidth(0, 215);
    m_records->setColumnWidth(1, 215);
    setUpReadOnlyGrid(m_records, {.alternatingRows = false, .compactRows = false});
    m_records->horizontalHeader()->setSectionsClickable(false);
    m_records->horizontalHeader()->setStretchLastSection(true);
    m_recordsCount = new QLabel(page);
    m_recordsCount->setObjectName(QStringLiteral("LbRecordsCount"));
    m_otherNote = new QLabel(QStringLiteral("Other record artist shown\nbelow the song titles"), page);
    m_otherNote->setObjectName(QStringLiteral("LbOtherArtist"));
    auto *print = pushButton(QStringLiteral("Print"), "BtPrintRecords", page);

    auto *below = new QHBoxLayout;
    below->addWidget(m_recordsCount);
    below->addStretch();
    below->addWidget(m_otherNote);
    below->addStretch();
    below->addWidget(print);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_records, 1);
    layout->addLayout(below);
    connect(print, &QPushButton::clicked, this, &TArtistsF::printRecordsBy);
    connect(m_records, &QTableWidget::cellDoubleClicked, this, [this] { goToRecord(); });
    return page;
}

// The two labels show the artist's current names and the two edits take the new ones; the option
// group decides whether the records are updated too.
QWidget *TArtistsF::buildModifyPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PgModify"));
    m_modName = new QLabel(page);
    m_modName->setObjectName(QStringLiteral("LbModArtName"));
    m_modFile = new QLabel(page);
    m_modFile->setObjectName(QStringLiteral("LbModFileName"));
    m_modNewName = nameEdit("EdModArtName", page);
    m_modNewFile = nameEdit("EdModFileName", page);
    m_modNamesOnly = radio(QStringLiteral("Only Change the Artist Names"), "RbModNamesOnly", page);
    m_modUpdateRecords = radio(QStringLiteral("Change the Artist Names and Update All Records "), "RbModUpdateRecords", page);
    m_modGroup = optionGroup(QStringLiteral("Modify Option"), "RgModify", m_modNamesOnly, m_modUpdateRecords, page);
    m_modify = pushButton(QStringLiteral("Modify"), "BtModify", page);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Title Strip Name"), m_modName);
    form->addRow(QStringLiteral("File Name"), m_modFile);
    form->addRow(QStringLiteral("New Title Strip Name"), m_modNewName);
    form->addRow(QStringLiteral("New File Name"), m_modNewFile);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(m_modGroup);
    layout->addWidget(m_modify, 0, Qt::AlignLeft);
    layout->addStretch();

    // Either radio toggling re-evaluates the Modify button, so it is enabled only while one of the
    // two options is checked.
    for (QRadioButton *r : {m_modNamesOnly, m_modUpdateRecords})
        connect(r, &QRadioButton::toggled, this, [this] {
            m_modify->setEnabled(m_modNamesOnly->isChecked() || m_modUpdateRecords->isChecked());
        });
    // Return in the new name box moves the focus on to the new file name box.
    connect(m_modNewName, &QLineEdit::returnPressed, m_modNewFile, qOverload<>(&QWidget::setFocus));
    connect(m_modify, &QPushButton::clicked, this, &TArtistsF::modifyArtist);
    return page;
}

// The list shows the records the artist is found on, above the count and the two delete options.
QWidget *TArtistsF::buildDeletePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PgDelete"));
    m_delList = new QListWidget(page);
    m_delList->setObjectName(QStringLiteral("LbxRecords"));
    m_delCount = new QLabel(page);
    m_delCount->setObjectName(QStringLiteral("LbDelCount"));
    m_delNameOnly = radio(QStringLiteral("Only Delete the Artist Name"), "RbDelNameOnly", page);
    m_delWithRecords = radio(QStringLiteral("Delete the Artist and All Records the Artist is On"), "RbDelWithRecords", page);
    m_delGroup = optionGroup(QStringLiteral("Delete Option"), "RgDelete", m_delNameOnly, m_delWithRecords, page);
    m_delete = pushButton(QStringLiteral("Delete"), "BtDelete", page);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Found On The Following Records"), page));
    layout->addWidget(m_delList, 1);
    layout->addWidget(m_delCount);
    layout->addWidget(m_delGroup);
    layout->addWidget(m_delete, 0, Qt::AlignLeft);

    // As on the modify page, the Delete button is enabled only while one of the two options is
    // checked.
    for (QRadioButton *r : {m_delNameOnly, m_delWithRecords})
        connect(r, &QRadioButton::toggled, this, [this] {
            m_delete->setEnabled(m_delNameOnly->isChecked() || m_delWithRecords->isChecked());
        });
    connect(m_delete, &QPushButton::clicked, this, &TArtistsF::deleteArtist);
    return page;
}

// The file name is filled in from the name as it is typed, and the revert link lets the plain name
// be used instead.
QWidget *TArtistsF::buildAddPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PgAdd"));
    m_newName = nameEdit("EdNewArtName", page);
    m_newFile = nameEdit("EdNewFileName", page);
    m_revert = new LinkLabel(QStringLiteral("Revert to Title Strip Name"), page);
    m_revert->setObjectName(QStringLiteral("LbRevert"));
    m_revert->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
    auto *save = pushButton(QStringLiteral("Save"), "BtSave", page);
    auto *cancel = pushButton(QStringLiteral("Cancel"), "BtCancelAdd", page);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Title Strip Name"), m_newName);
    form->addRow(QStringLiteral("File Name"), m_newFile);
    form->addRow(QString(), m_revert);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addStretch();

    // When a name is finished and isn't blank, the file name is refilled from it by
    // MakeArtistFileName, honouring the removeThe preference, and the revert link is retitled with
    // the trimmed name. A blank name leaves both as they were. Finishing the name again overwrites
    // any file name typed by hand.
    connect(m_newName, &QLineEdit::editingFinished, this, [this] {
        const QString name = m_newName->text();
        if (name.trimmed().isEmpty())
            return;
        m_revert->setText(QStringLiteral("Revert to ") + name.trimmed());
        m_newFile->setText(MakeArtistFileName(name, settings().prefs.removeThe));
    });
    connect(m_newName, &QLineEdit::returnPressed, m_newFile, qOverload<>(&QWidget::setFocus));
    // Return moves from the name to the file name and then to Save, so the form can be filled from
    // the keyboard; Save is only focused, not pressed.
    connect(m_newFile, &QLineEdit::returnPressed, save, qOverload<>(&QWidget::setFocus));
    // The revert link sets the file name to the trimmed name itself, without the
    // MakeArtistFileName rewrite.
    connect(m_revert, &LinkLabel::clicked, this, [this] { m_newFile->setText(m_newName->text().trimmed()); });
    connect(save, &QPushButton::clicked, this, &TArtistsF::saveNewArtist);
    connect(cancel, &QPushButton::clicked, this, &TArtistsF::backToList);
    return page;
}

// Two editable combo boxes pick the artist to keep and the artist to merge; the Merge button hands
// the work to mergeArtists.
QWidget *TArtistsF::buildMergePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PgMerge"));
    m_keep = new QComboBox(page);
    m_keep->setObjectName(QStringLiteral("CbKeep"));
    m_merge = new QComboBox(page);
    m_merge->setObjectName(QStringLiteral("CbMerge"));
    for (QComboBox *box : {m_keep, m_merge}) {
        // The boxes are editable so an artist can be typed, and NoInsert keeps typed text from
        // being added to their item lists.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(300);
        box->setMaxVisibleItems(20);
    }
    auto *merge = pushButton(QStringLiteral("Merge"), "BtMerge", page);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Artist To Keep"), m_keep);
    form->addRow(QStringLiteral("Artist To Merge"), m_merge);
    auto *note = new QLabel(QStringLiteral("The records of the artist to merge are given to the artist to keep,\n"
                                           "and the artist to merge is deleted."),
                            page);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(merge, 0, Qt::AlignLeft);
    layout->addStretch();
    // Choosing an artist to keep moves the focus to the box for the artist to merge.
    connect(m_keep, &QComboBox::activated, m_merge, qOverload<>(&QWidget::setFocus));
    connect(merge, &QPushButton::clicked, this, &TArtistsF::mergeArtists);
    return page;
}
