/*
 * A dialog for bulk cost and value changes, with two pages switched by a pair of checkable buttons
 * used as tabs. Each page has an amount (and, for values, a method and a percentage), a scope
 * group and an OK button. The scope's third choice, Selected Records, appears only when the grid
 * had selected keys at construction. OK stays disabled until a scope is picked, then passes the
 * choices to CostValue::adjustCost or adjustValue. On success the grid's refresh callback runs,
 * and showPage recounts each scope's records and clears the choice.
 */
#include "reports/ui/TCostValueF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "platform/ui/EnterMovesFocus.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The list index is cast directly to CostValue::ValueMethod, so these entries must stay in that
// enum's order.
const char *const kMethods[] = {
    "Use the New Value Amount Only",
    "Use the Existing Value + Percentage",
    "Use the Existing Value + Add To Value Amount",
    "Use the Existing Cost + Percentage",
    "Use the Existing Cost + Add To Cost Amount",
};

// The symbol goes in front as a prefix, or after as a suffix when after is true. Values have two
// decimals and run from 0 to 999999.99. The box has no parent until a layout adopts it.
QDoubleSpinBox *currencyBox(const char *name, const QString &symbol, bool after)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setDecimals(2);
    box->setRange(0, 999999.99);
    box->setGroupSeparatorShown(true);
    box->setPrefix(after ? QString() : symbol);
    box->setSuffix(after ? symbol : QString());
    box->setMinimumWidth(130);
    return box;
}

// An option group with three choices (ids 0, 1, 2); none is chosen.
// Beside each choice, how many records it covers (a label named after the
// group: "RgCostCount0" ...).
QGroupBox *scopeGroup(const char *name, const QString &title, const QStringList &options, QButtonGroup *group)
{
    auto *box = new QGroupBox(title);
    box->setObjectName(QLatin1String(name));
    auto *column = new QGridLayout(box);
    for (int i = 0; i < options.size(); ++i) {
        auto *radio = new QRadioButton(options.at(i));
        group->addButton(radio, i);
        column->addWidget(radio, i, 0);
        auto *count = new QLabel;
        // showCounts finds these labels through the group box's object name plus "Count" and the
        // button id, so the box name and label names must agree.
        count->setObjectName(QLatin1String(name) + QStringLiteral("Count") + QString::number(i));
        count->setStyleSheet(QStringLiteral("color: #555555;"));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column->addWidget(count, i, 1);
    }
    column->setColumnStretch(0, 1);
    return box;
}

void clearChoice(QButtonGroup *group)
{
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while every button is cleared.
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

} // namespace

TCostValueF::TCostValueF(Grid grid, QWidget *parent) : QDialog(parent), m_grid(std::move(grid))
{
    setObjectName(QStringLiteral("CostValueF"));
    setWindowTitle(QStringLiteral("Cost and Value Adjustments"));
    // Decided once, before the pages are built, because each page adds the Selected Records choice
    // only when this is true.
    m_hasSelection = m_grid.selectedKeys && !m_grid.selectedKeys().isEmpty();

    m_costsButton = new QPushButton(QStringLiteral("Costs"));
    m_costsButton->setObjectName(QStringLiteral("BtCosts"));
    m_valuesButton = new QPushButton(QStringLiteral("Values"));
    m_valuesButton->setObjectName(QStringLiteral("BtValues"));
    for (QPushButton *b : {m_costsButton, m_valuesButton}) {
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    auto *tabs = new QHBoxLayout;
    tabs->addWidget(m_costsButton);
    tabs->addWidget(m_valuesButton);
    tabs->addStretch(1);

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("PcCostValue"));
    m_pages->addWidget(buildCostPage());
    m_pages->addWidget(buildValuePage());

    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("BtClose"));
    close->setAutoDefault(false);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tabs);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);

    connect(m_costsButton, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_valuesButton, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Must come after both pages are built, because m_cost, m_amount and m_percent are created
    // there.
    auto *enter = new EnterMovesFocus(this);
    enter->watch(m_cost);
    enter->watch(m_amount);
    enter->watch(m_percent);
    setMinimumWidth(460);
    // Starting on Costs also fills the counts and disables that page's OK button.
    showPage(0);
}

