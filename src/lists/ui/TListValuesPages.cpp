/*
 * Builds the five pages that the window's stacked widget switches between: the read-only grid of
 * values with the new-record default, the records holding a value, and the modify, delete and add
 * forms. Each builder creates its controls as children of a fresh page and keeps in member
 * pointers the ones the window's commands later fill or read. It also wires buttons, links and
 * grid signals to the window's command methods. The list page needs m_model and m_search to exist
 * before it is built, and m_popup to exist by the time a context menu is requested.
 */
#include "lists/ui/TListValuesF.h"

// The pages of the list windows: the list with the new-record default, the
// records holding a value, modify, delete and add.

#include "lists/ui/ArtistFormParts.h"
#include "platform/GridModel.h"
#include "platform/IncrementalSearch.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/ReadOnlyGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ArtistFormParts;

namespace {

// Creates a label on the given parent and gives it an object name converted from the Latin-1
// literal; the other two helpers build on this one.
QLabel *namedLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The style sheet draws enabled links blue and underlined and disabled ones grey without
// underline, so disabling Clear or Change Default visibly shows the command is unavailable.
LinkLabel *link(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new LinkLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("LinkLabel { color: #1f4e99; text-decoration: underline; }"
                                        "LinkLabel:disabled { color: #9a9a9a; text-decoration: none; }"));
    return label;
}

// Starts from the label's own font and only turns on bold, so family and size stay those the label
// inherits.
QLabel *boldLabel(const QString &text, const char *name, QWidget *parent)
{
    QLabel *label = namedLabel(text, name, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

// Lays out the grid column (grid, count, search hint) on the left and the default box with the
// optional note on the right, with the subclass's optional details part below both. The grid has a
// fixed width of 260, and the side column gets stretch factor 1, so any extra width goes to the
// default panel.
QWidget *TListValuesF::buildListPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PgList"));
    m_grid = new QTableView(page);
    m_grid->setObjectName(QStringLiteral("GrValues"));
    m_grid->setModel(m_model);
    setUpReadOnlyGrid(m_grid);
    // With the header hidden and the last section stretched, the single value column fills the
    // grid's fixed width.
    m_grid->horizontalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setToolTip(QStringLiteral("Type on the grid to search"));
    // The window's eventFilter sees the grid's events before the grid handles them.
    m_grid->installEventFilter(this);
    m_grid->setFixedWidth(260);
    m_count = namedLabel(QString(), "LbCount", page);
    auto *hint = namedLabel(QStringLiteral("Type on the grid to search"), "LbHint", page);
    hint->setStyleSheet(QStringLiteral("color: #5a5a5a;"));

    auto *gridColumn = new QVBoxLayout;
    gridColumn->addWidget(m_grid, 1);
    auto *under = new QHBoxLayout;
    under->addWidget(m_count);
    under->addStretch();
    under->addWidget(hint);
    gridColumn->addLayout(under);

    // The new-record default.
    auto *defaults = new QGroupBox(QStringLiteral("Current New Record Default"), page);
    defaults->setObjectName(QStringLiteral("GbDefault"));
    m_default = boldLabel(QString(), "LbDefault", defaults);
    m_default->setWordWrap(true);
    m_clear = link(QStringLiteral("Clear"), "LbClearDefault", defaults);
    m_clear->setToolTip(QStringLiteral("Clear the default value"));
    m_changeDefault = link(QStringLiteral("Change Default To"), "LbChangeDefault", defaults);
    m_focused = boldLabel(QString(), "LbFocusedName", defaults);
    m_focused->setWordWrap(true);
    auto *defaultsLayout = new QVBoxLayout(defaults);
    auto *current = new QHBoxLayout;
    current->addWidget(m_default, 1);
    current->addWidget(m_clear, 0, Qt::AlignTop);
    defaultsLayout->addLayout(current);
    defaultsLayout->addSpacing(10);
    defaultsLayout->addWidget(m_changeDefault, 0, Qt::AlignLeft);
    defaultsLayout->addWidget(m_focused);

    auto *side = new QVBoxLayout;
    side->addWidget(defaults);
    // An empty listNote adds neither a label nor the spacing above it.
    if (!m_texts.listNote.isEmpty()) {
        QLabel *note = namedLabel(m_texts.listNote, "LbListNote", page);
        note->setWordWrap(true);
        side->addSpacing(8);
        side->addWidget(note);
    }
    side->addStretch();

    auto *top = new QHBoxLayout;
    top->addLayout(gridColumn);
    top->addSpacing(8);
    top->addLayout(side, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top, 1);
    // build() runs from the subclass constructor, so the override is reached here; the base
    // version gives null and nothing is added. Added without stretch, the part keeps its own
    // height while the grid row takes the rest.
    if (QWidget *details = buildDetails(page))
        layout->addWidget(details);

    // setModel above has created the selection model; connecting before setModel would find none.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { onCurrentChanged(); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { showRecords(); });
    // A right-click on a row first makes that row current and selected, so the popup's commands
    // act on the clicked value. A click on empty space leaves the focus as it was and still opens
    // the menu. The position comes in viewport coordinates, hence the mapping through the
    // viewport.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = m_grid->indexAt(pos);
        if (index.isValid()) {
            m_grid->setCurrentIndex(index);
            m_grid->selectRow(index.row());
        }
        m_popup->exec(m_grid->viewport()->mapToGlobal(pos));
    });
    // A negative row leaves the current row unchanged, so typing text that matches nothing keeps
    // the last match focused.
    connect(m_search, &IncrementalSearch::changed, this, [this] {
        if (m_search->row() >= 0) {
            m_grid->setCurrentIndex(m_model->index(m_search->row(), 0));
            m_grid->selectRow(m_search->row());
        }
    });
    connect(m_clear, &LinkLabel::clicked, this, &TListValuesF::clearDefault);
    connect(m_changeDefault, &LinkLabel::clicked, this, &TListValuesF::changeDefault);
    return page;
}

