/*
 * Builds the picture chooser that subclasses open through the protected constructor: a list of the
 * request's folder beside a preview, the file name, a check box and OK/Cancel. The caller supplies
 * the texts, the check box's object name and whether previews keep their aspect ratio. showFile
 * runs once for the request's current file and then on each change of the list's current text.
 * After the dialog closes, choice combines the dialog result, the current list entry and the check
 * box.
 */
#include "strips/ui/PicturePicker.h"

#include "app/DefaultPictures.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

PicturePicker::PicturePicker(const PicturePickRequest &request, const QString &defaultCaption,
                             const QString &heading, const QString &note, const QString &multiName, bool keepAspect,
                             QWidget *parent)
    : QDialog(parent), m_request(request), m_keepAspect(keepAspect)
{
    // An empty caption in the request falls back to the caller's default title.
    setWindowTitle(request.caption.isEmpty() ? defaultCaption : request.caption);

    m_heading = new QLabel(heading, this);
    m_heading->setObjectName(QStringLiteral("LbHeading"));
    m_heading->setStyleSheet(QStringLiteral("font-weight: bold;"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("FileList"));
    m_list->setMinimumWidth(190);
    m_list->addItems(DefaultPictures::picturesIn(request.folder));

    // An invalid size, such as a default-constructed QSize, gives the 300 x 100 preview.
    const QSize previewSize = request.previewSize.isValid() ? request.previewSize : QSize(300, 100);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("ImgPreview"));
    // The two extra pixels hold the one-pixel border on each side; showFile subtracts them again,
    // so a 300 x 50 request gives a 302 x 52 label that scales pictures into 300 x 50.
    m_preview->setFixedSize(previewSize + QSize(2, 2));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(QStringLiteral("background: white; border: 1px solid #b8b0a4;"));

    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("LbFileName"));

    m_multi = new QCheckBox(QStringLiteral("Assign this image to all selected records"), this);
    m_multi->setObjectName(multiName);
    m_multi->setChecked(false);
    m_multi->setEnabled(request.multiAllowed);

    auto *noteLabel = new QLabel(note, this);
    noteLabel->setObjectName(QStringLiteral("LbNote"));
    noteLabel->setStyleSheet(QStringLiteral("color: #4a443e;"));
    noteLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtOK"));
    ok->setToolTip(QStringLiteral("Assign above graphic to record(s)"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *left = new QVBoxLayout;
    left->addWidget(m_heading);
    left->addWidget(m_list, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(m_preview, 0, Qt::AlignLeft);
    right->addWidget(m_name);
    right->addSpacing(6);
    right->addWidget(m_multi);
    right->addSpacing(6);
    right->addWidget(noteLabel);
    right->addStretch(1);
    right->addWidget(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(16);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // MatchFixedString compares the whole text case-insensitively, so "red 1.bmp" selects a "Red
    // 1.BMP" entry.
    const QList<QListWidgetItem *> current = m_list->findItems(request.currentFile, Qt::MatchFixedString);
    if (!current.isEmpty())
        m_list->setCurrentItem(current.first());
    // Called before the signal is connected, so selecting the item above does not load the picture
    // twice; a file that exists but is not listed is still shown.
    showFile(request.currentFile);
    connect(m_list, &QListWidget::currentTextChanged, this, &PicturePicker::showFile);
    // For example, a 102-pixel preview gives 332; small previews keep 300.
    setMinimumHeight(std::max(300, m_preview->height() + 230));
}

void PicturePicker::showFile(const QString &fileName)
{
    // Clearing first means a missing or unreadable file never leaves the previous picture behind.
    m_preview->clear();
    const QString path = QDir(m_request.folder).filePath(fileName);
    if (fileName.isEmpty() || !QFileInfo(path).isFile()) {
        m_name->setText(missingText());
        return;
    }
    m_name->setText(fileName);
    QImageReader reader(path);
    // Applies orientation stored in the image, so rotated photos preview upright.
    reader.setAutoTransform(true);
    const QImage img = reader.read();
    if (img.isNull()) {
        m_preview->setText(QStringLiteral("This picture cannot be read."));
        return;
    }
    // With aspect kept, a 600 x 100 picture becomes 300 x 50 in a 300 x 100 box; without it, it is
    // stretched to the full box.
    const QSize box = m_preview->size() - QSize(2, 2);
    m_preview->setPixmap(QPixmap::fromImage(
        img.scaled(box, m_keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

PicturePickResult PicturePicker::choice() const
{
    PicturePickResult r;
    // Only meaningful once exec has returned.
    r.accepted = QDialog::result() == QDialog::Accepted;
    const QListWidgetItem *item = m_list->currentItem();
    // With no current entry, for example in an empty folder, the starting file is reported
    // unchanged.
    r.file = item ? item->text() : m_request.currentFile;
    // A checked but disabled box never assigns to the selection.
    r.assignToSelected = m_multi->isEnabled() && m_multi->isChecked();
    return r;
}
