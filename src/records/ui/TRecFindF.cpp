/*
 * A modal search dialog over records: the user types text, picks one field among radio buttons
 * built from RecordFind::fields(), and startSearch() asks RecordFind for matches. The matches fill
 * a three-column table and a count heading. "Go to Record" or a double-click copies the current
 * row's result into m_chosen and accepts, while Close rejects and leaves chosen() empty. Enter in
 * the text field is caught by the event filter, so it starts a search and is never passed on to
 * the dialog.
 */
#include "records/ui/TRecFindF.h"

#include "platform/ui/ReadOnlyGrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

TRecFindF::TRecFindF(QSqlDatabase db, QWidget *parent) : QDialog(parent), m_find(std::move(db))
{
    setObjectName(QStringLiteral("RecFindF"));
    setWindowTitle(QStringLiteral("Find"));
    resize(720, 520);

    auto *note1 = new QLabel(
        QStringLiteral("The Find function will locate all records that contain the entered text in the selected field"),
        this);
    note1->setObjectName(QStringLiteral("LbNote1"));
    note1->setWordWrap(true);
    auto *note2 = new QLabel(QStringLiteral("The results will be sorted on the Selected Field"), this);
    note2->setObjectName(QStringLiteral("LbNote2"));

    auto *textLabel = new QLabel(QStringLiteral("Text to Find"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("EdFindText"));
    // Filtering the line edit's keys lets Enter run a search, as handled in eventFilter.
    m_text->installEventFilter(this);
    textLabel->setBuddy(m_text);

    auto *fieldBox = new QGroupBox(QStringLiteral("Selected Field"), this);
    fieldBox->setObjectName(QStringLiteral("RgSelectedField"));
    auto *fieldLayout = new QHBoxLayout(fieldBox);
    m_fields = new QButtonGroup(this);
    // Button ids equal field indexes, so checkedId() maps straight to a field. No button starts
    // checked, so fieldIndex() is -1 until the user or setFieldIndex picks one.
    for (int i = 0; i < RecordFind::fields().size(); ++i) {
        auto *radio = new QRadioButton(RecordFind::fields().at(i).caption, fieldBox);
        radio->setObjectName(QStringLiteral("RbField%1").arg(i));
        m_fields->addButton(radio, i);
        fieldLayout->addWidget(radio);
    }

    auto *start = new QPushButton(QStringLiteral("Start Search"), this);
    start->setObjectName(QStringLiteral("BtStartSearch"));
    // As with the other buttons, auto-default is off so Enter in the text field never presses
    // Start Search.
    start->setAutoDefault(false);

    m_heading = new QLabel(QStringLiteral("Search Results"), this);
    m_heading->setObjectName(QStringLiteral("LbSearchResults"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("GrdResults"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Display Artist"), QStringLiteral("A Side Song"), QStringLiteral("B Side Song")});
    setUpReadOnlyGrid(m_grid, {.alternatingRows = true, .compactRows = false});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    m_goTo = new QPushButton(QStringLiteral("Go to Record"), this);
    m_goTo->setObjectName(QStringLiteral("BtGoToRecord"));
    m_goTo->setEnabled(false);
    m_goTo->setAutoDefault(false);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("BtClose"));
    close->setAutoDefault(false);

    auto *input = new QHBoxLayout;
    input->addWidget(textLabel);
    input->addWidget(m_text, 1);
    input->addWidget(start);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_goTo);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note1);
    layout->addWidget(note2);
    layout->addLayout(input);
    layout->addWidget(fieldBox);
    layout->addWidget(m_heading);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(start, &QPushButton::clicked, this, &TRecFindF::startSearch);
    connect(m_goTo, &QPushButton::clicked, this, &TRecFindF::goToRecord);
    // The row and column arguments are dropped; goToRecord reads the grid's current row instead.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TRecFindF::goToRecord);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

int TRecFindF::fieldIndex() const
{
    return m_fields->checkedId();
}

void TRecFindF::setFieldIndex(int index)
{
    // An index with no matching button is ignored and the previous choice stays checked.
    if (QAbstractButton *b = m_fields->button(index))
        b->setChecked(true);
}

void TRecFindF::setFindText(const QString &text)
{
    m_text->setText(text);
}

bool TRecFindF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is swallowed even with no field chosen, in which case nothing happens at all.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (fieldIndex() >= 0)
                startSearch();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TRecFindF::startSearch()
{
    // When RecordFind::checkInput rejects the field and text, the grid and heading keep the
    // previous results.
    if (!RecordFind::checkInput(fieldIndex(), m_text->text()))
        return;
    // The text goes to the search untrimmed, exactly as typed.
    m_results = m_find.search(fieldIndex(), m_text->text());
    // Resizing the rows first drops the stale extra rows before each cell gets a new item.
    m_grid->setRowCount(int(m_results.size()));
    for (int r = 0; r < m_results.size(); ++r) {
        const RecordFind::Found &f = m_results[r];
        const QString cells[3] = {f.displayArtist, f.songA, f.songB};
        for (int c = 0; c < 3; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_heading->setText(RecordFind::resultHeading(int(m_results.size())));
    m_goTo->setEnabled(!m_results.isEmpty());
    // Selecting the first cell gives goToRecord a current row straight away.
    if (!m_results.isEmpty()) {
        m_grid->setCurrentCell(0, 0);
        m_grid->setFocus();
    }
}

void TRecFindF::goToRecord()
{
    const int row = m_grid->currentRow();
    // Nothing happens when there is no current row or the row lies outside m_results.
    if (row < 0 || row >= m_results.size())
        return;
    // The result is copied before accept(), so chosen() is set once exec() returns Accepted.
    m_chosen = m_results[row];
    accept();
}
