/*
 * Searches A-side titles as the user types and lets them go to a found record, add a new one or
 * cancel. Each textChanged runs refresh, which asks DuplicateCheck::find for the matches, keeps
 * them in m_matches and hands the same list to DuplicateMatchModel, which the tree view reads row
 * by row; fitColumns and updateButtons follow. goToRecord and addRecord set m_outcome before
 * accepting, while Cancel, Escape or closing leave the default Cancel. goToRecord also writes the
 * chosen RLOC into the session's open-records fields.
 */
#include "reports/ui/TDupeCkF.h"

#include "app/Session.h"
#include "platform/Prompter.h"
#include "platform/ui/UpperCaseValidator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractTableModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Wrapping lets the long explanations and action descriptions fit the dialog's width.
QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// One action: its button and, beside it, what it does.
void addActionRow(QGridLayout *grid, int row, QPushButton *button, const QString &explanation, QWidget *parent)
{
    grid->addWidget(button, row, 0);
    grid->addWidget(note(explanation, parent), row, 1);
}

} // namespace

// The matches as rows of four columns, read straight from the list the
// search gave: a keystroke that finds thousands of titles builds no items.
class DuplicateMatchModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setMatches(const QList<DuplicateCheck::Match> &matches)
    {
        // A reset makes the view drop its rows and its current index and read the new list;
        // refresh calls updateButtons itself afterwards.
        beginResetModel();
        m_matches = matches;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat table: only the invisible root has children, so any valid parent reports no rows
        // or columns.
        return parent.isValid() ? 0 : int(m_matches.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only display text is offered, and rows past the end of the list give an empty variant.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_matches.size())
            return QVariant();
        return text(index.row(), index.column());
    }
    // Column 3 and any higher column fall to the default branch and give mfgId. No row check here:
    // callers must pass a row below rowCount.
    QString text(int row, int column) const
    {
        const DuplicateCheck::Match &m = m_matches.at(row);
        switch (column) {
        case 0: return m.title;
        case 1: return m.artist;
        case 2: return m.label;
        default: return m.mfgId;
        }
    }

private:
    QList<DuplicateCheck::Match> m_matches;
};

TDupeCkF::TDupeCkF(const QSqlDatabase &db, bool upperCase, QWidget *parent)
    : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("TDupeCkF"));
    setWindowTitle(QStringLiteral("Duplicate Record Check"));
    resize(560, 480);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note(QStringLiteral("Duplicate checking is done on the A-Side Title only and is case sensitive."), this));
    layout->addWidget(
        note(QStringLiteral("All A-Side song titles starting with the entered text will be displayed in the list below."), this));
    layout->addWidget(
        note(QStringLiteral("After the search is complete choose an action from the options below."), this));

    auto *searchGroup = new QGroupBox(QStringLiteral("Enter start of the A-Side Title for duplicate check"), this);
    auto *searchRow = new QHBoxLayout(searchGroup);
    searchRow->addWidget(new QLabel(QStringLiteral("Search for"), searchGroup));
    m_search = new QLineEdit(searchGroup);
    m_search->setObjectName(QStringLiteral("EdSearch"));
    // The validator forces capitals as the user types, matching the Records window's title box.
    if (upperCase)
        m_search->setValidator(new UpperCaseValidator(m_search));
    searchRow->addWidget(m_search, 1);
    m_startButton = new QPushButton(QStringLiteral("Start Search"), searchGroup);
    m_startButton->setObjectName(QStringLiteral("BtStartSearch"));
    // With autoDefault off on every button, Enter in the search box reaches only returnPressed and
    // does not also press a button that could go to a record or close the window.
    m_startButton->setAutoDefault(false);
    searchRow->addWidget(m_startButton);
    layout->addWidget(searchGroup);

    layout->addWidget(note(QStringLiteral("Possible Matches - Displays A-Side Title and Artist plus Label and MFG ID (if on file)"), this));
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("LbMatches"));
    // The model is parented to the list, so it is deleted with the view.
    m_model = new DuplicateMatchModel(m_list);
    m_list->setModel(m_model);
    // No header and no tree decoration: the view shows a flat list of columns.
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);

    auto *actions = new QGridLayout;
    actions->setColumnStretch(1, 1);
    m_goButton = new QPushButton(QStringLiteral("Go To Selected Record"), this);
    m_goButton->setObjectName(QStringLiteral("BtGoTo"));
    auto *addButton = new QPushButton(QStringLiteral("Add a New Record"), this);
    addButton->setObjectName(QStringLiteral("BtAdd"));
    auto *cancelButton = new QPushButton(QStringLiteral("Cancel Search"), this);
    cancelButton->setObjectName(QStringLiteral("BtCancel"));
    cancelButton->setToolTip(QStringLiteral("Continue with new record entry"));
    for (QPushButton *b : {m_goButton, addButton, cancelButton})
        b->setAutoDefault(false);
    addActionRow(actions, 0, m_goButton,
              QStringLiteral("Go to selected matching record - then either increase the quantity or select "
                             "Tools | Copy Record to create a new copy of the record."),
              this);
    addActionRow(actions, 1, addButton,
              QStringLiteral("Open the Record Info screen and create a new record with the search text entered "
                             "above in the A-Side Title."),
              this);
    addActionRow(actions, 2, cancelButton,
              QStringLiteral("Close this window, cancel entry and return to the Records screen."), this);
    layout->addLayout(actions);

    connect(m_search, &QLineEdit::textChanged, this, &TDupeCkF::refresh);
    connect(m_search, &QLineEdit::returnPressed, this, &TDupeCkF::startSearch);
    connect(m_startButton, &QPushButton::clicked, this, &TDupeCkF::startSearch);
    // The selection model is fetched once; setModel is called only once, so this connection lasts
    // across every model reset.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &TDupeCkF::updateButtons);
    // Activating a row, by double-click or Enter depending on the platform, goes to the record
    // just like the button does.
    connect(m_list, &QTreeView::activated, this, &TDupeCkF::goToRecord);
    connect(m_goButton, &QPushButton::clicked, this, &TDupeCkF::goToRecord);
    connect(addButton, &QPushButton::clicked, this, &TDupeCkF::addRecord);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    m_search->setFocus();
    // The search box starts empty, so Start Search and Go To both begin disabled.
    updateButtons();
}

