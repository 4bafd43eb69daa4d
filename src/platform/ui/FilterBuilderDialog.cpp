/*
 * Edits a FilterNode tree in a QTreeWidget where each item is either a group, whose first column
 * holds an AND/OR combo box, or a condition, whose three columns hold combo boxes for column,
 * operator and value. setFilter rebuilds the tree from a node through fill, and filter reads it
 * back through read, so between the two the widgets themselves hold the state. The add, remove,
 * open and save buttons all work on that tree. Apply emits the filter as read without closing the
 * dialog, while OK and Cancel close it.
 */
#include "platform/ui/FilterBuilderDialog.h"

#include "platform/ui/CustomFilterDialog.h"

#include "platform/GridModel.h"
#include "platform/Prompter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Set on column 0 of every item: true for groups and false for conditions. read and targetGroup
// decide what an item is from this flag alone.
constexpr int kIsGroupRole = Qt::UserRole;
const char *const kFilterFiles = "Filters (*.flt);;All files (*)";
} // namespace

FilterBuilderDialog::FilterBuilderDialog(const GridModel *model, const QString &title, const QString &folder,
                                         QWidget *parent)
    : QDialog(parent), m_model(model), m_folder(folder)
{
    setObjectName(QStringLiteral("FilterBuilderDialog"));
    setWindowTitle(title);
    resize(640, 360);
    auto *box = new QVBoxLayout(this);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("FilterTree"));
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({QStringLiteral("Column / Group"), QStringLiteral("Condition"), QStringLiteral("Value")});
    m_tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_tree->setRootIsDecorated(true);
    box->addWidget(m_tree, 1);

    auto *edits = new QHBoxLayout;
    // Makes a named button in the edit row. autoDefault is off so that focusing one of these
    // buttons does not make it the dialog's default button for Enter.
    auto button = [&](const char *text, const char *name, auto slot) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        edits->addWidget(b);
        return b;
    };
    button("Add Condition", "BtAddCondition", [this] { addCondition(); });
    button("Add Group", "BtAddGroup", [this] { addGroup(); });
    button("Remove", "BtRemove", [this] { removeSelected(); });
    edits->addStretch();
    button("Open...", "BtOpenFilter", [this] { open(); });
    button("Save As...", "BtSaveFilter", [this] { saveAs(); });
    box->addLayout(edits);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply,
                                         this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            [this] { Q_EMIT applied(filter()); });
    box->addWidget(buttons);
    // Gives the tree its top-level group item from the start. targetGroup, filter and
    // removeSelected all work from that item.
    setFilter(FilterNode());
}

QTreeWidgetItem *FilterBuilderDialog::addGroupItem(QTreeWidgetItem *parent, FilterNode::Join join)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setData(0, kIsGroupRole, true);
    // The combo boxes are handed to the tree with setItemWidget; read later finds them again
    // through itemWidget.
    auto *joinBox = new QComboBox(m_tree);
    joinBox->addItem(QStringLiteral("All of these (AND)"), int(FilterNode::Join::And));
    joinBox->addItem(QStringLiteral("Any of these (OR)"), int(FilterNode::Join::Or));
    // Index 0 is AND and index 1 is OR, matching the order of the two addItem calls.
    joinBox->setCurrentIndex(join == FilterNode::Join::And ? 0 : 1);
    m_tree->setItemWidget(item, 0, joinBox);
    item->setExpanded(true);
    return item;
}

QTreeWidgetItem *FilterBuilderDialog::addConditionItem(QTreeWidgetItem *parent, const QString &column, FilterOp op,
                                                       const QVariant &value)
{
    auto *item = new QTreeWidgetItem(parent);
    item->setData(0, kIsGroupRole, false);
    auto *columnBox = new QComboBox(m_tree);
    // Only filterable columns are offered. Each entry stores the column's name as its data, and
    // that name is what read returns.
    for (const auto &c : m_model->columns())
        if (c.filterable)
            columnBox->addItem(c.caption, c.name);
    const int at = columnBox->findData(column.toUpper());
    // The column is looked up by its upper-cased name. When it is not found, for example the empty
    // name that addGroup passes, the first filterable column is chosen.
    columnBox->setCurrentIndex(at >= 0 ? at : 0);
    auto *opBox = new QComboBox(m_tree);
    for (FilterOp o : allFilterOps())
        opBox->addItem(filterOpCaption(o), int(o));
    opBox->setCurrentIndex(opBox->findData(int(op)));
    auto *valueBox = new QComboBox(m_tree);
    valueBox->setEditable(true);
    useFilterValueAsTyped(valueBox);
    // Refills the value list with up to 1000 distinct values of the chosen column. The typed text
    // is kept, so changing the column does not wipe what the user entered.
    auto loadValues = [this, columnBox, valueBox] {
        const QString keep = valueBox->currentText();
        valueBox->clear();
        const int c = m_model->columnIndex(columnBox->currentData().toString());
        for (const QVariant &v : m_model->distinctValues(c, 1000))
            valueBox->addItem(v.toString());
        valueBox->setCurrentText(keep);
    };
    loadValues();
    // After the first load, the given value replaces the kept text, which was empty for a new box.
    valueBox->setCurrentText(value.toString());
    connect(columnBox, &QComboBox::currentIndexChanged, valueBox, loadValues);
    connect(opBox, &QComboBox::currentIndexChanged, valueBox,
            [opBox, valueBox] { valueBox->setEnabled(filterOpTakesValue(FilterOp(opBox->currentData().toInt()))); });
    // Set once by hand, because the connection above only reacts to later changes of the operator.
    valueBox->setEnabled(filterOpTakesValue(op));
    m_tree->setItemWidget(item, 0, columnBox);
    m_tree->setItemWidget(item, 1, opBox);
    m_tree->setItemWidget(item, 2, valueBox);
    return item;
}

