/*
 * Shows a BandReport in a PagePreview inside a dialog, with zoom, paging, Print and Close buttons.
 * The buttons call the preview's slots directly. The preview's pageChanged signal refreshes the
 * page label and enables or disables Prior Page and Next Page. Print runs the printer dialog
 * through printReport and closes the dialog as accepted only when printing succeeds.
 */
#include "lists/ui/ReportPreviewF.h"

#include "platform/ui/PagePreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

ReportPreviewF::ReportPreviewF(const BandReport &report, const QString &title, QWidget *parent)
    : QDialog(parent), m_report(report), m_title(title)
{
    setObjectName(QStringLiteral("ReportPreviewF"));
    setWindowTitle(title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_preview = new PagePreview(this);
    m_preview->setObjectName(QStringLiteral("PagePreview"));
    m_preview->setReport(report);
    // The preview opens fitted to the page width.
    m_preview->fitPageWidth();

    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto *print = button(QStringLiteral("Print"), "BtPrint");
    auto *whole = button(QStringLiteral("Whole Page"), "BtWholePage");
    auto *width = button(QStringLiteral("Page Width"), "BtPageWidth");
    auto *actual = button(QStringLiteral("100%"), "BtZoom100");
    auto *prior = button(QStringLiteral("Prior Page"), "BtPriorPage");
    auto *next = button(QStringLiteral("Next Page"), "BtNextPage");
    auto *close = button(QStringLiteral("Close"), "BtClose");
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("LbPage"));

    auto *bar = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(print), static_cast<QWidget *>(whole), static_cast<QWidget *>(width),
                       static_cast<QWidget *>(actual), static_cast<QWidget *>(prior), static_cast<QWidget *>(next)})
        bar->addWidget(w);
    bar->addWidget(m_page);
    bar->addStretch();
    bar->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);

    // Keeps the page text and the paging buttons in step with the preview. It is also called once
    // at the end of the constructor, so they are right before any page change.
    auto updatePage = [this, prior, next] {
        m_page->setText(m_preview->pageText());
        prior->setEnabled(m_preview->canGoPrior());
        next->setEnabled(m_preview->canGoNext());
    };
    connect(m_preview, &PagePreview::pageChanged, this, updatePage);
    // A cancelled or failed print leaves the preview open.
    connect(print, &QPushButton::clicked, this, [this] {
        if (printReport())
            accept();
    });
    connect(whole, &QPushButton::clicked, m_preview, &PagePreview::fitWholePage);
    connect(width, &QPushButton::clicked, m_preview, &PagePreview::fitPageWidth);
    connect(actual, &QPushButton::clicked, this, [this] { m_preview->setZoomPercent(100); });
    connect(prior, &QPushButton::clicked, m_preview, &PagePreview::priorPage);
    connect(next, &QPushButton::clicked, m_preview, &PagePreview::nextPage);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    updatePage();
    resize(900, 1000);
}

bool ReportPreviewF::printReport()
{
    // High resolution on Letter paper, the size the printouts are laid out for; the document name
    // is the window title.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_title);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QPrintDialog dialog(&printer, this);
    // A cancelled dialog gives false without printing.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The result of the report's own print is returned unchanged.
    return m_report.print(&printer);
}
