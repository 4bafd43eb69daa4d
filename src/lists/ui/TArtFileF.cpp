/*
 * Builds a modal dialog that asks for an artist's file name. It shows a bold heading naming the
 * artist, a line edit of up to 60 characters, a link that copies that name back into the edit, and
 * an OK button. setUp fills the heading, link, validator and proposed text, and revert reads the
 * name back out of that heading, so setUp must run before the dialog is shown. ask wraps
 * construction, setUp, exec and the trimmed result into one call, which yields nullopt unless OK
 * closed the dialog.
 */
#include "lists/ui/TArtFileF.h"

#include "platform/ui/LinkLabel.h"
#include "lists/ArtistNames.h"
#include "platform/ui/UpperCaseValidator.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TArtFileF::TArtFileF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ArtFileF"));
    setWindowTitle(QStringLiteral("Artist File Name"));

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("LbArtName"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);

    auto *caption = new QLabel(QStringLiteral("File Name"), this);
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("EdArtFile"));
    m_file->setMaxLength(60);
    m_file->setMinimumWidth(320);

    m_revert = new LinkLabel(QStringLiteral("Revert to Title Strip Name"), this);
    m_revert->setObjectName(QStringLiteral("LbRevert"));
    m_revert->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));

    auto *box = new QDialogButtonBox(this);
    m_ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("BtOK"));
    m_ok->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_revert);
    buttons->addWidget(box, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(caption);
    layout->addWidget(m_file);
    layout->addLayout(buttons);

    // OK is enabled only while the trimmed text is non-empty. The lambda runs on every textChanged
    // and once at the end of the constructor, so a blank box starts with OK disabled.
    auto update = [this] { m_ok->setEnabled(!m_file->text().trimmed().isEmpty()); };
    connect(m_file, &QLineEdit::textChanged, this, update);
    connect(m_revert, &LinkLabel::clicked, this, &TArtFileF::revert);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    update();
}

void TArtFileF::setUp(const QString &name, const QString &proposed, bool upperCase, bool nameInLink)
{
    m_heading->setText(QStringLiteral("File Name for ") + name);
    m_revert->setText(nameInLink ? QStringLiteral("Revert to ") + name : QStringLiteral("Revert to Title Strip Name"));
    // Passing nullptr removes a validator left by an earlier setUp. The new UpperCaseValidator is
    // parented to the edit.
    m_file->setValidator(upperCase ? new UpperCaseValidator(m_file) : nullptr);
    // The proposed text is upper-cased here too, so the box starts in capitals when upperCase is
    // set.
    m_file->setText(upperCase ? proposed.toUpper() : proposed);
}

QString TArtFileF::fileName() const
{
    // Trimming here matches the OK check, so blanks around the name never reach the caller.
    return m_file->text().trimmed();
}

// Character 14 is where the name starts, after "File Name for ". A heading "File Name for THE WHO"
// therefore puts "THE WHO" in the box. Before setUp the heading is empty, and the box is cleared.
void TArtFileF::revert()
{
    // The heading reads "File Name for " + the title strip name.
    m_file->setText(m_heading->text().mid(14).trimmed());
}

std::optional<QString> TArtFileF::ask(const ArtistFileRequest &request, bool upperCase, QWidget *parent)
{
    // The dialog lives on the stack; exec blocks until it is closed.
    TArtFileF dialog(parent);
    // The request's newASide flag decides whether the link names the artist.
    dialog.setUp(request.name, request.proposed, upperCase, request.newASide);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.fileName();
}
