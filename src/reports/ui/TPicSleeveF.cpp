/*
 * Opens the sleeve image picker: a PicturePicker set up for one folder of sleeve images, with its
 * multi-assign box hidden and an "Image Preview" caption added above the preview picture. pick
 * first checks that the folder has selectable files. For an empty folder it reports the problem
 * through the Prompter and opens nothing. Otherwise it runs the dialog modally and returns the
 * chosen file name only when the dialog was accepted with a non-empty choice.
 */
#include "reports/ui/TPicSleeveF.h"

#include "platform/Prompter.h"
#include "reports/SleeveImages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>

namespace {

PicturePickRequest requestFor(const QString &folder)
{
    PicturePickRequest r;
    r.folder = folder;
    r.kind = QStringLiteral("Sleeve Images");
    // The first selectable file starts out current. value(0) gives an empty name for an empty
    // list, but pick checks for that before building the request.
    r.currentFile = SleeveImages::selectableFiles(folder).value(0);
    r.previewSize = QSize(260, 260);
    r.caption = QStringLiteral("Select A Sleeve Image");
    return r;
}

QString sleeveNote(const QString &folder)
{
    return QStringLiteral("All sleeve images must be in the Sleeve Images\nfolder under the program's folder:\n%1")
        .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

} // namespace

TPicSleeveF::TPicSleeveF(const QString &folder, QWidget *parent)
    : PicturePicker(requestFor(folder), QStringLiteral("Select A Sleeve Image"),
                    QStringLiteral("Sleeve Images"), sleeveNote(folder), QStringLiteral("CbMultiSleeve"), true,
                    parent)
{
    setObjectName(QStringLiteral("PicSleeveF"));
    // One record at a time: there is nothing to assign to several.
    multiBox()->hide();
    // "Image Preview" above the picture.
    for (QBoxLayout *column : findChildren<QBoxLayout *>()) {
        const int at = column->indexOf(previewLabel());
        if (at < 0)
            continue;
        auto *caption = new QLabel(QStringLiteral("Image Preview"), this);
        caption->setObjectName(QStringLiteral("LbImagePreview"));
        caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
        column->insertWidget(at, caption);
        break;
    }
}

bool TPicSleeveF::checkFolder(const QString &folder)
{
    if (!SleeveImages::selectableFiles(folder).isEmpty())
        return true;
    Prompter::current().error(SleeveImages::emptyFolderMessage());
    return false;
}

std::optional<QString> TPicSleeveF::pick(const QString &folder, QWidget *parent)
{
    if (!checkFolder(folder))
        return std::nullopt;
    TPicSleeveF dialog(folder, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const PicturePickResult chosen = dialog.choice();
    // An accepted dialog can still carry no choice or an empty file name, and either case gives
    // nullopt.
    if (!chosen.accepted || chosen.file.isEmpty())
        return std::nullopt;
    return chosen.file;
}
