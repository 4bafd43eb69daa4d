#include "reports/ui/ReportFooter.h"

#include "platform/GridModel.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

ReportFooter::ReportFooter(QTableView *view, GridModel *model, QWidget *parent)
    : QWidget(parent), m_view(view), m_model(model)
{
    setObjectName(QStringLiteral("ReportFooter"));
    auto repaint = [this] { update(); };
    connect(model, &GridModel::footerChanged, this, repaint);
    connect(model, &QAbstractItemModel::modelReset, this, repaint);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(view->horizontalHeader(), &QHeaderView::sectionMoved, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void ReportFooter::setScheme(const GridStyleSheet &scheme)
{
    m_scheme = scheme;
    QFont f(scheme.fontFamily);
    f.setPixelSize(scheme.fontPixels);
    f.setBold(true);
    setFont(f);
    updateGeometry();
    update();
}

void ReportFooter::setCountColumn(int column)
{
    m_countColumn = column;
    update();
}

QString ReportFooter::textFor(int column) const
{
    if (column < 0 || column >= m_model->columns().size())
        return {};
    const GridColumn &c = m_model->columns()[column];
    if (c.footer == GridColumn::Footer::Sum)
        return m_model->formatCurrency(m_model->sum(column));
    if (column == m_countColumn)
        return QLocale::c().toString(m_model->rowCount());
    return {};
}

QSize ReportFooter::sizeHint() const
{
    return QSize(100, QFontMetrics(font()).height() + 8);
}

void ReportFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor back = m_scheme.footer.isValid() ? m_scheme.footer : palette().window().color();
    p.fillRect(rect(), back);
    p.setPen(back.darker(140));
    p.drawLine(rect().topLeft(), rect().topRight());
    QHeaderView *h = m_view->horizontalHeader();
    const int x0 = m_view->viewport()->geometry().left() + m_view->frameWidth() - 1;
    p.setClipRect(QRect(x0, 0, m_view->viewport()->width(), height()));
    for (int logical = 0; logical < m_model->columnCount(); ++logical) {
        if (h->isSectionHidden(logical))
            continue;
        const QString text = textFor(logical);
        if (text.isEmpty())
            continue;
        const QRect cell(x0 + h->sectionViewportPosition(logical), 2, h->sectionSize(logical), height() - 4);
        p.setPen(back.darker(125));
        p.drawRect(cell.adjusted(1, 0, -2, -1));
        p.setPen(m_scheme.text.isValid() ? m_scheme.text : palette().text().color());
        const QRect textRect = cell.adjusted(4, 0, -5, 0);
        p.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter,
                   fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
}
