/*
 * Shows a modal picker for a missing picture. The constructor fills the list from
 * DefaultPictures::picturesIn for the request's folder and previews the first entry. When the
 * folder is empty it disables the list and offers the add button instead. choose runs the dialog
 * and returns selectedFile, which falls back to the request's currentName when nothing is
 * selected. Adding a picture copies it into the folder, reloads the list and selects it, and
 * reject turns Escape into OK.
 */
#include "app/ui/MissingGraphicF.h"

#include "app/FileHelpers.h"
#include "platform/Prompter.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TMissingGraphicF::TMissingGraphicF(const MissingPictureRequest &request, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_request(request)
{
    setObjectName(QStringLiteral("MissingGraphicF"));
    setWindowTitle(request.caption);

    auto *selectHeading = new QLabel(QStringLiteral("Select an Image"), this);
    auto *previewHeading = new QLabel(QStringLiteral("Image Preview"), this);
    for (QLabel *h : {selectHeading, previewHeading})
        h->setStyleSheet(QStringLiteral("font-weight: bold;"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("FileList"));
    m_list->setMinimumWidth(200);
    m_list->addItems(DefaultPictures::picturesIn(request.folder));

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("ImgPreview"));
    // An invalid previewSize, such as a default-constructed QSize, gives a 300 x 100 preview. The
    // size is fixed so that showPreview can scale each picture to it.
    m_preview->setFixedSize(request.previewSize.isValid() ? request.previewSize : QSize(300, 100));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setWordWrap(true);
    m_preview->setStyleSheet(QStringLiteral("background: white; border: 1px solid #b8b0a4;"));

    auto *note = new QLabel(this);
    note->setObjectName(QStringLiteral("LbNote"));
    note->setText(QStringLiteral("All image files must be in the folders shown below\n"
                                 "under the Stylano installation location.\n"
                                 "45 Background Images - 45 Strips\n"
                                 "78 Background Images - 78 Strips\n"
                                 "\n"
                                 "Example: %1")
                      .arg(QDir::toNativeSeparators(QDir(request.folder).absolutePath())));
    note->setStyleSheet(QStringLiteral("color: #4a443e;"));

    m_add = new QPushButton(QStringLiteral("Add Picture..."), this);
    m_add->setObjectName(QStringLiteral("BtAdd"));
    m_add->setToolTip(QStringLiteral("Copy a picture file into this folder"));
    connect(m_add, &QPushButton::clicked, this, &TMissingGraphicF::addPictureToFolder);

    auto *box = new QDialogButtonBox(this);
    auto *ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *left = new QVBoxLayout;
    left->addWidget(selectHeading);
    left->addWidget(m_list, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(previewHeading);
    right->addWidget(m_preview, 0, Qt::AlignLeft);
    right->addSpacing(8);
    right->addWidget(note);
    right->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(box, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(16);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // With pictures, row 0 is selected and the add button hidden. With none, the list is disabled
    // and the message stays until addPictureFrom refills the list.
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
        m_add->hide();
    } else {
        m_list->setEnabled(false);
        m_preview->setText(QStringLiteral("There are no pictures in this folder.\n"
                                          "Add one, or click OK to go on with the built-in picture."));
    }
    // Connected after setCurrentRow(0), so that selection fires nothing, and showPreview is called
    // once by hand to draw row 0.
    connect(m_list, &QListWidget::currentRowChanged, this, &TMissingGraphicF::showPreview);
    showPreview();
    // Keeps the window 190 pixels taller than the preview and never under 260, so the default
    // 100-high preview gives 290.
    setMinimumHeight(qMax(260, m_preview->height() + 190));
}

QString TMissingGraphicF::selectedFile() const
{
    // Without a current item, as when the folder is empty, the name the request came with is
    // returned unchanged.
    if (const QListWidgetItem *item = m_list->currentItem())
        return item->text();
    return m_request.currentName;
}

QString TMissingGraphicF::choose(const MissingPictureRequest &request, QWidget *parent)
{
    TMissingGraphicF dialog(request, parent);
    dialog.exec();
    return dialog.selectedFile();
}

bool TMissingGraphicF::addPictureFrom(const QString &path)
{
    const QFileInfo source(path);
    // QImageReader reports an empty format when it cannot recognise the file's contents, so a file
    // that is not a picture is refused before anything is copied.
    if (!source.isFile() || QImageReader(path).format().isEmpty())
        return false;
    const QString name = source.fileName();
    const QString target = QDir(m_request.folder).filePath(name);
    // The copy runs only when the target is absent. A file already there under the same name is
    // kept as it is and only selected.
    if (!QFileInfo::exists(target) && !CopyDataFile(path, target))
        return false;
    // The whole list is reloaded so the new file appears where picturesIn places it. The result is
    // true only if the reloaded list holds the name.
    m_list->clear();
    m_list->addItems(DefaultPictures::picturesIn(m_request.folder));
    m_list->setEnabled(true);
    const QList<QListWidgetItem *> found = m_list->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.first());
    showPreview();
    return !found.isEmpty();
}

void TMissingGraphicF::addPictureToFolder()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Add Picture"), QDir::homePath(),
                                                      QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.gif *.png)"));
    // A cancelled file dialog returns an empty path and does nothing. Any other path that
    // addPictureFrom refuses is reported as an error.
    if (!path.isEmpty() && !addPictureFrom(path))
        Prompter::current().error(QStringLiteral("The picture \"%1\" could not be added.").arg(path));
}

void TMissingGraphicF::reject()
{
    // Escape ends the dialog as accepted, so exec never reports a cancel and choose always reads a
    // selection.
    accept();
}

void TMissingGraphicF::showPreview()
{
    const QListWidgetItem *item = m_list->currentItem();
    // No current item means the list is empty, and the preview keeps the message the constructor
    // set.
    if (!item)
        return;
    const QString path = QDir(m_request.folder).filePath(item->text());
    QImageReader reader(path);
    // Applies the orientation stored in the image file, such as EXIF rotation in JPEGs, before the
    // picture is scaled.
    reader.setAutoTransform(true);
    const QImage img = reader.read();
    if (img.isNull()) {
        m_preview->setPixmap(QPixmap());
        // Tells a file that exists but cannot be decoded apart from a name whose file is not
        // there.
        m_preview->setText(QFileInfo::exists(path) ? QStringLiteral("This picture cannot be read.")
                                                   : QStringLiteral("No image found - Select a new image"));
        return;
    }
    m_preview->setText(QString());
    m_preview->setPixmap(QPixmap::fromImage(
        img.scaled(m_preview->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