QWidget *TCostValueF::buildCostPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PgCosts"));
    m_cost = currencyBox("EdNewCost", m_grid.currencySymbol, m_grid.symbolAfter);
    auto *amountRow = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("New Cost Amount"));
    label->setBuddy(m_cost);
    amountRow->addWidget(label);
    amountRow->addWidget(m_cost);
    amountRow->addStretch(1);

    m_costScope = new QButtonGroup(this);
    QStringList options = {QStringLiteral("If Cost is Zero (0.00)"),
                           QStringLiteral("All Records (Overwrite Existing Cost)")};
    if (m_hasSelection)
        options << QStringLiteral("Selected Records");
    QGroupBox *group = scopeGroup("RgCost", QStringLiteral("Records to Adjust Cost For"), options, m_costScope);

    m_costOk = new QPushButton(QStringLiteral("OK"));
    m_costOk->setObjectName(QStringLiteral("BtCostOK"));
    m_costOk->setAutoDefault(false);
    auto *okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(m_costOk);

    auto *column = new QVBoxLayout(page);
    column->addLayout(amountRow);
    column->addWidget(group);
    column->addStretch(1);
    column->addLayout(okRow);

    // Any scope click enables OK, and showPage disables it again.
    connect(m_costScope, &QButtonGroup::idClicked, this, [this] { m_costOk->setEnabled(true); });
    connect(m_costOk, &QPushButton::clicked, this, &TCostValueF::applyCost);
    return page;
}

QWidget *TCostValueF::buildValuePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PgValues"));
    m_method = new QComboBox;
    m_method->setObjectName(QStringLiteral("CbValueMethod"));
    for (const char *m : kMethods)
        m_method->addItem(QLatin1String(m));

    m_amount = currencyBox("EdValueAmount", m_grid.currencySymbol, m_grid.symbolAfter);
    m_amountLabel = new QLabel;
    m_amountLabel->setObjectName(QStringLiteral("LbValueAmount"));
    m_amountLabel->setBuddy(m_amount);
    m_percent = new QSpinBox;
    m_percent->setObjectName(QStringLiteral("EdPercent"));
    // The percentage runs from 1 to 1000 and starts at 10.
    m_percent->setRange(1, 1000);
    m_percent->setValue(10);
    m_percent->setSuffix(QStringLiteral("%"));
    m_percentLabel = new QLabel;
    m_percentLabel->setObjectName(QStringLiteral("LbPercent"));
    m_percentLabel->setBuddy(m_percent);

    auto *boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Select Value Adjustment Method")), 0, 0, 1, 2);
    boxes->addWidget(m_method, 1, 0, 1, 2);
    boxes->addWidget(m_amountLabel, 2, 0);
    boxes->addWidget(m_amount, 2, 1);
    boxes->addWidget(m_percentLabel, 3, 0);
    boxes->addWidget(m_percent, 3, 1);
    boxes->setColumnStretch(2, 1);

    m_valueScope = new QButtonGroup(this);
    QStringList options = {QStringLiteral("If Value is Zero (0.00)"),
                           QStringLiteral("All Records (Overwrite Existing Value)")};
    if (m_hasSelection)
        options << QStringLiteral("Selected Records");
    QGroupBox *group = scopeGroup("RgValue", QStringLiteral("Records to Adjust Value For"), options, m_valueScope);

    m_valueOk = new QPushButton(QStringLiteral("OK"));
    m_valueOk->setObjectName(QStringLiteral("BtValueOK"));
    m_valueOk->setAutoDefault(false);
    auto *okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(m_valueOk);

    auto *column = new QVBoxLayout(page);
    column->addLayout(boxes);
    column->addWidget(group);
    column->addStretch(1);
    column->addLayout(okRow);

    connect(m_method, &QComboBox::currentIndexChanged, this, &TCostValueF::methodChanged);
    // Closing the method list moves on to the box the method uses.
    connect(m_method, &QComboBox::activated, this, [this] { focusNextChild(); });
    connect(m_valueScope, &QButtonGroup::idClicked, this, [this] { m_valueOk->setEnabled(true); });
    connect(m_valueOk, &QPushButton::clicked, this, &TCostValueF::applyValue);
    // The first addItem made index 0 current before the connection existed, so setCurrentIndex(0)
    // emits nothing. methodChanged is therefore called by hand to set the labels and which boxes
    // are enabled.
    m_method->setCurrentIndex(0);
    methodChanged();
    return page;
}

void TCostValueF::methodChanged()
{
    const auto method = CostValue::ValueMethod(m_method->currentIndex());
    // Percentage methods enable the percent box and disable the amount box; the other methods do
    // the reverse.
    const bool percent = CostValue::usesPercent(method);
    m_amount->setEnabled(!percent);
    m_percent->setEnabled(percent);
    m_percentLabel->setText(percent ? QStringLiteral("Add Percentage") : QStringLiteral("Not Used"));
    switch (method) {
    case CostValue::ValueMethod::NewAmount:
        m_amountLabel->setText(QStringLiteral("New Value Amount"));
        break;
    case CostValue::ValueMethod::ValuePlusAmount:
        m_amountLabel->setText(QStringLiteral("Add To Value Amount"));
        break;
    case CostValue::ValueMethod::CostPlusAmount:
        m_amountLabel->setText(QStringLiteral("Add To Cost Amount"));
        break;
    // The remaining methods need no amount, so its label reads Not Used.
    default:
        m_amountLabel->setText(QStringLiteral("Not Used"));
    }
}

