/*
 * Builds two condition rows, each an operator box and an editable value box filled with the
 * column's distinct values from the model, joined by AND or OR radio buttons, and preloads them
 * from the column's present filter. filter() turns the rows back into a FilterNode: two usable
 * rows become a group, one stands alone, and none gives nullopt.
 */
#include "platform/ui/CustomFilterDialog.h"

#include "platform/GridModel.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

void useFilterValueAsTyped(QComboBox *box)
{
    // The column's values are offered in a list while typing, but only a
    // value picked from it replaces what was typed: no completion is put
    // into the box, and Enter does not swap the text for a stored value.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setDuplicatesEnabled(true);
    // Case-insensitive popup completion offers matches without writing them into the edit.
    if (QCompleter *completer = box->completer()) {
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
    }
}

CustomFilterDialog::CustomFilterDialog(const GridModel *model, int column, QWidget *parent)
    : QDialog(parent), m_model(model), m_column(column)
{
    setObjectName(QStringLiteral("CustomFilterDialog"));
    setWindowTitle(QStringLiteral("Custom Filter"));
    const GridColumn &col = model->columns()[column];
    auto *box = new QVBoxLayout(this);
    box->addWidget(new QLabel(QStringLiteral("Show rows where %1").arg(col.caption), this));
    auto *grid = new QGridLayout;
    const QVariantList values = model->distinctValues(column, 2000);
    for (int i = 0; i < 2; ++i) {
        Line &l = m_lines[i];
        l.op = new QComboBox(this);
        l.op->setObjectName(QStringLiteral("CustomOp%1").arg(i + 1));
        // The first item, empty with data -1, stands for no condition; each FilterOp follows with
        // its int value as data.
        l.op->addItem(QString(), -1);
        for (FilterOp op : allFilterOps())
            l.op->addItem(filterOpCaption(op), int(op));
        l.value = new QComboBox(this);
        l.value->setObjectName(QStringLiteral("CustomValue%1").arg(i + 1));
        l.value->setEditable(true);
        useFilterValueAsTyped(l.value);
        l.value->setMinimumWidth(220);
        for (const QVariant &v : values)
            l.value->addItem(v.toString());
        // The value edit starts empty; an editable box with items would otherwise show the first
        // value as if it had been typed.
        l.value->setCurrentText(QString());
        grid->addWidget(l.op, i * 2, 0);
        grid->addWidget(l.value, i * 2, 1);
        // The Line is captured by value: it holds only two widget pointers, so the lambda stays
        // valid after the constructor returns. The value box is enabled only for an operator that
        // takes a value.
        connect(l.op, &QComboBox::currentIndexChanged, l.value, [l] {
            const int op = l.op->currentData().toInt();
            l.value->setEnabled(op >= 0 && filterOpTakesValue(FilterOp(op)));
        });
    }
    auto *joins = new QHBoxLayout;
    m_and = new QRadioButton(QStringLiteral("AND"), this);
    m_or = new QRadioButton(QStringLiteral("OR"), this);
    m_and->setChecked(true);
    joins->addWidget(m_and);
    joins->addWidget(m_or);
    joins->addStretch();
    // The join buttons sit on grid row 1, between the condition rows on rows 0 and 2.
    grid->addLayout(joins, 1, 0, 1, 2);
    box->addLayout(grid);
    box->addWidget(new QLabel(QStringLiteral("Use _ for any single character, % for any run of characters"), this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    box->addWidget(buttons);

    // Start from the column's present condition(s).
    m_lines[0].op->setCurrentIndex(1);
    // Without a column filter, row one keeps its first real operator and row two stays empty. A
    // single condition fills row one. A group of at most two sets the join and fills the rows in
    // order, skipping nested groups. A larger group leaves the defaults.
    if (const auto f = model->columnFilter(column)) {
        if (!f->isGroup()) {
            setLine(m_lines[0], *f);
        } else if (f->children().size() <= 2) {
            (f->join() == FilterNode::Join::Or ? m_or : m_and)->setChecked(true);
            for (int i = 0; i < f->children().size(); ++i)
                if (!f->children()[i].isGroup())
                    setLine(m_lines[i], f->children()[i]);
        }
    }
}

void CustomFilterDialog::setLine(const Line &line, const FilterNode &c)
{
    // Selects the condition's operator by its int data and puts its value in as text.
    line.op->setCurrentIndex(line.op->findData(int(c.op())));
    line.value->setCurrentText(c.value().toString());
}

std::optional<FilterNode> CustomFilterDialog::lineFilter(const Line &line) const
{
    const int op = line.op->currentData().toInt();
    if (op < 0)
        return std::nullopt;
    const FilterOp o = FilterOp(op);
    // Text columns accept an empty value; for other types, a condition whose value is missing is
    // dropped. The value always goes in as the typed text, whatever the column's type.
    if (filterOpTakesValue(o) && line.value->currentText().isEmpty()
        && m_model->columns()[m_column].type != GridColumn::Type::Text)
        return std::nullopt;
    return FilterNode::condition(m_model->columns()[m_column].name, o, line.value->currentText());
}

std::optional<FilterNode> CustomFilterDialog::filter() const
{
    // The join applies only when both rows give a condition; otherwise the one present is
    // returned, or nullopt when neither does.
    const auto a = lineFilter(m_lines[0]);
    const auto b = lineFilter(m_lines[1]);
    if (a && b)
        return FilterNode::group(m_or->isChecked() ? FilterNode::Join::Or : FilterNode::Join::And, {*a, *b});
    if (a)
        return a;
    return b;
}
