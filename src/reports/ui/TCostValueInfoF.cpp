/*
 * Builds a read-only dialog of count, cost and value for the grid's rows and, when the grid is
 * filtered, for every record in the data file, each with and without copies. The constructor asks
 * CostValue for the totals once, reports any error through the Prompter, then has buildPanel make
 * one group box per panel. buildPanel keeps every caption and figure label in m_labels.
 * figureText, rowCaption and allRecordsShown read those labels and the second panel's visibility
 * back, so they answer only after construction.
 */
#include "reports/ui/TCostValueInfoF.h"

#include "platform/Prompter.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TCostValueInfoF::TCostValueInfoF(const QSqlDatabase &db, Grid grid, QWidget *parent)
    : QDialog(parent), m_grid(std::move(grid))
{
    setObjectName(QStringLiteral("CostValueInfoF"));
    setWindowTitle(QStringLiteral("Cost and Value Info"));
    // Without a formatter from the caller, amounts use the C locale with two decimals, so 1234.5
    // shows as "1234.50" with no currency symbol or digit grouping.
    if (!m_grid.formatCurrency)
        m_grid.formatCurrency = [](double d) { return QLocale::c().toString(d, 'f', 2); };

    // Both queries write into this one string, and a single message is shown afterwards when it is
    // not empty.
    QString error;
    const CostValue::Totals gridTotals =
        CostValue::gridTotals(db, m_grid.rows, m_grid.footer, m_grid.quantitySum, &error);
    // When the grid is not filtered, allTotals stays default-constructed; its panel is still
    // built, only hidden, so its labels exist for figureText.
    CostValue::Totals allTotals;
    if (m_grid.filtered)
        allTotals = CostValue::allRecordTotals(db, &error);
    if (!error.isEmpty())
        Prompter::current().error(error);

    // An unfiltered grid holds every record, so the first panel is captioned as all records rather
    // than as the current grid.
    const QStringList gridCaptions = m_grid.filtered
        ? QStringList{QStringLiteral("Current Grid - Filtered"), QStringLiteral("Current Grid Including Copies - Filtered")}
        : QStringList{QStringLiteral("All Records"), QStringLiteral("All Records Including Copies")};
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildPanel(0, QStringLiteral("Records in the Grid"), gridCaptions, gridTotals));
    m_allPanel = buildPanel(1, QStringLiteral("All Records in the Data File"),
                            {QStringLiteral("All Records"), QStringLiteral("All Records Including Copies")},
                            allTotals);
    // allRecordsShown uses isHidden because isVisible would stay false until the dialog itself is
    // on screen.
    m_allPanel->setVisible(m_grid.filtered);
    layout->addWidget(m_allPanel);
    layout->addStretch(1);

    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("BtClose"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(700);
}

// Lays out three rows by four columns: row 0 holds the headings over columns 1 to 3, and rows 1
// and 2 hold the figures without and with copies, with captions in column 0. Each label goes into
// m_labels[panel][row][column], and slot 3 holds the row caption that rowCaption reads.
QWidget *TCostValueInfoF::buildPanel(int panel, const QString &title, const QStringList &captions,
                                     const CostValue::Totals &totals)
{
    auto *box = new QGroupBox(title);
    box->setObjectName(panel == 0 ? QStringLiteral("PnGrid") : QStringLiteral("PnAllRecords"));
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(12);
    const QStringList heads = {QStringLiteral("Count"), QStringLiteral("Cost"), QStringLiteral("Value")};
    for (int c = 0; c < heads.size(); ++c) {
        auto *head = new QLabel(heads.at(c));
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        head->setAlignment(Qt::AlignRight);
        grid->addWidget(head, 0, c + 1);
    }
    const QString countHints[] = {QStringLiteral("Record count not including copies"),
                                  QStringLiteral("Record count including copies")};
    for (int r = 0; r < 2; ++r) {
        const CostValue::Figures &f = r == 0 ? totals.records : totals.withCopies;
        auto *caption = new QLabel(captions.at(r));
        // Every caption is at least as wide as the longest caption the dialog can show, plus 12,
        // so both panels line up whether or not the grid is filtered.
        caption->setMinimumWidth(caption->fontMetrics().horizontalAdvance(
                                     QStringLiteral("Current Grid Including Copies - Filtered"))
                                 + 12);
        grid->addWidget(caption, r + 1, 0);
        m_labels[panel][r][3] = caption;
        // The count is rounded to the nearest whole number, so a count of 41.9999 prints as 42.
        const QString texts[] = {QString::number(std::llround(f.count)), m_grid.formatCurrency(f.cost),
                                 m_grid.formatCurrency(f.value)};
        for (int c = 0; c < 3; ++c) {
            auto *value = new QLabel(texts[c]);
            // Names such as "Lb1_0_2" give panel, row and column: all records, without copies,
            // value.
            value->setObjectName(QStringLiteral("Lb%1_%2_%3").arg(panel).arg(r).arg(c));
            value->setFrameShape(QFrame::StyledPanel);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setMinimumWidth(110);
            // Only counts get a tooltip; the grid panel's first row gets its own text, and every
            // other count uses the hint for its row.
            if (c == 0)
                value->setToolTip(panel == 0 && r == 0 ? QStringLiteral("Number of records in the grid")
                                                       : countHints[r]);
            grid->addWidget(value, r + 1, c + 1);
            m_labels[panel][r][c] = value;
        }
    }
    grid->setColumnStretch(0, 1);
    return box;
}

QString TCostValueInfoF::figureText(int panel, int row, int column) const
{
    const QLabel *l = m_labels[panel][row][column];
    return l ? l->text() : QString();
}

QString TCostValueInfoF::rowCaption(int panel, int row) const
{
    const QLabel *l = m_labels[panel][row][3];
    return l ? l->text() : QString();
}

bool TCostValueInfoF::allRecordsShown() const
{
    return !m_allPanel->isHidden();
}
