/*
 * Collects a numbering order and a starting number, then runs Renumber::run on the open database
 * in one blocking call. The Renumber button starts disabled and is enabled by the first click on
 * either order radio button, so a run always has an explicit order. The dialog closes only when
 * the run reports success.
 */
#include "utils/ui/TRenumberF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "utils/Renumber.h"
#include "platform/ui/EnterMovesFocus.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TRenumberF::TRenumberF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RenumberF"));
    setWindowTitle(QStringLiteral("Renumber Records"));

    auto *order = new QGroupBox(QStringLiteral(" Record Order for Numbering "), this);
    order->setObjectName(QStringLiteral("RgRenumOrder"));
    m_asEntered = new QRadioButton(QStringLiteral("As Entered"), order);
    m_asEntered->setObjectName(QStringLiteral("RbAsEntered"));
    m_byArtist = new QRadioButton(QStringLiteral("Display Artist"), order);
    m_byArtist->setObjectName(QStringLiteral("RbDisplayArtist"));
    auto *group = new QButtonGroup(this);
    // The button ids are the Renumber::Order values, but the order is read back from the radio
    // buttons themselves.
    group->addButton(m_asEntered, int(Renumber::Order::AsEntered));
    group->addButton(m_byArtist, int(Renumber::Order::DisplayArtist));
    auto *orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(m_asEntered);
    orderLayout->addWidget(m_byArtist);

    m_start = new QSpinBox(this);
    m_start->setObjectName(QStringLiteral("SpStartNumber"));
    // Starting numbers from 0 up to 100000000 are accepted, and 1000 is offered first.
    m_start->setRange(0, 100000000);
    m_start->setValue(1000);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Starting Number"), m_start);

    m_renumber = new QPushButton(QStringLiteral("Renumber"), this);
    m_renumber->setObjectName(QStringLiteral("BtRenumber"));
    m_renumber->setEnabled(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_renumber);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(order);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    auto *enter = new EnterMovesFocus(this);
    enter->watch(m_start);

    // Once enabled, the button stays enabled; no radio button is checked until the user clicks
    // one.
    connect(group, &QButtonGroup::idClicked, this, [this] { m_renumber->setEnabled(true); });
    connect(m_renumber, &QPushButton::clicked, this, &TRenumberF::BtRenumberClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TRenumberF::BtRenumberClick()
{
    // The method is public, so it can be called before any order is chosen; in that case it does
    // nothing.
    if (!m_asEntered->isChecked() && !m_byArtist->isChecked())
        return;
    const Renumber::Order order = m_byArtist->isChecked() ? Renumber::Order::DisplayArtist : Renumber::Order::AsEntered;
    // The button is disabled while the blocking run goes on, so a second click cannot start
    // another renumbering. It is enabled again afterwards so that a failed run can be retried.
    m_renumber->setEnabled(false);
    const bool ok = Renumber::run(Database::connection(), order, m_start->value(), programFolders().home);
    m_renumber->setEnabled(true);
    if (ok)
        accept();
}
