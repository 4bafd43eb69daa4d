/*
 * Builds the popup list behind one column's filter button. It holds four fixed entries and then
 * one entry per distinct value of the column, and each item carries its Choice and raw value in
 * item data roles. A click or activation closes the popup and emits chosen. The caller can turn
 * that pair into a column filter through the static filterFor.
 */
#include "platform/ui/FilterDropDown.h"

#include "platform/GridModel.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// The Choice is stored as an int, and value entries also hold the raw value. Both sit apart from
// the display text, so formatting never affects matching.
constexpr int kChoiceRole = Qt::UserRole;
constexpr int kValueRole = Qt::UserRole + 1;
} // namespace

FilterDropDown::FilterDropDown(const GridModel *model, int column, QWidget *parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("FilterDropDown"));
    // A Qt::Popup that deletes itself on close must be created anew for each opening.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(1, 1, 1, 1);
    m_list = new QListWidget(this);
    box->addWidget(m_list);

    const GridColumn &col = model->columns()[column];
    auto add = [this](const QString &text, Choice c, const QVariant &v = {}) {
        auto *item = new QListWidgetItem(text, m_list);
        item->setData(kChoiceRole, int(c));
        item->setData(kValueRole, v);
    };
    add(QStringLiteral("(All)"), Choice::All);
    add(QStringLiteral("(Custom...)"), Choice::Custom);
    add(QStringLiteral("(Blanks)"), Choice::Blanks);
    add(QStringLiteral("(Non blanks)"), Choice::NonBlanks);
    for (const QVariant &v : model->distinctValues(column)) {
        QString text;
        // Only the display text is formatted here: Checked/Unchecked for Bool, the model's
        // currency format for Currency. kValueRole keeps the raw variant.
        if (col.type == GridColumn::Type::Bool)
            text = v.toBool() ? QStringLiteral("Checked") : QStringLiteral("Unchecked");
        else if (col.type == GridColumn::Type::Currency)
            text = model->formatCurrency(v.toDouble());
        else
            text = v.toString();
        add(text, Choice::Value, v);
    }
    // The current single value, if any, starts selected.
    if (const auto f = model->columnFilter(column); f && !f->isGroup() && f->op() == FilterOp::Equal) {
        // Rows 0 to 3 are the fixed entries, so the search starts at 4. If several rows equal the
        // filter value, the last one stays current.
        for (int i = 4; i < m_list->count(); ++i)
            if (m_list->item(i)->data(kValueRole) == f->value())
                m_list->setCurrentRow(i);
    }
    connect(m_list, &QListWidget::itemClicked, this, &FilterDropDown::pick);
    connect(m_list, &QListWidget::itemActivated, this, &FilterDropDown::pick);
    // The height fits at most 16 rows. For example, 40 values make 44 items, giving 16 rows plus 6
    // pixels. The width is at least 180.
    const int rows = qMin(m_list->count(), 16);
    resize(qMax(180, m_list->sizeHintForColumn(0) + 30), rows * m_list->sizeHintForRow(0) + 6);
}

void FilterDropDown::pick(QListWidgetItem *item)
{
    const auto choice = Choice(item->data(kChoiceRole).toInt());
    const QVariant value = item->data(kValueRole);
    // Closing with WA_DeleteOnClose defers the deletion to the event loop, so emitting after close
    // still runs on a live object.
    close();
    Q_EMIT chosen(choice, value);
}

std::optional<FilterNode> FilterDropDown::filterFor(const QString &column, Choice choice, const QVariant &value)
{
    switch (choice) {
    case Choice::Blanks: return FilterNode::condition(column, FilterOp::Blank);
    case Choice::NonBlanks: return FilterNode::condition(column, FilterOp::NonBlank);
    case Choice::Value: return FilterNode::condition(column, FilterOp::Equal, value);
    // All and Custom map to nullopt; what each then does is up to the caller.
    case Choice::All:
    case Choice::Custom: break;
    }
    return std::nullopt;
}
