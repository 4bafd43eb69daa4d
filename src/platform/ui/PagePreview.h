#pragma once

#include "platform/BandReport.h"

#include <QWidget>

class QPrinter;
class QPrintPreviewWidget;
class QGraphicsView;

// On-screen preview of a BandReport: the pages as they will print, with the
// zoom choices "Whole Page", "Page Width" and a percentage, paging, and a
// "Page n of m" text for the window's label. The mouse wheel scrolls the
// pages vertically by a fifth of the wheel's turn.
//
//   auto *preview = new PagePreview(this);
//   preview->setReport(report);          // copies the report and redraws
//   preview->fitPageWidth();
//   connect(preview, &PagePreview::pageChanged, ...);
//
// Elements marked preview-only (BandElement::previewOnly) are drawn here.
// Zooming to a percentage, redrawing and resizing keep the part of the page
// at the view's top left corner where it is (a page shown from its top
// stays shown from its top), so the strips stay in view.
class PagePreview : public QWidget
{
    Q_OBJECT
public:
    enum class Zoom { WholePage, PageWidth, Percent };

    explicit PagePreview(QWidget *parent = nullptr);
    ~PagePreview() override;

    void setReport(const BandReport &report);
    const BandReport &report() const { return m_report; }
    // Draws the pages again from the report (after its filler's data changed).
    void refresh();

    int pageCount() const;
    int currentPage() const; // 1-based
    void setCurrentPage(int page);
    void nextPage();
    void priorPage();
    bool canGoPrior() const { return currentPage() > 1; }
    bool canGoNext() const { return currentPage() < pageCount(); }
    // "Page " + current + " of " + count.
    QString pageText() const;

    void fitWholePage();
    void fitPageWidth();
    void setZoomPercent(int percent); // 50, 75, 100, 150, 200 ...
    Zoom zoom() const { return m_zoom; }
    int zoomPercent() const { return m_percent; }

    QPrintPreviewWidget *previewWidget() const { return m_preview; }

Q_SIGNALS:
    // After any change of page or page count.
    void pageChanged(int page, int count);
    // The mouse moved over the pages (windows close pop-up panels on it).
    void mouseEntered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintRequested(QPrinter *printer);
    void attachToView();
    // The page point at the view's top left corner, and scrolling it back
    // there after the view changed.
    QPointF topLeftPoint() const;
    void scrollToTopLeft(const QPointF &point);

private Q_SLOTS:
    void viewResized();

private:

    BandReport m_report;
    QPrinter *m_printer = nullptr;
    QPrintPreviewWidget *m_preview = nullptr;
    QGraphicsView *m_view = nullptr;
    Zoom m_zoom = Zoom::PageWidth;
    int m_percent = 100;
    QPointF m_resizeAnchor;
    bool m_resizing = false;
};
