/*
 * Shows the records whose A and B sides have different artists in a read-only grid, with option
 * controls on the left and a record navigator and count under the grid. CrossArtists::fetch builds
 * m_rows from the database using options(). The model only points at m_rows, and the delegate
 * draws its cells. refresh refetches the list, while applyView only resets the model and row
 * heights over the same list. Closing in any way saves the options to the settings file, and Go to
 * Record hands the chosen RLOC to the session.
 */
#include "reports/ui/TBSideCrossF.h"

#include "app/Session.h"
#include "lists/ui/ReportPreviewF.h"
#include "platform/Prompter.h"
#include "platform/ui/ReadOnlyGrid.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These widths serve both the grid columns and the delegate's size hints: one wide column in the
// two-rows view, or two half-width columns otherwise.
constexpr int kWideColumn = 716;
constexpr int kSideColumn = 358;
// Horizontal padding between a cell's edge and its text, on each side.
constexpr int kTextMargin = 4;
// Pen colour of the B side preview line when the row is not selected.
const QColor kPreviewColour(0x1f, 0x3f, 0x8f);

} // namespace

// The rows: "A Side" and "B Side" side by side, or the A side with the B
// side as a preview line under it (one column).
class CrossArtistModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The model keeps a pointer to the caller's list, not a copy. The list must outlive the model,
    // and setRows must be called again after the list is replaced so the view sees the new row
    // count.
    void setRows(const QList<CrossArtists::Row> *rows, bool twoRows)
    {
        beginResetModel();
        m_rows = rows;
        m_twoRows = twoRows;
        endResetModel();
    }
    bool twoRows() const { return m_twoRows; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() || !m_rows ? 0 : int(m_rows->size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // The two-rows view has a single column, with the B side drawn under the A side by the
        // delegate; otherwise the A and B sides get a column each.
        return parent.isValid() ? 0 : (m_twoRows ? 1 : 2);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // A null list or a row past its end gives an empty value instead of reading the list.
        if (!m_rows || index.row() >= m_rows->size())
            return QVariant();
        const CrossArtists::Row &r = m_rows->at(index.row());
        if (role == Qt::DisplayRole)
            return index.column() == 0 ? r.aSide : r.bSide;
        // UserRole yields the B side whatever the column, so the delegate can draw it as the
        // preview line in the one-column view.
        if (role == Qt::UserRole)
            return r.bSide;
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return section == 0 ? QStringLiteral("A Side") : QStringLiteral("B Side");
        return QVariant();
    }

private:
    const QList<CrossArtists::Row> *m_rows = nullptr;
    bool m_twoRows = true;
};

// Draws the cells: wrapped or one line, and in the two-rows view the B side
// as a blue preview line under the A side (up to 2 lines, 1 without auto
// height).
class CrossArtistDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool autoHeight = true;
    bool twoRows = true;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The text is taken out before the style draws the cell, so the style paints only the
        // background, selection and focus. The text is then drawn here, wrapped or elided.
        const QString main = opt.text;
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const bool selected = opt.state.testFlag(QStyle::State_Selected);
        const QRect area = opt.rect.adjusted(kTextMargin, 1, -kTextMargin, -1);
        const QFontMetrics fm(opt.font);
        painter->save();
        painter->setPen(selected ? opt.palette.highlightedText().color() : opt.palette.text().color());
        // Without auto height the main text is held to one elided line; with it, the text wraps
        // with no line limit.
        const int mainHeight = textHeight(fm, main, area.width(), autoHeight ? 0 : 1);
        drawText(painter, fm, QRect(area.left(), area.top(), area.width(), mainHeight), main, !autoHeight);
        if (twoRows) {
            const QString preview = index.data(Qt::UserRole).toString();
            painter->setPen(selected ? opt.palette.highlightedText().color() : kPreviewColour);
            // The preview starts 12 pixels in, directly under the main text, and gets the cell
            // height left below it.
            const QRect below(area.left() + 12, area.top() + mainHeight, area.width() - 12,
                              area.bottom() - area.top() - mainHeight);
            drawText(painter, fm, below, preview, !autoHeight);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QFontMetrics fm(opt.font);
        // The width comes from the fixed column constants, not the current column width: 716 - 2*4
        // = 708 pixels in the two-rows view, and 358 - 8 = 350 otherwise.
        const int width = (twoRows ? kWideColumn : kSideColumn) - 2 * kTextMargin;
        int height = textHeight(fm, opt.text, width, autoHeight ? 0 : 1);
        if (twoRows)
            height += textHeight(fm, index.data(Qt::UserRole).toString(), width - 12, autoHeight ? 2 : 1);
        // The extra 4 pixels cover the 1-pixel top and bottom insets that paint uses, with 2
        // pixels to spare.
        return {width, height + 4};
    }

