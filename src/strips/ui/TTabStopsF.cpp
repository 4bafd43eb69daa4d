/*
 * Builds the tab stop and uppercase dialog from the shared item tables and carries the flags
 * between it and the program's settings. The constructor makes one titled box per group, laid out
 * three to a row, then one row per item: a tab check box, and either an uppercase check box or a
 * grey note. The check boxes are stored in two hashes keyed by the item's keys. load and flags
 * walk the same item list and reach the TabStops members through each item's member pointers. Any
 * user click or group command enables Save, and edit runs the dialog, then either writes the flags
 * with saveFlags or reloads them with dropChanges.
 */
#include "strips/ui/TTabStopsF.h"

#include "app/TabStopItems.h"
#include "platform/Prompter.h"
#include "platform/ui/EnterMovesFocus.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Bottom alignment keeps one-line headings level with the two-line ones ("Tab\nStop") in the same
// row; align only chooses the horizontal side.
QLabel *heading(const QString &text, QWidget *parent, Qt::Alignment align = Qt::AlignCenter)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(align | Qt::AlignBottom);
    return l;
}

} // namespace

TTabStopsF::TTabStopsF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TabStopsF"));
    setWindowTitle(QStringLiteral("Tab Stops and Uppercase Settings"));

    auto *menuBar = new QMenuBar(this);
    QMenu *group = menuBar->addMenu(QStringLiteral("Group Changes"));
    group->setObjectName(QStringLiteral("MnGroupChanges"));
    group->addAction(QStringLiteral("Tab Stop at All Items"), this, [this] { setAllTabStops(true); })
        ->setObjectName(QStringLiteral("MnAllTabStops"));
    group->addAction(QStringLiteral("Clear All Tab Stops"), this, [this] { setAllTabStops(false); })
        ->setObjectName(QStringLiteral("MnClearTabStops"));
    group->addSeparator();
    group->addAction(QStringLiteral("Uppercase  on All Items"), this, [this] { setAllUppercase(true); })
        ->setObjectName(QStringLiteral("MnAllUppercase"));
    group->addAction(QStringLiteral("Clear Uppercase on All Items"), this, [this] { setAllUppercase(false); })
        ->setObjectName(QStringLiteral("MnClearUppercase"));

    auto *groupsGrid = new QGridLayout;
    groupsGrid->setHorizontalSpacing(10);
    groupsGrid->setVerticalSpacing(8);
    QHash<QString, QGridLayout *> groupLayouts;
    int g = 0;
    for (const QString &name : tabStopGroups()) {
        // The ampersand is doubled so a group name containing "&" shows it literally instead of
        // turning the next letter into a shortcut.
        auto *box = new QGroupBox(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
        auto *grid = new QGridLayout(box);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(2);
        grid->setColumnStretch(0, 1);
        grid->addWidget(heading(QStringLiteral("Description"), box, Qt::AlignLeft), 0, 0);
        grid->addWidget(heading(QStringLiteral("Tab\nStop"), box), 0, 1);
        grid->addWidget(heading(QStringLiteral("Upper\nCase"), box), 0, 2);
        groupLayouts.insert(name, grid);
        // Groups fill the grid row by row, three per row: the fourth group (g = 3) lands in row 1,
        // column 0.
        groupsGrid->addWidget(box, g / 3, g % 3, Qt::AlignTop);
        ++g;
    }

    auto *enter = new EnterMovesFocus(this);
    for (const TabStopItem &item : tabStopItems()) {
        // Each item's group must be one of the names from tabStopGroups(), since the grid and its
        // box are found through this lookup.
        QGridLayout *grid = groupLayouts.value(item.group);
        QWidget *box = grid->parentWidget();
        // rowCount grows with each added row, so row 0 stays the headings and the items follow in
        // list order inside their group.
        const int row = grid->rowCount();
        auto *label = new QLabel(item.label, box);
        grid->addWidget(label, row, 0);
        // Custom item labels are kept in item order; load relies on that order to give them the
        // current custom field names.
        if (item.custom != TabStopItem::Custom::None)
            m_customLabels.append(label);

        auto *tab = new QCheckBox(box);
        tab->setObjectName(QStringLiteral("Cb") + QLatin1String(item.tabKey));
        tab->setToolTip(QStringLiteral("Tab stop at ") + item.label);
        enter->watch(tab);
        // clicked is emitted only by user clicks, not by setChecked, so filling the boxes in load
        // leaves Save disabled.
        connect(tab, &QCheckBox::clicked, this, &TTabStopsF::changed);
        m_tabs.insert(QLatin1String(item.tabKey), tab);
        grid->addWidget(tab, row, 1, Qt::AlignCenter);

        if (item.hasCaps()) {
            auto *caps = new QCheckBox(box);
            caps->setObjectName(QStringLiteral("Cb") + QLatin1String(item.capsKey));
            enter->watch(caps);
            connect(caps, &QCheckBox::clicked, this, &TTabStopsF::changed);
            m_caps.insert(QLatin1String(item.capsKey), caps);
            grid->addWidget(caps, row, 2, Qt::AlignCenter);
        } else {
            // Items without an uppercase flag show their note, or "-" when they have none, greyed,
            // with the item's hint as tooltip.
            auto *note = new QLabel(item.note.isEmpty() ? QStringLiteral("-") : item.note, box);
            note->setToolTip(item.hint);
            note->setAlignment(Qt::AlignCenter);
            QPalette pal = note->palette();
            pal.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
            note->setPalette(pal);
            grid->addWidget(note, row, 2, Qt::AlignCenter);
        }
    }

    auto *notes = new QLabel(QStringLiteral("Tab Stop items NOT checked will be skipped when the Tab or Enter key "
                                            "is pressed on the Record Detail screen.\n"
                                            "Checked uppercase items text is forced in capital letters"),
                             this);
    notes->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    m_save = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("BtSave"));
    m_save->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(notes, 1);
    bottom->addSpacing(12);
    bottom->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(groupsGrid);
    layout->addLayout(bottom);

    // load ends by disabling Save, so the dialog opens with nothing to save until a box is
    // clicked.
    load(settings().tabStops, settings().customFields);
}

