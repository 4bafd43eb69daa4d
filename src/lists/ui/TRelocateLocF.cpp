/*
 * Shows one combo box listing the locations from the database after a placeholder at index 0.
 * Index 0 means nothing is chosen: OK stays disabled there and location() returns an empty string.
 * The mode only changes the title and heading.
 */
#include "lists/ui/TRelocateLocF.h"

#include "lists/ListValueOperations.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/ComboChoice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRelocateLocF::TRelocateLocF(Mode mode, const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RelocateLocF"));
    const QString title =
        mode == Mode::Selected ? QStringLiteral("Relocate Selected Records") : QStringLiteral("Relocate All Records");
    setWindowTitle(title);

    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("LbHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    m_location = new QComboBox(this);
    m_location->setObjectName(QStringLiteral("CbLocation"));
    // The placeholder must stay at index 0, because every index > 0 test relies on it.
    m_location->addItem(QStringLiteral("<Select a Location>"));
    m_location->addItems(ListOps::values(db, ListKind::Locations));
    m_location->setMinimumWidth(260);
    m_location->setMaxVisibleItems(20);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BtOK"));
    // Disabled because the combo starts on the placeholder.
    m_ok->setEnabled(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(QStringLiteral("Move All Records To This Location"), this));
    layout->addWidget(m_location);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    auto *enter = new EnterMovesFocus(this);
    enter->watch(m_location);
    connect(m_location, &QComboBox::currentIndexChanged, this, [this](int index) { m_ok->setEnabled(index > 0); });
    // When a choice is made, focus moves to OK, but only if a real location was picked.
    ComboChoice::onChosen(m_location, [this] {
        if (m_ok->isEnabled())
            m_ok->setFocus();
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_location->setFocus();
}

QString TRelocateLocF::location() const
{
    // For example, index 0 gives an empty QString, and index 2 gives the text of the second
    // location.
    return m_location->currentIndex() > 0 ? m_location->currentText() : QString();
}
