/*
 * Edits the detail-line descriptions in a dialog with one line edit per caption from
 * detailDescriptionCaptions(), each prefilled from the list passed in. Apply saves the edited
 * texts to detailDescriptionsFile() and closes accepted only when the save succeeds. Reset asks
 * first, resets that file and shows the defaults before closing accepted. The caller can read the
 * result back from the file or through descriptions().
 */
#include "labels/ui/TDetDescF.h"

#include "labels/DetailLines.h"
#include "platform/Prompter.h"
#include "platform/ui/EnterMovesFocus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDetDescF::TDetDescF(const QStringList &descriptions, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DetDescF"));
    setWindowTitle(QStringLiteral("Detail Line Descriptions"));
    auto *grid = new QGridLayout;
    auto *field = new QLabel(QStringLiteral("Detail Line Field"), this);
    auto *text = new QLabel(QStringLiteral("Description Text"), this);
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
    text->setFont(bold);
    grid->addWidget(field, 0, 0);
    grid->addWidget(text, 0, 1);
    auto *enter = new EnterMovesFocus(this);
    // Row 0 holds the two bold headings, so caption i goes on row i + 1. A descriptions list
    // shorter than the captions leaves the extra edits empty, because value(i) returns an empty
    // string out of range.
    for (int i = 0; i < detailDescriptionCaptions().size(); ++i) {
        grid->addWidget(new QLabel(detailDescriptionCaptions().at(i), this), i + 1, 0);
        auto *edit = new QLineEdit(descriptions.value(i), this);
        edit->setObjectName(QStringLiteral("EdDescription%1").arg(i + 1));
        enter->watch(edit);
        grid->addWidget(edit, i + 1, 1);
        m_edits << edit;
    }
    auto *apply = new QPushButton(QStringLiteral("Apply Changes"), this);
    apply->setObjectName(QStringLiteral("BtApply"));
    auto *reset = new QPushButton(QStringLiteral("Reset Descriptions to Defaults"), this);
    reset->setObjectName(QStringLiteral("BtReset"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    connect(apply, &QPushButton::clicked, this, &TDetDescF::applyChanges);
    connect(reset, &QPushButton::clicked, this, &TDetDescF::resetToDefaults);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

QStringList TDetDescF::descriptions() const
{
    QStringList texts;
    // Texts come back in caption order, one per edit, as typed and untrimmed.
    for (const QLineEdit *e : m_edits)
        texts << e->text();
    return texts;
}

void TDetDescF::applyChanges()
{
    QString error;
    // On a failed save the error is shown and the dialog stays open with the edits as typed.
    if (!saveDetailDescriptions(detailDescriptionsFile(), descriptions(), &error)) {
        Prompter::current().error(error);
        return;
    }
    accept();
}

void TDetDescF::resetToDefaults()
{
    if (!Prompter::current().okCancel(QStringLiteral("This will reset all the descriptions to the\n"
                                                     "default settings and close this window.\n\nContinue?")))
        return;
    QString error;
    if (!resetDetailDescriptions(detailDescriptionsFile(), &error)) {
        Prompter::current().error(error);
        return;
    }
    // The edits show the defaults only after the file was reset, so a failed reset leaves what the
    // user typed.
    for (int i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(defaultDetailDescriptions().value(i));
    accept();
}
