/*
 * Lists the picture files of a folder, checks that the three default pictures named in the
 * preferences still exist, and loads the pictures compiled into the program's resources. check
 * edits the caller's DefaultPictureNames in place; for each missing file it shows an error through
 * Prompter and asks the supplied chooser for a replacement. It returns whether any name changed,
 * so the caller can tell when the preferences need storing again.
 */
#include "app/DefaultPictures.h"

#include "app/ProgramFolders.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

QStringList DefaultPictures::picturesIn(const QString &folder)
{
    const QStringList filters{QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                              QStringLiteral("*.gif"), QStringLiteral("*.png")};
    QDir dir(folder);
    dir.setNameFilters(filters);
    dir.setFilter(QDir::Files | QDir::Readable);
    // Only readable plain files that match one of the extensions are listed.
    QStringList names = dir.entryList();
    // Sorted without regard to case, so "b.png" comes after "A.png" and before "C.png".
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

bool DefaultPictures::check(DefaultPictureNames &names, const ProgramFolders &folders,
                            const MissingPictureChooser &chooser)
{
    struct Item {
        QString *name;
        QString folder;
        const char *message;
        const char *caption;
        QSize preview;
    };
    const Item items[] = {
        {&names.strip45, folders.strips45,
         "The default 45 title strip background image\ncan not be found. Select one now.",
         "Default 45 Title Strip Image", QSize(300, 100)},
        {&names.strip78, folders.strips78,
         "The default 78 title strip background image\ncan not be found. Select one now.",
         "Default 78 Title Strip Image", QSize(300, 50)},
        {&names.star, folders.stars, "The default title strip star image\ncan not be found. Select one now.",
         "Default Star Image", QSize(73, 72)},
    };
    bool changed = false;
    for (const Item &item : items) {
        // A picture counts as present only when its name is non-empty and names a file in its
        // folder; an empty preference is always treated as missing.
        if (!item.name->isEmpty() && QFileInfo(QDir(item.folder).filePath(*item.name)).isFile())
            continue;
        // Without a chooser the error message is not shown either.
        if (!chooser)
            continue;
        Prompter::current().error(QString::fromUtf8(item.message));
        // Each picture gets its own preview size, for example 300 by 100 for the 45 strip. An
        // empty answer or the same name leaves the entry as it was.
        const QString chosen = chooser({item.folder, QString::fromUtf8(item.caption), item.preview, *item.name});
        if (!chosen.isEmpty() && chosen != *item.name) {
            *item.name = chosen;
            changed = true;
        }
    }
    return changed;
}

namespace {
// The ":/" prefix loads from the Qt resource system; a path that cannot be loaded gives a null
// image.
QImage loadBuiltIn(const char *path)
{
    return QImage(QString::fromLatin1(path));
}
} // namespace

QImage DefaultPictures::builtIn45Strip()
{
    return loadBuiltIn(":/builtin/strip45.png");
}

QImage DefaultPictures::builtIn78Strip()
{
    return loadBuiltIn(":/builtin/strip78.png");
}

QImage DefaultPictures::builtInStar()
{
    return loadBuiltIn(":/builtin/star.png");
}