void TTabStopsF::load(const TabStops &t, const CustomFieldNames &names)
{
    int c = 0;
    for (const TabStopItem &item : tabStopItems()) {
        // The item's member pointer picks which TabStops flag this box shows, and the key finds
        // the box the constructor made for the same item.
        m_tabs.value(QLatin1String(item.tabKey))->setChecked(t.*item.tab);
        if (item.hasCaps())
            m_caps.value(QLatin1String(item.capsKey))->setChecked(t.*item.caps);
        // c counts custom items, so the c-th custom item renames the c-th collected label; the
        // size check keeps an extra custom item from indexing past the list.
        if (item.custom != TabStopItem::Custom::None && c < m_customLabels.size())
            m_customLabels.at(c++)->setText(tabStopLabel(item, names));
    }
    m_save->setEnabled(false);
}

TabStops TTabStopsF::flags() const
{
    // Starts from a default TabStops; any member no item points to keeps its default value.
    TabStops t;
    for (const TabStopItem &item : tabStopItems()) {
        t.*item.tab = m_tabs.value(QLatin1String(item.tabKey))->isChecked();
        if (item.hasCaps())
            t.*item.caps = m_caps.value(QLatin1String(item.capsKey))->isChecked();
    }
    return t;
}

QCheckBox *TTabStopsF::tabBox(const char *key) const
{
    return m_tabs.value(QLatin1String(key));
}

QCheckBox *TTabStopsF::capsBox(const char *key) const
{
    return m_caps.value(QLatin1String(key));
}

void TTabStopsF::setAllTabStops(bool on)
{
    // setChecked emits no clicked signal, so changed() is called here to enable Save.
    for (QCheckBox *b : std::as_const(m_tabs))
        b->setChecked(on);
    changed();
}

void TTabStopsF::setAllUppercase(bool on)
{
    for (QCheckBox *b : std::as_const(m_caps))
        b->setChecked(on);
    changed();
}

void TTabStopsF::changed()
{
    m_save->setEnabled(true);
}

bool TTabStopsF::saveFlags(const TabStops &flags, const QString &dataFolder, Settings &s)
{
    // The new flags stay in s even when writing the file fails; the return value is only the
    // result of SaveTabStops.
    s.tabStops = flags;
    return SaveTabStops(dataFolder, s);
}

void TTabStopsF::dropChanges(const QString &dataFolder, Settings &s)
{
    LoadTabStops(dataFolder, s);
}

bool TTabStopsF::edit(const QString &dataFolder, QWidget *parent)
{
    TTabStopsF dialog(parent);
    // A Save with a failed write still returns true, because settings() already holds the new
    // flags; the user only gets an error naming the file.
    if (dialog.exec() == QDialog::Accepted) {
        if (!saveFlags(dialog.flags(), dataFolder))
            Prompter::current().error(QStringLiteral("The tab stop and uppercase settings could not be saved to\n")
                                      + settingsFilePath(dataFolder));
        return true;
    }
    // On Cancel the flags are read back from the file in dataFolder into settings().
    dropChanges(dataFolder);
    return false;
}
