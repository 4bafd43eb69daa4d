#include "reports/ui/TDupeCkF.h"

#include "app/Session.h"
#include "platform/Prompter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// Turns what is typed into capitals, for a title box that forces them.
class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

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
    if (upperCase)
        m_search->setValidator(new UpperCaseValidator(m_search));
    searchRow->addWidget(m_search, 1);
    m_startButton = new QPushButton(QStringLiteral("Start Search"), searchGroup);
    m_startButton->setObjectName(QStringLiteral("BtStartSearch"));
    m_startButton->setAutoDefault(false);
    searchRow->addWidget(m_startButton);
    layout->addWidget(searchGroup);

    layout->addWidget(note(QStringLiteral("Possible Matches - Displays A-Side Title and Artist plus Label and MFG ID (if on file)"), this));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("LbMatches"));
    m_list->setColumnCount(4);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    // Room between the columns, which have no headers to part them.
    m_list->setStyleSheet(QStringLiteral("QTreeView::item { padding-right: 14px; }"));
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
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
    connect(m_list, &QTreeWidget::currentItemChanged, this, &TDupeCkF::updateButtons);
    connect(m_list, &QTreeWidget::itemActivated, this, &TDupeCkF::goToRecord);
    connect(m_goButton, &QPushButton::clicked, this, &TDupeCkF::goToRecord);
    connect(addButton, &QPushButton::clicked, this, &TDupeCkF::addRecord);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    m_search->setFocus();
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
    m_matches = DuplicateCheck::find(m_db, m_search->text(), &error);
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_matches.size());
    for (const DuplicateCheck::Match &m : m_matches)
        items << new QTreeWidgetItem(QStringList{m.title, m.artist, m.label, m.mfgId});
    m_list->addTopLevelItems(items);
    updateButtons();
    if (!error.isEmpty())
        Prompter::current().error(error);
}

// "Start Search" and Enter: search again and go on in the list.
void TDupeCkF::startSearch()
{
    if (m_search->text().trimmed().isEmpty()) {
        Prompter::current().error(QStringLiteral("No text entered."));
        m_search->setFocus();
        return;
    }
    refresh();
    m_list->setFocus();
}

void TDupeCkF::goToRecord()
{
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (row < 0 || row >= m_matches.size())
        return;
    m_outcome = Outcome::GoToRecord;
    m_chosenRloc = m_matches[row].rloc;
    m_chosenTitle = m_matches[row].title;
    session().openRecordsRloc = m_chosenRloc;
    session().openRecordsAfter = true;
    accept();
}

void TDupeCkF::addRecord()
{
    m_outcome = Outcome::AddRecord;
    accept();
}

void TDupeCkF::updateButtons()
{
    m_startButton->setEnabled(!m_search->text().trimmed().isEmpty());
    m_goButton->setEnabled(m_list->currentItem() != nullptr);
}
