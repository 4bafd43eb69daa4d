/*
 * Builds the paste dialog and turns clipboard text into seven editable fields. pasteCopiedText
 * reads the text through the replaceable clipboardText, keeps it in a hidden text box, hands it to
 * DiscogsPaste::parse with the user's capitalisation preference, and then either reports the
 * failure through Prompter or fills the fields. The OK button is enabled by a paste and disabled
 * by clearPastedFields. release() reads the fields back as the user left them.
 */
#include "io/ui/TDiscogsF.h"

#include "app/Settings.h"
#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The order here matches the names, captions and values arrays below and the index used by
// release(); reordering it moves text into the wrong fields.
enum Result { Artist, SideA, SideB, Label, CatNum, Year, Style };

} // namespace

TDiscogsF::TDiscogsF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiscogsF"));
    setWindowTitle(QStringLiteral("Paste From Discogs"));
    // Reads the system clipboard by default; anything else assigned here replaces that source for
    // pasteCopiedText.
    clipboardText = [] { return QGuiApplication::clipboard()->text(); };

    auto *heading = new QLabel(QStringLiteral("Paste Copied Information"), this);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    heading->setFont(font);

    auto *paste = new QPushButton(QStringLiteral("Paste Copied Information from the Discogs Website"), this);
    paste->setObjectName(QStringLiteral("BtPaste"));
    paste->setAutoDefault(false);
    connect(paste, &QPushButton::clicked, this, &TDiscogsF::pasteCopiedText);

    m_copied = new QPlainTextEdit(this);
    m_copied->setObjectName(QStringLiteral("MmPaste"));
    // The hidden box keeps the last pasted text, and showEvent uses it to decide whether the
    // fields are cleared.
    m_copied->hide();

    auto *box = new QGroupBox(QStringLiteral("Discogs Pasted Information"), this);
    auto *grid = new QGridLayout(box);
    const char *names[] = {"DArtist", "DSideA", "DSideB", "DLabel", "DCatNum", "DYear", "DStyle"};
    const char *captions[] = {"Artist", "Side A", "Side B", "Label", "Catalog #", "Year", "Style"};
    for (int i = 0; i < 7; ++i) {
        auto *edit = new QLineEdit(box);
        edit->setObjectName(QLatin1String(names[i]));
        m_results[size_t(i)] = edit;
        auto *caption = new QLabel(QLatin1String(captions[i]), box);
        caption->setBuddy(edit);
        grid->addWidget(caption, i, 0);
        grid->addWidget(edit, i, 1);
        // Rows Label (3) through Style (6) get a Clear link tagged i - Label, so tags run 0 to 3;
        // for example, the Year row (i = 5) gets tag 2 and the name LbClear2.
        if (i >= Label) {
            auto *clear = new LinkLabel(QStringLiteral("Clear"), box);
            clear->setObjectName(QStringLiteral("LbClear%1").arg(i - Label));
            clear->setTag(i - Label);
            clear->setToolTip(QStringLiteral("Clear the label information"));
            clear->setStyleSheet(QStringLiteral("QLabel { color: #1a4fb5; text-decoration: underline; }"));
            connect(clear, &LinkLabel::clicked, this, &TDiscogsF::clearLabelClicked);
            grid->addWidget(clear, i, 2);
        }
    }
    grid->setColumnStretch(1, 1);
    m_results[Artist]->setMinimumWidth(360);

    auto *note = new QLabel(QStringLiteral("Modify any of the imported text above.  Click the Add button below when "
                                           "you are ready to add the text to the new record."),
                            this);
    note->setWordWrap(true);

    m_ok = new QPushButton(QStringLiteral("Add Information to New Record"), this);
    m_ok->setObjectName(QStringLiteral("BtOK"));
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(paste, 0, Qt::AlignLeft);
    layout->addWidget(box);
    layout->addWidget(note);
    layout->addWidget(m_copied);
    layout->addLayout(buttons);
    // The dialog starts with empty fields and OK disabled until something is pasted.
    clearPastedFields();
}

void TDiscogsF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A reopened dialog keeps its results once text has been pasted; only with an empty paste box
    // are the fields wiped again.
    if (m_copied->toPlainText().isEmpty())
        clearPastedFields();
}

void TDiscogsF::clearPastedFields()
{
    for (QLineEdit *e : m_results)
        e->clear();
    m_ok->setEnabled(false);
}

void TDiscogsF::clearLabelClicked()
{
    // The tag is bounded to 0 to 3, so the index stays within Label..Style; tag 2 gives 3 + 2 = 5,
    // the Year field.
    if (auto *link = qobject_cast<LinkLabel *>(sender()))
        m_results[size_t(Label + qBound(0, link->tag(), 3))]->clear();
}

void TDiscogsF::pasteCopiedText()
{
    // OK is switched on at the start of every paste, before the outcome is known.
    m_ok->setEnabled(true);
    for (QLineEdit *e : m_results)
        e->clear();
    // With no clipboard function set, an empty string is parsed.
    m_copied->setPlainText(clipboardText ? clipboardText() : QString());

    const DiscogsPaste::Result r = DiscogsPaste::parse(m_copied->toPlainText(), settings().prefs.discogsCaps);
    const QString message = DiscogsPaste::message(r.outcome);
    // On NoText or NotConverted only the error is shown, and the fields stay empty because they
    // were cleared above.
    switch (r.outcome) {
    case DiscogsPaste::Outcome::NoText:
    case DiscogsPaste::Outcome::NotConverted:
        Prompter::current().error(message);
        return;
    default: break;
    }
    const DiscogsPaste::Release &p = r.release;
    const QString values[] = {p.artist, p.sideA, p.sideB, p.label, p.catNo, p.year, p.style};
    for (int i = 0; i < 7; ++i) {
        m_results[size_t(i)]->setText(values[i]);
        m_results[size_t(i)]->setCursorPosition(0);
    }
    // When the B side is missing, a warning is shown and Side B takes focus so the user can type
    // it in; when it was taken from the track list, only a notice is shown.
    if (r.outcome == DiscogsPaste::Outcome::MissingBSide) {
        Prompter::current().warning(message);
        m_results[SideB]->setFocus();
    } else if (r.outcome == DiscogsPaste::Outcome::BSideFromTracks) {
        Prompter::current().information(message);
    }
}

DiscogsPaste::Release TDiscogsF::release() const
{
    // Each field is trimmed, so spaces the user left at either end are dropped from the returned
    // release.
    auto text = [this](int i) { return m_results[size_t(i)]->text().trimmed(); };
    return {text(Artist), text(SideA), text(SideB), text(Label), text(CatNum), text(Year), text(Style)};
}
