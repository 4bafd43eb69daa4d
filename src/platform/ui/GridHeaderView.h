#pragma once

#include "platform/GridStyleSheet.h"

#include <QHeaderView>

class GridModel;

// The column headers of a DataGrid: captions (wrapped when auto-height is
// on), one arrow per sort column (numbered when there are several) and a
// filter drop-down button at the right of each filterable column, drawn
// filled while the column is filtered.
class GridHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit GridHeaderView(QWidget *parent = nullptr);

    void setGridModel(GridModel *model) { m_model = model; }
    void setScheme(const GridStyleSheet &scheme);
    void setAutoHeight(bool on);
    bool autoHeight() const { return m_autoHeight; }
    // The height the visible captions need.
    int neededHeight() const;
    // Asks the view to lay itself out again after the needed height changed.
    void heightChanged() { Q_EMIT geometriesChanged(); }
    // The drop-down button of a column, in header coordinates.
    QRect filterButtonRect(int logicalIndex) const;

Q_SIGNALS:
    void filterButtonClicked(int logicalIndex);
    // A plain click on a caption; addToSort when shift was held.
    void sortRequested(int logicalIndex, bool addToSort);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QRect buttonRect(const QRect &section) const;
    QFont captionFont() const;

    GridModel *m_model = nullptr;
    GridStyleSheet m_scheme;
    bool m_autoHeight = false;
    bool m_shiftAtPress = false;
};
