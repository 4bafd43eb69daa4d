/*
 * Lists the print setting files of one record type, 45 or 78, and lets the user choose one to use,
 * delete one, or switch to the other type. refresh rebuilds the list from availablePrintSettings,
 * shows the active file of the current type from settings() and clears the selection. The list's
 * click, current-item and double-click signals all go through select, which stores the chosen name
 * in m_selection and updates the commands. Use and Delete act only on m_selection; using a setting
 * just accepts the dialog.
 */
#include "strips/ui/TPrintSettingsF.h"

#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/Prompter.h"
#include "strips/PrintSettingFiles.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Marks the entries that name a file (not the "<None Available>" lines).
constexpr int kFileRole = Qt::UserRole + 1;

} // namespace

TPrintSettingsF::TPrintSettingsF(const QString &recordType, QWidget *parent)
    : QDialog(parent), m_type(recordType == QLatin1String("78") ? QStringLiteral("78") : QStringLiteral("45"))
{
    setObjectName(QStringLiteral("PrintSettingsF"));
    setWindowTitle(QStringLiteral("Print Settings"));

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MainMenu"));
    QMenu *file = m_menuBar->addMenu(QStringLiteral("&File"));
    // The menu texts start empty. updateCommands sets them, and refresh calls it at the end of the
    // constructor.
    m_useAction = file->addAction(QString(), this, &TPrintSettingsF::useSetting);
    m_useAction->setObjectName(QStringLiteral("MnUse"));
    m_deleteAction = file->addAction(QString(), this, &TPrintSettingsF::deleteSelection);
    m_deleteAction->setObjectName(QStringLiteral("MnDelete"));
    file->addSeparator();
    m_switchAction = file->addAction(QString(), this, &TPrintSettingsF::switchType);
    m_switchAction->setObjectName(QStringLiteral("MnChangeType"));

    auto *currentCaption = new QLabel(QStringLiteral("Current Print Setting"), this);
    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("LbCurrentStripSetting"));
    QFont bold = m_current->font();
    bold.setBold(true);
    m_current->setFont(bold);
    auto *listCaption = new QLabel(QStringLiteral("Available Print Settings"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("LbxSettings"));
    m_list->setMinimumSize(300, 180);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item && item->data(kFileRole).toBool())
            select(item->text());
    });
    // Moving through the list with the keyboard selects too. select blocks signals when it sets
    // the current item itself, so this handler does not loop.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item && item->data(kFileRole).toBool())
            select(item->text());
    });
    // A double click uses the file at once. itemClicked has usually selected it already, and
    // select just stores the same name again.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (item && item->data(kFileRole).toBool()) {
            select(item->text());
            useSetting();
        }
    });

    auto *buttons = new QDialogButtonBox(this);
    // Not an accept button: it would become the default and Enter in the list
    // (which uses the setting itself) would use it twice.
    m_use = buttons->addButton(QStringLiteral("Use Setting"), QDialogButtonBox::ActionRole);
    m_use->setObjectName(QStringLiteral("BtUseSetting"));
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    connect(m_use, &QPushButton::clicked, this, &TPrintSettingsF::useSetting);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(currentCaption);
    layout->addWidget(m_current);
    layout->addSpacing(8);
    layout->addWidget(listCaption);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);

    refresh();
}

QString TPrintSettingsF::activeFile() const
{
    const Settings &config = settings();
    return m_type == QLatin1String("78") ? config.printName78 : config.printName45;
}

void TPrintSettingsF::refresh()
{
    m_selection.clear();
    m_current->setText(activeFile());
    const QStringList names = availablePrintSettings(programFolders().data, m_type, activeFile());
    // Signals are blocked so that clearing and refilling the list emits no currentItemChanged,
    // which would call select in the middle of the rebuild.
    const QSignalBlocker block(m_list);
    m_list->clear();
    if (names.isEmpty()) {
        // Three blank lines push the none-available text down. These items lack kFileRole, so
        // select ignores them, and the list is disabled as well.
        m_list->addItems({QString(), QString(), QString(), noneAvailableText()});
        m_list->setEnabled(false);
    } else {
        for (const QString &name : names) {
            auto *item = new QListWidgetItem(name, m_list);
            item->setData(kFileRole, true);
        }
        m_list->setEnabled(true);
        // No row is current after a refresh, which matches the cleared m_selection until the user
        // picks one.
        m_list->setCurrentRow(-1);
    }
    updateCommands();
}

void TPrintSettingsF::updateCommands()
{
    const bool chosen = !m_selection.isEmpty();
    m_use->setEnabled(chosen);
    m_useAction->setEnabled(chosen);
    m_deleteAction->setEnabled(chosen);
    // With no selection the texts read just "Use " and "Delete ", and both entries are disabled.
    m_useAction->setText(QStringLiteral("Use ") + m_selection);
    m_deleteAction->setText(QStringLiteral("Delete ") + m_selection);
    m_switchAction->setText(m_type == QLatin1String("78") ? QStringLiteral("Change to 45 Printer Settings")
                                                          : QStringLiteral("Change to 78 Printer Settings"));
}

void TPrintSettingsF::select(const QString &fileName)
{
    const QList<QListWidgetItem *> items = m_list->findItems(fileName, Qt::MatchExactly);
    // Only items marked with kFileRole count, so the placeholder lines never become the selection.
    // The first exact, case-sensitive match is used.
    if (items.isEmpty() || !items.first()->data(kFileRole).toBool())
        return;
    m_selection = fileName;
    // The current item is set only when it differs, and with signals blocked, so
    // currentItemChanged does not call select again.
    if (m_list->currentItem() != items.first()) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentItem(items.first());
    }
    updateCommands();
}

void TPrintSettingsF::useSetting()
{
    if (m_selection.isEmpty())
        return;
    accept();
}

void TPrintSettingsF::deleteSelection()
{
    if (m_selection.isEmpty())
        return;
    if (!Prompter::current().yesNo(QStringLiteral("Delete ") + m_selection + QStringLiteral("?\nThis cannot be undone.")))
        return;
    QString error;
    if (!deletePrintSetting(programFolders().data, m_type, m_selection, activeFile(), &error))
        Prompter::current().error(error);
    // The list is refreshed even when the delete failed, so the selection is cleared in both
    // cases.
    refresh();
}

void TPrintSettingsF::switchType()
{
    // Switching clears the selection and reloads the list and the current setting for the other
    // type. The stored settings are not changed.
    m_type = m_type == QLatin1String("78") ? QStringLiteral("45") : QStringLiteral("78");
    refresh();
}
