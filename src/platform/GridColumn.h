#pragma once

#include <QList>
#include <QString>

// One column a grid may show. The declared columns of a grid are also the
// only column names its SQL ever contains (sorting, filtering, sums).
struct GridColumn
{
    enum class Type { Text, Integer, Real, Currency, Bool, Date };
    enum class Footer { None, Count, Sum };

    QString name;          // the table's column name
    QString caption;       // header text
    Type type = Type::Text;
    int width = 100;       // design width in pixels
    bool visible = true;   // shown in the design layout
    bool editable = false; // may be changed in the grid (check boxes)
    bool filterable = true;
    Footer footer = Footer::None;
    // Texts sort in natural order (platform/NaturalOrder: "2" before "10",
    // case ignored), blanks after the others.
    bool naturalSort = false;
    // Sorting by this column sorts by the column named here first, in the
    // same direction and with its blanks after the others (the slot of a
    // record within its location). Empty: sorted on its own.
    QString sortWithin {};
    // Rows equal in this column sort by the column named here (ignoring
    // case), in the same direction, before the key.
    QString sortThen {};

    bool isText() const { return type == Type::Text; }
    bool isNumeric() const
    {
        return type == Type::Integer || type == Type::Real || type == Type::Currency;
    }
};

using GridColumns = QList<GridColumn>;

// Index of a declared column by name (case-insensitive), or -1.
inline int gridColumnIndex(const GridColumns &columns, const QString &name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
