/*
 * Asks for the name of a new print setting of the 45 or 78 type and checks it against the data
 * folder before closing. The OK button follows whether the name box holds text. accept passes the
 * trimmed name to newPrintSettingNameError and, when a message comes back, shows it and keeps the
 * dialog open. Each show started by the program begins with an empty, focused name box.
 */
#include "strips/ui/TNewPSetF.h"

#include "platform/Prompter.h"
#include "strips/PrintSettingFiles.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TNewPSetF::TNewPSetF(const QString &recordType, const QString &dataFolder, QWidget *parent)
    : QDialog(parent), m_recordType(recordType == QLatin1String("78") ? QStringLiteral("78") : QStringLiteral("45")),
      m_dataFolder(dataFolder)
{
    setObjectName(QStringLiteral("NewPSetF"));
    setWindowTitle(QStringLiteral("New ") + m_recordType + QStringLiteral(" Print Setting"));

    auto *heading = new QLabel(QStringLiteral("Save the Title Strip Print Settings"), this);
    heading->setObjectName(QStringLiteral("LbHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto *caption = new QLabel(QStringLiteral("New Setting Name"), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("EdNewName"));
    m_name->setMinimumWidth(260);
    m_name->setMaxLength(120);
    caption->setBuddy(m_name);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("BtOK"));
    m_ok->setEnabled(false);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    connect(m_ok, &QPushButton::clicked, this, &TNewPSetF::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only emptiness is tested here, so a name of spaces enables OK; accept then tests the trimmed
    // name.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &t) { m_ok->setEnabled(!t.isEmpty()); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(6);
    layout->addWidget(caption);
    layout->addWidget(m_name);
    layout->addSpacing(6);
    layout->addWidget(buttons);
}

QString TNewPSetF::name() const
{
    return m_name->text().trimmed();
}

void TNewPSetF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window, and
    // keep the typed name. show() or exec() from the code clears it.
    if (!event->spontaneous()) {
        m_name->clear();
        m_name->setFocus(Qt::OtherFocusReason);
    }
}

void TNewPSetF::keyPressEvent(QKeyEvent *event)
{
    // Enter in the name box moves on instead of pressing a button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == m_name) {
        // With an empty name OK is disabled and cannot take focus, so focus moves to the next
        // control instead.
        if (m_ok->isEnabled())
            m_ok->setFocus(Qt::TabFocusReason);
        else
            focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TNewPSetF::accept()
{
    // An empty result means the name is acceptable; any other result is the message shown to the
    // user.
    const QString why = newPrintSettingNameError(m_dataFolder, m_recordType, name());
    if (!why.isEmpty()) {
        Prompter::current().error(why);
        m_name->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::accept();
}
