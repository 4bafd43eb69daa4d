/*
 * Asks for the name of a new label setting in a dialog that also shows the name of the setting
 * being copied. OK stays disabled until the trimmed name is non-empty. name() returns that trimmed
 * text after exec().
 */
#include "labels/ui/TNewLabSetF.h"

#include "platform/ui/EnterMovesFocus.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNewLabSetF::TNewLabSetF(const QString &copiedSetting, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewLabSetF"));
    setWindowTitle(QStringLiteral("New Label Setting"));
    auto *copied = new QGroupBox(QStringLiteral("Label Setting Being Copied"), this);
    auto *copiedName = new QLabel(copiedSetting, copied);
    copiedName->setObjectName(QStringLiteral("LbCopied"));
    (new QVBoxLayout(copied))->addWidget(copiedName);
    auto *text = new QLabel(QStringLiteral("The new label setting will be a copy of the current setting.\n"
                                           "Enter the name for the new setting below and click OK.\n"
                                           "Other settings can be adjusted on the label preview screen\n"
                                           "when this setting is being used for label printing ."),
                            this);
    auto *nameBox = new QGroupBox(QStringLiteral("New Setting Name"), this);
    m_name = new QLineEdit(nameBox);
    m_name->setObjectName(QStringLiteral("EdNewName"));
    (new QVBoxLayout(nameBox))->addWidget(m_name);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("BtOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The test runs on each keystroke, and because name() trims, a name made only of spaces keeps
    // OK disabled.
    connect(m_name, &QLineEdit::textChanged, this, [this] { m_ok->setEnabled(!name().isEmpty()); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(copied);
    layout->addWidget(text);
    layout->addWidget(nameBox);
    layout->addWidget(buttons);
    (new EnterMovesFocus(this))->watch(m_name);
    // textChanged has not fired yet for the empty field, so OK is disabled here so that the dialog
    // starts in the same state the handler would give.
    m_ok->setEnabled(false);
    // Focus starts in the name field so typing can begin at once.
    m_name->setFocus();
}

QString TNewLabSetF::name() const
{
    return m_name->text().trimmed();
}
