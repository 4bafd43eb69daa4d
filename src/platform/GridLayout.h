#pragma once

#include "platform/GridColumn.h"
#include "platform/GridModel.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

// What a grid remembers of itself between runs: the columns in display
// order with their widths and visibility, and the sort. The filter is never
// part of it.
struct GridLayout
{
    struct Column {
        QString name;
        int width = 100;
        bool visible = true;
        bool operator==(const Column &) const = default;
    };
    QList<Column> columns; // display order
    QList<SortKey> sort;

    bool operator==(const GridLayout &) const = default;

    // The layout the columns were declared with, unsorted.
    static GridLayout design(const GridColumns &columns);
    // Names not declared are dropped; declared columns the layout does not
    // mention are added at the end as designed; widths are kept sane.
    GridLayout normalized(const GridColumns &columns) const;

    // The layout as the values of one INI section, and back (nullopt when
    // the section holds no layout).
    QList<std::pair<QString, QString>> toValues() const;
    static std::optional<GridLayout> fromValues(const QList<std::pair<QString, QString>> &values,
                                                const GridColumns &columns);
};

// Layout files: one INI file may hold the layouts of several views, one
// section per view name. Saving replaces the view's section. Loading a
// missing file or view gives nullopt: the caller keeps the design layout.
bool saveGridLayout(const QString &iniPath, const QString &view, const GridLayout &layout);
std::optional<GridLayout> loadGridLayout(const QString &iniPath, const QString &view, const GridColumns &columns);