private:
    // The height of the text wrapped in the width, at most maxLines lines (0: no limit).
    static int textHeight(const QFontMetrics &fm, const QString &text, int width, int maxLines)
    {
        // The line count is the wrapped bounding height divided by the line spacing, never below
        // 1, so empty text still takes a line. Example: a line spacing of 16 and a wrapped height
        // of 48 give 3 lines, and with maxLines 1 the result is 16.
        const int lines = qMax(1, fm.boundingRect(QRect(0, 0, qMax(1, width), 100000), Qt::TextWordWrap, text).height()
                                      / qMax(1, fm.lineSpacing()));
        return fm.lineSpacing() * (maxLines > 0 ? qMin(lines, maxLines) : lines);
    }
    static void drawText(QPainter *painter, const QFontMetrics &fm, const QRect &rect, const QString &text, bool oneLine)
    {
        // One-line mode elides the text at the right to fit the width; otherwise the text wraps at
        // word boundaries.
        if (oneLine)
            painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop, fm.elidedText(text, Qt::ElideRight, rect.width()));
        else
            painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }
};

namespace {

// Adds one radio per text, with ids 0, 1, 2 in order and object names name0, name1 and so on.
// options() uses these ids directly as option values, and the group is owned by owner rather than
// by the box.
QButtonGroup *radios(QGroupBox *box, QVBoxLayout *layout, const QStringList &texts, const QString &name,
                     QObject *owner)
{
    auto *group = new QButtonGroup(owner);
    for (int i = 0; i < texts.size(); ++i) {
        auto *r = new QRadioButton(texts[i], box);
        r->setObjectName(name + QString::number(i));
        group->addButton(r, i);
        layout->addWidget(r);
    }
    return group;
}

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // With auto-default off, the button does not become the dialog's default when it has focus, so
    // Enter does not press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TBSideCrossF::TBSideCrossF(const QSqlDatabase &db, const QString &settingsFile, QWidget *parent)
    : QDialog(parent), m_db(db), m_settingsFile(settingsFile)
{
    setObjectName(QStringLiteral("BSideCrossF"));
    setWindowTitle(CrossArtists::title());
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(770, 500);
    resize(1000, 620);
    // The default viewer is a modal preview that blocks until it is closed; tests may replace
    // showReport.
    showReport = [this](const BandReport &report, const QString &title) {
        ReportPreviewF preview(report, title, this);
        preview.exec();
    };

    // The options.
    auto *formatBox = new QGroupBox(QStringLiteral("Artist Name Format"), this);
    formatBox->setObjectName(QStringLiteral("RgArtistFormat"));
    auto *formatLayout = new QVBoxLayout(formatBox);
    m_format = radios(formatBox, formatLayout, {QStringLiteral("File Name"), QStringLiteral("Title Strip Name")},
                      QStringLiteral("RbFormat"), this);

    auto *viewBox = new QGroupBox(QStringLiteral("Grid View Options"), this);
    auto *viewLayout = new QVBoxLayout(viewBox);
    m_sort = radios(viewBox, viewLayout,
                    {QStringLiteral("Sort on A Side Artist"), QStringLiteral("Sort on B Side Artist")},
                    QStringLiteral("RbSort"), this);
    m_autoHeight = new QCheckBox(QStringLiteral("Auto Height Rows"), viewBox);
    m_autoHeight->setObjectName(QStringLiteral("CbAutoHeight"));
    m_twoRows = new QCheckBox(QStringLiteral("Two Rows per Record"), viewBox);
    m_twoRows->setObjectName(QStringLiteral("CbPreview"));
    viewLayout->addWidget(m_autoHeight);
    viewLayout->addWidget(m_twoRows);

    auto *dataBox = new QGroupBox(QStringLiteral("Data Options"), this);
    auto *dataLayout = new QVBoxLayout(dataBox);
    dataLayout->addWidget(new QLabel(QStringLiteral("Artist and Title Separator"), dataBox));
    m_separator = new QComboBox(dataBox);
    m_separator->setObjectName(QStringLiteral("CbSeparator"));
    m_separator->addItems({QStringLiteral("Hyohen (-)"), QStringLiteral("Slash (/)"), QStringLiteral("Colon (:)")});
    dataLayout->addWidget(m_separator);

    auto *printBox = new QGroupBox(QStringLiteral("Print Options"), this);
    auto *printLayout = new QVBoxLayout(printBox);
    m_layout = radios(printBox, printLayout, {QStringLiteral("Single Row per Record"), QStringLiteral("Two Columns")},
                      QStringLiteral("RbPrintLayout"), this);
    printLayout->addWidget(new QLabel(QStringLiteral("Paper Size"), printBox));
    m_paper = radios(printBox, printLayout, {QStringLiteral("Letter (8.5 x 11)"), QStringLiteral("A4 (8.3 x 11.7)")},
                     QStringLiteral("RbPaper"), this);
    QPushButton *printButton = button(QStringLiteral("Print"), "BtPrint", printBox);
    printLayout->addWidget(printButton);

    QPushButton *goTo = button(QStringLiteral("Go to Record"), "BtGoToRecord", this);
    QPushButton *close = button(QStringLiteral("Close"), "BtClose", this);

    auto *left = new QVBoxLayout;
    for (QGroupBox *box : {formatBox, viewBox, dataBox, printBox})
        left->addWidget(box);
    left->addStretch(1);
    left->addWidget(goTo);
    left->addWidget(close);

    // The grid, its navigator and count.
    m_model = new CrossArtistModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("GrdCross"));
    m_grid->setModel(m_model);
    setUpReadOnlyGrid(m_grid, ReadOnlyGridLook{true, false});
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The delegate is parented to the grid, and applyView casts itemDelegate() back to this type.
    m_grid->setItemDelegate(new CrossArtistDelegate(m_grid));
    m_grid->setWordWrap(true);
    auto *navigator = new QHBoxLayout;
    navigator->setSpacing(2);
    const struct {
        const char *name;
        const char *text;
        const char *hint;
        int move;
    } moves[] = {{"BtFirst", "|<", "First record", 0}, {"BtPrior", "<", "Prior record", 1},
                 {"BtNext", ">", "Next record", 2},    {"BtLast", ">|", "Last record", 3}};
    for (const auto &m : moves) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(m.name));
        b->setText(QLatin1String(m.text));
        b->setToolTip(QLatin1String(m.hint));
        const int move = m.move;
        connect(b, &QToolButton::clicked, this, [this, move] {
            const int rows = m_model->rowCount();
            if (rows == 0)
                return;
            // With no current cell, the moves count from row 0.
            const int at = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
            // Prior and next are clamped to the ends. Example: with 10 rows and row 9 current,
            // Next stays on 9 and Prior goes to 8.
            const int targets[] = {0, qMax(0, at - 1), qMin(rows - 1, at + 1), rows - 1};
            setCurrentRow(targets[move]);
        });
        navigator->addWidget(b);
    }
    navigator->addStretch(1);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("LbCount"));
    navigator->addWidget(m_count);
    auto *right = new QVBoxLayout;
    right->addWidget(m_grid, 1);
    right->addLayout(navigator);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // The settings, then the list once.
    const CrossArtists::Options o = CrossArtists::Options::load(m_settingsFile);
    m_format->button(o.nameFormat)->setChecked(true);
    m_sort->button(o.sortSide)->setChecked(true);
    m_autoHeight->setChecked(o.autoHeight);
    m_twoRows->setChecked(o.twoRows);
    m_separator->setCurrentIndex(o.separator);
    m_layout->button(o.printLayout)->setChecked(true);
    m_paper->button(o.paper)->setChecked(true);
    // Cleared on opening, so only a Go to Record made in this dialog sets it to true again.
    session().openRecordsAfter = false;
    refresh();

    // Name format, sort and separator change what fetch returns, so they refetch. The two view
    // checkboxes only lay out the rows already held again.
    connect(m_format, &QButtonGroup::idClicked, this, [this] { refresh(); });
    connect(m_sort, &QButtonGroup::idClicked, this, [this] { refresh(); });
    connect(m_separator, &QComboBox::activated, this, [this] { refresh(); });
    connect(m_autoHeight, &QCheckBox::toggled, this, [this] { applyView(); });
    connect(m_twoRows, &QCheckBox::toggled, this, [this] { applyView(); });
    connect(printButton, &QPushButton::clicked, this, &TBSideCrossF::print);
    connect(goTo, &QPushButton::clicked, this, &TBSideCrossF::goToRecord);
    // Double-clicking a row acts as Go to Record for the current row.
    connect(m_grid, &QTableView::doubleClicked, this, &TBSideCrossF::goToRecord);
    // Close rejects the dialog, but done still saves the options.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