// The table starts with no rows and two columns: the first is 230 wide and the second stretches to
// the table's edge. Print is connected to printRecords.
QWidget *TListValuesF::buildRecordsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PgRecords"));
    m_records = new QTableWidget(0, 2, page);
    m_records->setObjectName(QStringLiteral("GrRecords"));
    setUpReadOnlyGrid(m_records);
    m_records->horizontalHeader()->hide();
    m_records->setColumnWidth(0, 230);
    m_records->horizontalHeader()->setStretchLastSection(true);
    m_recordsCount = namedLabel(QString(), "LbRecordsCount", page);
    QLabel *note = namedLabel(QStringLiteral("A Side and B Side Titles Shown on Print Out"), "LbPrintNote", page);
    m_print = pushButton(QStringLiteral("Print"), "BtPrintRecords", page);

    auto *below = new QHBoxLayout;
    below->addWidget(m_recordsCount);
    below->addStretch();
    below->addWidget(note);
    below->addWidget(m_print);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_records, 1);
    layout->addLayout(below);
    connect(m_print, &QPushButton::clicked, this, &TListValuesF::printRecords);
    return page;
}

// The new name is limited to the width listKindInfo gives for this list kind, so a rename can be
// no longer than a new value.
QWidget *TListValuesF::buildModifyPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PgModify"));
    auto *nameBox = new QGroupBox(m_texts.modifiedName, page);
    nameBox->setObjectName(QStringLiteral("GbModifiedName"));
    m_modName = nameEdit("EdModName", nameBox);
    m_modName->setMaxLength(listKindInfo(m_texts.kind).width);
    auto *nameLayout = new QHBoxLayout(nameBox);
    nameLayout->addWidget(new QLabel(QStringLiteral("Name"), nameBox));
    nameLayout->addWidget(m_modName, 1);

    // The option texts come from the window texts; the group gets no title.
    m_modOnly = radio(m_texts.modifyOnly, "RbModOnly", page);
    m_modUpdate = radio(m_texts.modifyUpdate, "RbModUpdate", page);
    m_modGroup = optionGroup(QString(), "RgModify", m_modOnly, m_modUpdate, page);
    m_modify = pushButton(QStringLiteral("Modify"), "BtModify", page);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nameBox);
    layout->addWidget(m_modGroup);
    // An empty modifyNote adds no label.
    if (!m_texts.modifyNote.isEmpty()) {
        QLabel *note = namedLabel(m_texts.modifyNote, "LbModifyNote", page);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_modify);
    layout->addLayout(buttons);
    layout->addStretch();

    // The filter is parented to the window and lives as long as it; Enter in the name box moves
    // focus on to the next control.
    auto *enter = new EnterMovesFocus(this);
    enter->watch(m_modName);
    // toggled fires both when an option is checked and when it is unchecked. Modify is enabled
    // whenever either option is checked, so if neither is checked it stays disabled until the user
    // picks one.
    for (QRadioButton *r : {m_modOnly, m_modUpdate})
        connect(r, &QRadioButton::toggled, this, [this] {
            m_modify->setEnabled(m_modOnly->isChecked() || m_modUpdate->isChecked());
        });
    connect(m_modify, &QPushButton::clicked, this, &TListValuesF::modifyValue);
    return page;
}

// Shows the records holding the value above the two delete options; the list and its count are
// left empty here.
QWidget *TListValuesF::buildDeletePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PgDelete"));
    QLabel *heading = boldLabel(m_texts.deleteListHeading, "LbDeleteListHeading", page);
    m_delList = new QListWidget(page);
    m_delList->setObjectName(QStringLiteral("LbxRecords"));
    m_delCount = namedLabel(QString(), "LbDeleteCount", page);
    m_delOnly = radio(m_texts.deleteOnly, "RbDelOnly", page);
    m_delRecords = radio(m_texts.deleteWithRecords, "RbDelRecords", page);
    m_delGroup = optionGroup(QString(), "RgDelete", m_delOnly, m_delRecords, page);
    m_delete = pushButton(QStringLiteral("Delete"), "BtDelete", page);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(m_delList, 1);
    layout->addWidget(m_delCount);
    layout->addWidget(m_delGroup);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_delete);
    layout->addLayout(buttons);

    // Same rule as the modify page: Delete is enabled only while one of the two options is
    // checked.
    for (QRadioButton *r : {m_delOnly, m_delRecords})
        connect(r, &QRadioButton::toggled, this, [this] {
            m_delete->setEnabled(m_delOnly->isChecked() || m_delRecords->isChecked());
        });
    connect(m_delete, &QPushButton::clicked, this, &TListValuesF::deleteValue);
    return page;
}

// Has no options, so Save is never gated and saveNewValue receives the name box as typed, within
// the same width limit as a rename.
QWidget *TListValuesF::buildAddPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PgAdd"));
    m_newName = nameEdit("EdNewName", page);
    m_newName->setMaxLength(listKindInfo(m_texts.kind).width);
    auto *save = pushButton(QStringLiteral("Save"), "BtAddSave", page);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Name"), page));
    row->addWidget(m_newName, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    // An empty addNote adds no label.
    if (!m_texts.addNote.isEmpty()) {
        QLabel *note = namedLabel(m_texts.addNote, "LbAddNote", page);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    layout->addLayout(buttons);
    layout->addStretch();

    auto *enter = new EnterMovesFocus(this);
    enter->watch(m_newName);
    connect(save, &QPushButton::clicked, this, &TListValuesF::saveNewValue);
    return page;
}
