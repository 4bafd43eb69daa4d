/*
 * Asks which jukebox to print. The given names are offered in a list with the current one
 * preselected, and the choice is read through jukebox() after an accepted exec. Show Strips
 * accepts and Cancel rejects; nothing else is changed here.
 */
#include "strips/ui/TJukeboxF.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TJukeboxF::TJukeboxF(const QStringList &names, const QString &current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("JukeboxF"));
    setWindowTitle(QStringLiteral("Print a Jukebox"));

    auto *heading = new QLabel(QStringLiteral("Select the Jukebox to Print"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    m_jukebox = new QComboBox(this);
    m_jukebox->setObjectName(QStringLiteral("CbJukebox"));
    m_jukebox->addItems(names);
    m_jukebox->setMinimumWidth(220);
    // The match is exact and case-sensitive. An unknown or empty current leaves the list on its
    // first name.
    if (const int i = m_jukebox->findText(current, Qt::MatchExactly); i >= 0)
        m_jukebox->setCurrentIndex(i);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Jukebox"), m_jukebox);

    auto *note = new QLabel(QStringLiteral("Every record at the jukebox prints, marked or not, in slot order.\n"
                                           "An empty slot prints as a blank strip, so the sheet lines up\n"
                                           "with the selection panel."),
                            this);
    note->setObjectName(QStringLiteral("LbJukeboxNote"));

    auto *buttons = new QDialogButtonBox(this);
    m_print = buttons->addButton(QStringLiteral("Show Strips"), QDialogButtonBox::AcceptRole);
    m_print->setObjectName(QStringLiteral("BtShowJukebox"));
    m_print->setDefault(true);
    // With no names the list is empty and Show Strips stays disabled, so the dialog can only be
    // cancelled.
    m_print->setEnabled(!names.isEmpty());
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);

    connect(m_print, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TJukeboxF::jukebox() const
{
    // The list is not editable, so this is one of the given names, or an empty string when there
    // were none.
    return m_jukebox->currentText();
}