CrossArtists::Options TBSideCrossF::options() const
{
    CrossArtists::Options o;
    // checkedId is -1 when no button in a group is checked, and currentIndex is -1 for an empty
    // combo; qMax turns either into option 0.
    o.nameFormat = qMax(0, m_format->checkedId());
    o.sortSide = qMax(0, m_sort->checkedId());
    o.autoHeight = m_autoHeight->isChecked();
    o.twoRows = m_twoRows->isChecked();
    o.separator = qMax(0, m_separator->currentIndex());
    o.printLayout = qMax(0, m_layout->checkedId());
    o.paper = qMax(0, m_paper->checkedId());
    return o;
}

void TBSideCrossF::refresh()
{
    QString error;
    QList<CrossArtists::Row> rows = CrossArtists::fetch(m_db, options(), &error);
    // On a read error the message is shown, but the rows that fetch did return still replace the
    // list, and the count reports how many there are.
    if (!error.isEmpty())
        Prompter::current().error(QStringLiteral("The records could not be read.\n\n") + error);
    // applyView must follow the replacement, because the model holds a pointer to m_rows and needs
    // a reset to see the new size.
    m_rows = std::move(rows);
    applyView();
    m_count->setText(QStringLiteral("Records: ") + QString::number(m_rows.size()));
    // A freshly fetched list always starts on its first row, overriding the row that applyView
    // kept.
    if (!m_rows.isEmpty())
        setCurrentRow(0);
}