QString TDupeCkF::searchText() const
{
    return m_search->text();
}

// The list for the text typed so far; an empty box empties it.
void TDupeCkF::refresh()
{
    QString error;
    // Any error from find is shown only after the list has been replaced with whatever find
    // returned.
    m_matches = DuplicateCheck::find(m_db, m_search->text(), &error);
    m_model->setMatches(m_matches);
    fitColumns();
    updateButtons();
    if (!error.isEmpty())
        Prompter::current().error(error);
}

// "Start Search" and Enter: search again and go on in the list.
void TDupeCkF::startSearch()
{
    // Text of spaces only counts as empty; focus goes back to the box for another try.
    if (m_search->text().trimmed().isEmpty()) {
        Prompter::current().error(QStringLiteral("No text entered."));
        m_search->setFocus();
        return;
    }
    // The database is queried again even though typing already did so; focus then moves to the
    // list so the arrow keys and Enter work on the matches.
    refresh();
    m_list->setFocus();
}

void TDupeCkF::goToRecord()
{
    // With no current row the index is -1, and rows are checked against m_matches, the list the
    // model was given.
    const int row = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
    if (row < 0 || row >= m_matches.size())
        return;
    m_outcome = Outcome::GoToRecord;
    m_chosenRloc = m_matches[row].rloc;
    m_chosenTitle = m_matches[row].title;
    // The session fields are set before accept, so they are in place when the dialog's exec
    // returns.
    session().openRecordsRloc = m_chosenRloc;
    session().openRecordsAfter = true;
    accept();
}

void TDupeCkF::addRecord()
{
    // Leaves the chosen RLOC at 0; the caller takes the title from searchText.
    m_outcome = Outcome::AddRecord;
    accept();
}

void TDupeCkF::updateButtons()
{
    m_startButton->setEnabled(!m_search->text().trimmed().isEmpty());
    // Go To needs a current row; a model reset clears it, so the button turns off after each
    // refresh until a row is picked.
    m_goButton->setEnabled(m_list->currentIndex().isValid());
}

QString TDupeCkF::matchText(int row, int column) const
{
    return m_model->text(row, column);
}

// Columns as wide as their longest text among the first rows (measuring
// every row of a long list would slow each keystroke), with a gap between.
void TDupeCkF::fitColumns()
{
    const QFontMetrics metrics(m_list->font());
    const int gap = metrics.horizontalAdvance(QStringLiteral("MMM"));
    // With 5000 matches only the first 200 rows are measured, 600 measurements over the three
    // columns. The fourth column is left to the header's stretch of its last section.
    const int rows = qMin(int(m_matches.size()), 200);
    for (int c = 0; c < 3; ++c) {
        int width = 0;
        for (int r = 0; r < rows; ++r)
            width = qMax(width, metrics.horizontalAdvance(m_model->text(r, c)));
        // Each width is capped at 320 pixels: a 400-pixel title plus the "MMM" gap still gives
        // 320.
        m_list->setColumnWidth(c, qMin(width + gap, 320));
    }
}