void FilterBuilderDialog::fill(QTreeWidgetItem *item, const FilterNode &node)
{
    for (const auto &child : node.children()) {
        if (child.isGroup())
            fill(addGroupItem(item, child.join()), child);
        else
            addConditionItem(item, child.column(), child.op(), child.value());
    }
}

void FilterBuilderDialog::setFilter(const FilterNode &filter)
{
    m_tree->clear();
    // A bare condition is wrapped in an AND group so the root is always a group. For example, the
    // single condition "Price > 10" becomes an AND group with that one child.
    const FilterNode top = filter.isGroup() ? filter : FilterNode::group(FilterNode::Join::And, {filter});
    QTreeWidgetItem *root = addGroupItem(nullptr, top.join());
    fill(root, top);
    // With the root current, new conditions and groups go into the top group until the user picks
    // another item.
    m_tree->setCurrentItem(root);
}

FilterNode FilterBuilderDialog::read(QTreeWidgetItem *item) const
{
    // Groups are read recursively, child by child. Conditions take the value box's current text,
    // so a typed value counts even when it is not in the list.
    if (item->data(0, kIsGroupRole).toBool()) {
        auto *joinBox = qobject_cast<QComboBox *>(m_tree->itemWidget(item, 0));
        FilterNode g = FilterNode::group(FilterNode::Join(joinBox->currentData().toInt()));
        for (int i = 0; i < item->childCount(); ++i)
            g.children() << read(item->child(i));
        return g;
    }
    auto *columnBox = qobject_cast<QComboBox *>(m_tree->itemWidget(item, 0));
    auto *opBox = qobject_cast<QComboBox *>(m_tree->itemWidget(item, 1));
    auto *valueBox = qobject_cast<QComboBox *>(m_tree->itemWidget(item, 2));
    return FilterNode::condition(columnBox->currentData().toString(), FilterOp(opBox->currentData().toInt()),
                                 valueBox->currentText());
}

FilterNode FilterBuilderDialog::filter() const
{
    if (m_tree->topLevelItemCount() == 0)
        return FilterNode();
    return read(m_tree->topLevelItem(0)).simplified();
}

QTreeWidgetItem *FilterBuilderDialog::targetGroup() const
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return m_tree->topLevelItem(0);
    // A selected condition sends the new item to its parent group; a selected group receives the
    // new item itself.
    return item->data(0, kIsGroupRole).toBool() ? item : item->parent();
}

void FilterBuilderDialog::addCondition(const QString &column, FilterOp op, const QVariant &value)
{
    QTreeWidgetItem *group = targetGroup();
    m_tree->setCurrentItem(addConditionItem(group, column, op, value));
    group->setExpanded(true);
}

void FilterBuilderDialog::addGroup()
{
    QTreeWidgetItem *group = targetGroup();
    // A new group starts as OR and gets one blank condition at once, so it never appears empty in
    // the tree.
    QTreeWidgetItem *item = addGroupItem(group, FilterNode::Join::Or);
    m_tree->setCurrentItem(item);
    addConditionItem(item, QString(), FilterOp::Equal, {});
}

void FilterBuilderDialog::removeSelected()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->parent()) // the top group stays
        return;
    // Deleting the item removes it, together with its whole subtree, from its parent group.
    delete item;
}

void FilterBuilderDialog::open()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Filter"), m_folder,
                                                      QString::fromLatin1(kFilterFiles));
    if (path.isEmpty())
        return;
    QString why;
    // The file is checked against the model's columns. On failure, why holds the reason shown to
    // the user, and the tree is left unchanged.
    const auto f = loadFilterFile(path, m_model->columns(), &why);
    if (!f) {
        Prompter::current().error(QStringLiteral("The filter could not be opened.\n") + why);
        return;
    }
    setFilter(*f);
}

void FilterBuilderDialog::saveAs()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Filter As"), m_folder,
                                                QString::fromLatin1(kFilterFiles));
    if (path.isEmpty())
        return;
    // A name with no suffix gets ".flt" added, so "mine" becomes "mine.flt", while "mine.txt" is
    // kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".flt");
    QString why;
    // What is saved is the filter as currently read from the tree, not the last one applied.
    if (!saveFilterFile(path, filter(), &why))
        Prompter::current().error(QStringLiteral("The filter could not be saved.\n") + why);
}