void TBSideCrossF::applyView()
{
    // The current row is read before the model reset, because the reset invalidates every index.
    const QModelIndex current = m_grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    auto *delegate = static_cast<CrossArtistDelegate *>(m_grid->itemDelegate());
    delegate->autoHeight = m_autoHeight->isChecked();
    delegate->twoRows = m_twoRows->isChecked();
    // Resetting the model also switches between one and two columns.
    m_model->setRows(&m_rows, delegate->twoRows);
    if (delegate->twoRows) {
        m_grid->setColumnWidth(0, kWideColumn);
    } else {
        m_grid->setColumnWidth(0, kSideColumn);
        m_grid->setColumnWidth(1, kSideColumn);
    }
    QHeaderView *rows = m_grid->verticalHeader();
    if (delegate->autoHeight) {
        m_grid->resizeRowsToContents();
    } else {
        // Fixed heights are one line plus 6 pixels, or two lines plus 6 in the two-rows view. With
        // a line spacing of 16 that gives 22 or 38 pixels.
        const int line = m_grid->fontMetrics().lineSpacing();
        rows->setDefaultSectionSize((delegate->twoRows ? 2 * line : line) + 6);
        for (int i = 0; i < m_model->rowCount(); ++i)
            m_grid->setRowHeight(i, rows->defaultSectionSize());
    }
    // The earlier row is kept, clamped to the last row when the list has become shorter.
    if (m_model->rowCount() > 0)
        setCurrentRow(qMin(row, m_model->rowCount() - 1));
}

void TBSideCrossF::setNameFormat(int format)
{
    // Out-of-range values are clamped to the two choices. Checking a button from code emits no
    // idClicked, so refresh is called here.
    m_format->button(qBound(0, format, 1))->setChecked(true);
    refresh();
}

void TBSideCrossF::setSortSide(int side)
{
    m_sort->button(qBound(0, side, 1))->setChecked(true);
    refresh();
}

void TBSideCrossF::setSeparator(int index)
{
    // The index is clamped to the three separators. setCurrentIndex does not emit activated, so
    // refresh is called here.
    m_separator->setCurrentIndex(qBound(0, index, 2));
    refresh();
}

void TBSideCrossF::setTwoRows(bool on)
{
    // applyView runs through the toggled connection, and only when the state actually changes.
    m_twoRows->setChecked(on);
}

void TBSideCrossF::setAutoHeight(bool on)
{
    m_autoHeight->setChecked(on);
}

void TBSideCrossF::setPrintLayout(int layout)
{
    // Print layout and paper only affect printing, so no refresh follows.
    m_layout->button(qBound(0, layout, 1))->setChecked(true);
}

void TBSideCrossF::setPaper(int paper)
{
    m_paper->button(qBound(0, paper, 1))->setChecked(true);
}

void TBSideCrossF::setCurrentRow(int row)
{
    // Rows outside the list, including every row when the list is empty, are ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The current index goes to column 0, and the row is then selected as a whole row.
    m_grid->setCurrentIndex(m_model->index(row, 0));
    m_grid->selectRow(row);
}

void TBSideCrossF::print()
{
    const CrossArtists::Options o = options();
    // Prints from the rows already held, not from a fresh fetch; when showReport is empty, nothing
    // happens.
    if (showReport)
        showReport(CrossArtists::report(m_rows, o.printLayout, o.paper), CrossArtists::title());
}

void TBSideCrossF::goToRecord()
{
    const QModelIndex current = m_grid->currentIndex();
    // Without a current row, or with one past the list, the dialog stays open and nothing is
    // chosen.
    if (!current.isValid() || current.row() >= m_rows.size())
        return;
    m_chosen = m_rows[current.row()].rloc;
    // The RLOC goes to both m_chosen and the session, and the session's go-to-record flags are set
    // before accept closes the dialog.
    session().openRecordsRloc = *m_chosen;
    session().openRecordsAfter = true;
    accept();
}

void TBSideCrossF::done(int result)
{
    // Close, Go to Record, Escape and the window's close button all go through done, so the
    // options are saved on every close.
    options().save(m_settingsFile);
    QDialog::done(result);
}
