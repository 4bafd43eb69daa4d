/*
 * Builds a modal dialog that shows the current setting name beside an edit box for the new one. OK
 * and Cancel close it through accept and reject. The caller reads the result through name() after
 * the dialog closes.
 */
#include "labels/ui/TRenameSetF.h"

#include "platform/ui/EnterMovesFocus.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRenameSetF::TRenameSetF(const QString &currentName, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RenameSetF"));
    setWindowTitle(QStringLiteral("Rename a Label Settting"));
    auto *current = new QLabel(currentName, this);
    current->setObjectName(QStringLiteral("LbCurrentName"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("EdNewName"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Current Setting Name"), current);
    form->addRow(QStringLiteral("New Setting Name"), m_name);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("BtOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Tests the trimmed text, so a name made only of blanks keeps OK disabled.
    connect(m_name, &QLineEdit::textChanged, this, [this] { m_ok->setEnabled(!name().isEmpty()); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    (new EnterMovesFocus(this))->watch(m_name);
    // Starts disabled because textChanged does not fire for the empty initial text.
    m_ok->setEnabled(false);
    m_name->setFocus();
}

QString TRenameSetF::name() const
{
    // Drops leading and trailing blanks, the same way as the check that enables OK.
    return m_name->text().trimmed();
}