void TCostValueF::showCounts()
{
    const QSqlDatabase db = Database::connection();
    // selectedKeys is called only when the grid had a selection at construction; otherwise 0
    // selected records are passed.
    const int selected = m_hasSelection ? int(m_grid.selectedKeys().size()) : 0;
    // Counts are filled for both groups, not just for the page being shown.
    for (const auto &[group, forValue] : {std::pair{m_costScope, false}, std::pair{m_valueScope, true}})
        for (QAbstractButton *b : group->buttons()) {
            const int id = group->id(b);
            // Each radio's parent is its group box, whose object name, RgCost or RgValue, leads to
            // the matching count label.
            auto *label = b->parentWidget()->findChild<QLabel *>(b->parentWidget()->objectName()
                                                                 + QStringLiteral("Count") + QString::number(id));
            if (!label)
                continue;
            const int n = CostValue::recordsCovered(db, scopeOf(id), forValue, selected);
            // A negative count leaves the label blank.
            QString text = n < 0 ? QString() : CostValue::recordsText(n);
            // A selection of exactly one record is marked as the current one.
            if (scopeOf(id) == CostValue::Scope::Selected && n == 1)
                text += QStringLiteral(" (the current one)");
            label->setText(text);
        }
}

void TCostValueF::showPage(int page)
{
    // Counts are refreshed on every page switch, including the one after each applied change.
    showCounts();
    m_pages->setCurrentIndex(page);
    m_costsButton->setChecked(page == 0);
    m_valuesButton->setChecked(page == 1);
    // Only the shown page's scope is cleared and its OK disabled, so a scope must be picked again
    // each time the page is shown.
    clearChoice(page == 0 ? m_costScope : m_valueScope);
    QPushButton *ok = page == 0 ? m_costOk : m_valueOk;
    ok->setEnabled(false);
    // The value page focuses the amount box, or the percent box when the method uses a percentage.
    if (page == 0)
        m_cost->setFocus();
    else if (m_amount->isEnabled())
        m_amount->setFocus();
    else
        m_percent->setFocus();
}

int TCostValueF::page() const
{
    return m_pages->currentIndex();
}

CostValue::Scope TCostValueF::scopeOf(int id) const
{
    // Id 0 is IfZero, 1 is All, and any other id is Selected.
    return id == 0 ? CostValue::Scope::IfZero : id == 1 ? CostValue::Scope::All : CostValue::Scope::Selected;
}

QString TCostValueF::amountText(double amount) const
{
    // QLocale::c() omits the group separator by default, and setting the default options turns it
    // back on. For example, 1234.5 becomes 1,234.50, and the symbol then goes before or after it.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString number = c.toString(amount, 'f', 2);
    return m_grid.symbolAfter ? number + m_grid.currencySymbol : m_grid.currencySymbol + number;
}

void TCostValueF::applyCost()
{
    // checkedId is -1 when no scope is chosen, and then nothing is done.
    const int id = m_costScope->checkedId();
    if (id < 0)
        return;
    const CostValue::Scope scope = scopeOf(id);
    // Keys are passed only for Selected; the other scopes get an empty list.
    const QList<qint64> keys = scope == CostValue::Scope::Selected ? m_grid.selectedKeys() : QList<qint64>();
    const double amount = m_cost->value();
    // When the adjustment fails, the page keeps its choices and the grid is not refreshed.
    if (!CostValue::adjustCost(Database::connection(), programFolders().home, amount, amountText(amount), scope, keys))
        return;
    // The grid's refresh callback is optional.
    if (m_grid.refresh)
        m_grid.refresh();
    // Showing the page again recounts the scopes and clears the choice, so another change needs a
    // new pick.
    showPage(0);
}

void TCostValueF::applyValue()
{
    const int id = m_valueScope->checkedId();
    if (id < 0)
        return;
    const CostValue::Scope scope = scopeOf(id);
    const QList<qint64> keys = scope == CostValue::Scope::Selected ? m_grid.selectedKeys() : QList<qint64>();
    // Both the amount and the percentage are passed whatever the method; the disabled box still
    // holds its last value.
    const auto method = CostValue::ValueMethod(m_method->currentIndex());
    const double amount = m_amount->value();
    if (!CostValue::adjustValue(Database::connection(), programFolders().home, method, amount, amountText(amount),
                                m_percent->value(), scope, keys))
        return;
    if (m_grid.refresh)
        m_grid.refresh();
    showPage(1);
}
