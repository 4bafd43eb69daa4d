/*
 * A dialog for choosing the location records move from and the location they move to. The From
 * list holds the locations LocationOps finds on records, and the To list holds every value of the
 * location list. Each list starts with a prompt entry at index 0. OK is enabled only while a real
 * To location is chosen. After accept, callers read fromLocation and toLocation, each of which is
 * empty while its prompt is selected.
 */
#include "lists/ui/TMoveLocationF.h"

#include "lists/ListValueOperations.h"
#include "platform/ui/EnterMovesFocus.h"
#include "records/LocationOperations.h"
#include "platform/ui/ComboChoice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The prompts always sit at index 0; the dialog tests the index rather than the text, so a
// location whose name matched a prompt would still count as a choice.
const QString FromPrompt = QStringLiteral("<Select From Location>");
const QString ToPrompt = QStringLiteral("<Select To Location>");

} // namespace

TMoveLocationF::TMoveLocationF(const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MoveLocationF"));
    setWindowTitle(QStringLiteral("Relocate Records"));

    auto *heading = new QLabel(QStringLiteral("Select Locations for the Move"), this);
    heading->setObjectName(QStringLiteral("LbHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    m_from = new QComboBox(this);
    m_from->setObjectName(QStringLiteral("CbFrom"));
    m_from->addItem(FromPrompt);
    m_from->addItems(LocationOps::recordLocations(db));
    m_to = new QComboBox(this);
    m_to->setObjectName(QStringLiteral("CbTo"));
    m_to->addItem(ToPrompt);
    m_to->addItems(ListOps::values(db, ListKind::Locations));
    // Both lists are at least 260 wide and drop down up to 20 entries before scrolling.
    for (QComboBox *box : {m_from, m_to}) {
        box->setMinimumWidth(260);
        box->setMaxVisibleItems(20);
    }

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BtOK"));
    m_ok->setEnabled(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("From"), m_from);
    form->addRow(QStringLiteral("To"), m_to);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // Choosing in a list moves on to the next control; so does Enter.
    auto *enter = new EnterMovesFocus(this);
    enter->watch(m_from);
    enter->watch(m_to);
    // Choosing a From entry moves the focus to To. Choosing a To entry moves it to OK only when OK
    // is enabled, so picking the prompt leaves the focus on the list.
    ComboChoice::onChosen(m_from, [this] { m_to->setFocus(); });
    ComboChoice::onChosen(m_to, [this] {
        if (m_ok->isEnabled())
            m_ok->setFocus();
    });
    // Index 0 (the prompt) disables OK and any later index enables it; for example, choosing the
    // third location (index 3) enables OK. The From list does not affect OK.
    connect(m_to, &QComboBox::currentIndexChanged, this, [this](int index) { m_ok->setEnabled(index > 0); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_from->setFocus();
}

QString TMoveLocationF::fromLocation() const
{
    // Returns empty while the prompt is selected, so callers can tell that no source was chosen.
    return m_from->currentIndex() > 0 ? m_from->currentText() : QString();
}

QString TMoveLocationF::toLocation() const
{
    return m_to->currentIndex() > 0 ? m_to->currentText() : QString();
}
