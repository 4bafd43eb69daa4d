/*
 * Shows a modal list of sleeve image names held by a SleeveOrder, previews the selected one
 * through the picture cache, and moves entries with Move Up and Move Down. The constructor builds
 * the widgets and calls fill(0). fill rebuilds the list from the order's entry texts with signals
 * blocked, then calls showSelected once to set the buttons and the preview. Each move asks the
 * order to move the current row and refills with the row the order returns. reorder runs the
 * dialog and gives the names only when OK was pressed.
 */
#include "reports/ui/TImgOrderF.h"

#include "reports/SleevePictures.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// Side in pixels of the square the preview picture is scaled into. The preview label is 4 pixels
// larger each way to leave room for its 1-pixel border, and the list is 40 pixels shorter.
constexpr int kPreviewSide = 200;
}

TImgOrderF::TImgOrderF(SleevePictureCache &cache, const QString &folder, const QStringList &names, QWidget *parent)
    : QDialog(parent), m_cache(cache), m_folder(folder), m_order(names)
{
    setObjectName(QStringLiteral("ImgOrderF"));
    setWindowTitle(QStringLiteral("Reorder Sleeve Images"));

    auto *listCaption = new QLabel(QStringLiteral("Record Sleeve Image List"));
    listCaption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("LbxImages"));
    m_list->setMinimumWidth(260);
    auto *previewCaption = new QLabel(QStringLiteral("Selected Image"));
    previewCaption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_preview = new QLabel;
    m_preview->setObjectName(QStringLiteral("ImgSelected"));
    m_preview->setFixedSize(kPreviewSide + 4, kPreviewSide + 4);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid #8c8478; }"));
    m_up = new QPushButton(QStringLiteral("Move Up"));
    m_up->setObjectName(QStringLiteral("BtMoveUp"));
    m_down = new QPushButton(QStringLiteral("Move Down"));
    m_down->setObjectName(QStringLiteral("BtMoveDown"));
    auto *buttons = new QDialogButtonBox;
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtOK"));
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    // No button becomes the default when it takes focus, so Enter does not press whichever button
    // last had focus.
    for (QPushButton *b : {m_up, m_down, ok, cancel})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(16);
    grid->addWidget(listCaption, 0, 0);
    grid->addWidget(m_list, 1, 0);
    auto *moves = new QHBoxLayout;
    moves->addWidget(m_up);
    moves->addWidget(m_down);
    moves->addStretch(1);
    grid->addLayout(moves, 2, 0);
    grid->addWidget(previewCaption, 0, 1);
    grid->addWidget(m_preview, 1, 1, 2, 1, Qt::AlignTop);
    grid->addWidget(buttons, 3, 0, 1, 2);
    // Set after the layout is filled: the list is a fixed 160 pixels (kPreviewSide - 40), shorter
    // than the preview beside it.
    m_list->setFixedHeight(kPreviewSide - 40);

    // This handles user clicks in the list. fill blocks the signal while it rebuilds and calls
    // showSelected itself.
    connect(m_list, &QListWidget::currentRowChanged, this, &TImgOrderF::showSelected);
    connect(m_up, &QPushButton::clicked, this, [this] { move(true); });
    connect(m_down, &QPushButton::clicked, this, [this] { move(false); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    fill(0);
}

std::optional<QStringList> TImgOrderF::reorder(SleevePictureCache &cache, const QString &folder,
                                               const QStringList &names, QWidget *parent)
{
    TImgOrderF dialog(cache, folder, names, parent);
    // Cancel or closing the window gives nullopt, so the caller keeps its old order.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.names();
}

void TImgOrderF::fill(int selected)
{
    {
        // Blocks currentRowChanged while the list is cleared and refilled, so showSelected does
        // not run for each passing row (such as -1 right after clear). The block ends at the
        // closing brace, before showSelected runs once.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (int i = 0; i < m_order.names().size(); ++i)
            m_list->addItem(m_order.entryText(i));
        m_list->setCurrentRow(selected);
    }
    showSelected();
}

void TImgOrderF::showSelected()
{
    // Row is -1 when nothing is selected. names().value(-1) then gives an empty name, and
    // canMoveUp and canMoveDown decide the buttons for that row.
    const int row = m_list->currentRow();
    m_up->setEnabled(m_order.canMoveUp(row));
    m_down->setEnabled(m_order.canMoveDown(row));
    m_preview->setPixmap(QPixmap::fromImage(
        m_cache.picture(m_folder, m_order.names().value(row), QSize(kPreviewSide, kPreviewSide))));
}

void TImgOrderF::move(bool up)
{
    const int row = m_list->currentRow();
    // The row returned by moveUp or moveDown becomes the selection, so the list texts are rebuilt
    // from the new order and that row is shown in the preview.
    fill(up ? m_order.moveUp(row) : m_order.moveDown(row));
}
