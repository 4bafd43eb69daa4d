/*
 * Builds a dialog of five bulk artist-name tools. Each tool is a group box with a wrapped
 * explanation above its button, and the boxes stack in the order of the tools array. A click runs
 * that tool's function on the application's database connection. The dialog stays open, so several
 * tools can be run one after another. Help opens a help topic and Close accepts the dialog.
 */
#include "lists/ui/TArtistModsF.h"

#include "app/Database.h"
#include "app/Help.h"
#include "lists/ArtistNameTools.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

TArtistModsF::TArtistModsF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ArtistModsF"));
    setWindowTitle(QStringLiteral("Artist Names Modifications"));

    // Each entry pairs the button's object name, given as a Latin-1 C string, with its caption,
    // explanation text and the function the button runs.
    struct Tool {
        const char *name;
        QString title;
        QString explanation;
        // The function receives the connection. Its bool result is not used by the click handler
        // below.
        std::function<bool(const QSqlDatabase &)> run;
    };
    // Array order is the top-to-bottom order of the boxes in the dialog.
    const Tool tools[] = {
        {"BtRemoveEndThe", QStringLiteral("Remove \", THE\" From the End of the Artist File Name"),
         QStringLiteral("File names such as WHO, THE become WHO. The removed \", THE\" is remembered so that it can be "
                        "restored. The records take the new file names."),
         ArtistNameTools::RemoveEndThe},
        {"BtRestoreEndThe", QStringLiteral("Restore \", THE\" To the End of the Artist File Name"),
         QStringLiteral("Puts back the \", THE\" removed from the end of the file names, and updates the records."),
         ArtistNameTools::RestoreEndThe},
        {"BtRemoveStartThe", QStringLiteral("Remove \"THE \" From the Start of the Artist Title Strip Name"),
         QStringLiteral("Title strip names such as THE WHO become WHO, in the artist list and in the records. The "
                        "removed \"THE \" is remembered so that it can be restored."),
         ArtistNameTools::RemoveStartThe},
        {"BtRestoreStartThe", QStringLiteral("Restore \"THE\" To the Start of the Artist Title Strip Name"),
         QStringLiteral("Puts back the \"THE \" removed from the start of the title strip names, exactly as it was "
                        "written, and updates the records."),
         ArtistNameTools::RestoreStartThe},
        {"BtFileToTitle", QStringLiteral("Change the Artist File Name to the Title Strip Name"),
         QStringLiteral("Every artist file name becomes the title strip name, in the artist list and in the records. "
                        "This can not be undone."),
         ArtistNameTools::FileNamesToTitleStripNames},
    };

    auto *layout = new QVBoxLayout(this);
    for (const Tool &tool : tools) {
        auto *box = new QGroupBox(this);
        auto *boxLayout = new QVBoxLayout(box);
        auto *text = new QLabel(tool.explanation, box);
        text->setWordWrap(true);
        auto *button = new QPushButton(tool.title, box);
        button->setObjectName(QString::fromLatin1(tool.name));
        boxLayout->addWidget(text);
        boxLayout->addWidget(button);
        layout->addWidget(box);
        // The std::function is copied out before capture because tools is a local array that no
        // longer exists once the constructor returns. Each lambda holds its own copy.
        const auto run = tool.run;
        // The connection is fetched when the button is clicked, not when the dialog is built.
        connect(button, &QPushButton::clicked, this, [run] { run(Database::connection()); });
    }
    auto *help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("BtHelp"));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("BtClose"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(help, &QPushButton::clicked, this, [] { Help::openTopic(QStringLiteral("1070")); });
    // Close calls accept, so exec returns Accepted whichever tools were run.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(520);
}
