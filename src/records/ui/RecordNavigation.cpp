/*
 * Builds two strips for the Records window: a navigator row of Prior, Next, Save and Cancel
 * buttons, and a locate panel that searches the grid model for a song title prefix in the SONGA or
 * SONGB column. The locate panel reads and moves the grid's focused row only through the two
 * callbacks given to its constructor. The model row of its last match is kept in m_row, so that
 * "Next" resumes below the further of the focused row and that match. Locate and Next share one
 * text check, which shows an error prompt when the text is empty.
 */
#include "records/ui/RecordNavigation.h"

#include "platform/GridModel.h"
#include "platform/Prompter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

RecordNavigator::RecordNavigator(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NvRecords"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    // Each button is left out of Enter handling (not auto-default) and never takes keyboard focus,
    // so clicking one leaves focus in the record editor where it was.
    auto button = [row](const char *name, const char *text) {
        auto *b = new QPushButton(QLatin1String(text));
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        return b;
    };
    m_prior = button("BtPrior", "Prior");
    m_next = button("BtNext", "Next");
    m_save = button("BtNavigatorPost", "Save");
    m_cancel = button("BtNavigatorCancel", "Cancel");
    // The trailing stretch keeps the four buttons packed at the left edge.
    row->addStretch(1);
}

// Only Prior and Next are set here; Save and Cancel are enabled by whoever holds saveButton() and
// cancelButton().
void RecordNavigator::setMoves(bool prior, bool next)
{
    m_prior->setEnabled(prior);
    m_next->setEnabled(next);
}

RecordLocatePanel::RecordLocatePanel(GridModel &model, std::function<qint64()> currentKey,
                                     std::function<bool(qint64)> setCurrentKey, QWidget *parent)
    : QWidget(parent), m_model(model), m_currentKey(std::move(currentKey)), m_setCurrentKey(std::move(setCurrentKey))
{
    setObjectName(QStringLiteral("PnLocate"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->addWidget(new QLabel(QStringLiteral("Locate titles starting with")));
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("EdLocate"));
    m_text->setToolTip(QStringLiteral("Search starts from current record in the grid"));
    // Enter in the text runs a fresh locate from the top, not a continuation.
    connect(m_text, &QLineEdit::returnPressed, this, &RecordLocatePanel::locate);
    row->addWidget(m_text, 1);
    auto *clear = new QToolButton;
    clear->setObjectName(QStringLiteral("BtLocateClear"));
    clear->setText(QStringLiteral("X"));
    // Clearing empties only the text; m_row keeps the last match.
    connect(clear, &QToolButton::clicked, m_text, &QLineEdit::clear);
    row->addWidget(clear);
    auto *which = new QGroupBox(QStringLiteral(" Song Title for Locate "));
    which->setObjectName(QStringLiteral("RgLocateSide"));
    which->setFocusPolicy(Qt::NoFocus);
    auto *wl = new QHBoxLayout(which);
    wl->setContentsMargins(4, 0, 4, 0);
    m_sideA = new QRadioButton(QStringLiteral("A Side"));
    m_sideB = new QRadioButton(QStringLiteral("B Side"));
    // A side is checked from the start, so songColumn() looks in SONGA until B is chosen.
    m_sideA->setChecked(true);
    m_sideA->setFocusPolicy(Qt::NoFocus);
    m_sideB->setFocusPolicy(Qt::NoFocus);
    wl->addWidget(m_sideA);
    wl->addWidget(m_sideB);
    row->addWidget(which);
    auto *go = new QPushButton(QStringLiteral("Locate"));
    go->setObjectName(QStringLiteral("BtLocate"));
    go->setAutoDefault(false);
    connect(go, &QPushButton::clicked, this, &RecordLocatePanel::locate);
    row->addWidget(go);
    auto *next = new QPushButton(QStringLiteral("Next"));
    next->setObjectName(QStringLiteral("BtLocateNext"));
    next->setAutoDefault(false);
    connect(next, &QPushButton::clicked, this, &RecordLocatePanel::locateNext);
    row->addWidget(next);
    auto *mark = new QLabel(QStringLiteral("<a href=\"#\">Mark\\Unmark For Title Strip Printing</a>"));
    mark->setObjectName(QStringLiteral("LbLocateMark"));
    // The mark signal goes out first, and then a non-empty locate text re-runs locate(), which
    // moves focus to the first match again. With empty text nothing more happens, and no error
    // prompt appears because hasText() is not called.
    connect(mark, &QLabel::linkActivated, this, [this] {
        Q_EMIT markClicked();
        if (!m_text->text().trimmed().isEmpty())
            locate();
    });
    row->addWidget(mark);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The panel does not hide itself: the menu action only emits hideRequested for the owner to
    // act on.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu;
        menu.addAction(QStringLiteral("Hide the Locate Panel"), this, &RecordLocatePanel::hideRequested);
        menu.exec(mapToGlobal(p));
    });
}

int RecordLocatePanel::songColumn() const
{
    return m_model.columnIndex(m_sideB->isChecked() ? QStringLiteral("SONGB") : QStringLiteral("SONGA"));
}

bool RecordLocatePanel::hasText()
{
    // Whitespace-only text counts as empty, matching the trimmed text that both searches use.
    if (!m_text->text().trimmed().isEmpty())
        return true;
    Prompter::current().error(QStringLiteral("No locate text entered."));
    return false;
}

void RecordLocatePanel::locate()
{
    if (!hasText())
        return;
    // Focus first jumps to the first key, so when nothing matches the grid is left on its first
    // row.
    if (!m_model.keys().isEmpty())
        m_setCurrentKey(m_model.keys().first());
    // The search always starts at row 0, whatever row is focused.
    const int row = m_model.findPrefix(songColumn(), m_text->text().trimmed(), 0);
    if (row < 0) {
        // Forgetting the match makes the next "Next" start just below the focused row.
        m_row = -1;
        Prompter::current().information(QStringLiteral("No matching record found."));
        return;
    }
    m_row = row;
    m_setCurrentKey(m_model.keyAt(row));
}

void RecordLocatePanel::locateNext()
{
    if (!hasText())
        return;
    // Resumes below whichever is further down. For example, with the focused row 4 and the last
    // match 7, the search starts at 8; if the user then moved focus to row 10, it starts at 11;
    // with m_row -1 and focus on 4, it starts at 5.
    const int from = qMax(m_model.rowOfKey(m_currentKey()), m_row) + 1;
    const int row = m_model.findPrefix(songColumn(), m_text->text().trimmed(), from);
    if (row < 0) {
        m_row = -1;
        Prompter::current().information(QStringLiteral("No more matching records found."));
        return;
    }
    m_row = row;
    m_setCurrentKey(m_model.keyAt(row));
}
