/*
 * Shows a banded report in a preview window with a button bar for printing, saving as PDF, zooming
 * and paging. The report is handed to a PagePreview, and its pageChanged signal drives
 * updatePageText, which refreshes the page label and enables or disables Prior and Next. Printing
 * and PDF export both work from the report held in m_report, and their failures are shown through
 * the current Prompter.
 */
#include "records/ui/ListPreviewDialog.h"

#include "app/ProgramFolders.h"
#include "platform/Prompter.h"
#include "platform/ui/PagePreview.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

ListPreviewDialog::ListPreviewDialog(const BandReport &report, const QString &title, QWidget *parent)
    : QDialog(parent), m_report(report), m_title(title)
{
    setObjectName(QStringLiteral("ListPreviewF"));
    setWindowTitle(title);
    resize(820, 900);

    auto *bar = new QHBoxLayout;
    // With setAutoDefault(false), pressing Enter does not click whichever bar button has focus.
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    QPushButton *print = button("BtPrint", QStringLiteral("Print"));
    QPushButton *pdf = button("BtPdf", QStringLiteral("Save as PDF"));
    bar->addSpacing(12);
    QPushButton *whole = button("BtWholePage", QStringLiteral("Whole Page"));
    QPushButton *width = button("BtPageWidth", QStringLiteral("Page Width"));
    bar->addSpacing(12);
    m_prior = button("BtPriorPage", QStringLiteral("Prior"));
    m_next = button("BtNextPage", QStringLiteral("Next"));
    m_pageText = new QLabel(this);
    m_pageText->setObjectName(QStringLiteral("LbPage"));
    bar->addWidget(m_pageText);
    bar->addStretch();
    QPushButton *close = button("BtClose", QStringLiteral("Close"));

    m_preview = new PagePreview(this);
    m_preview->setReport(m_report);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);

    connect(print, &QPushButton::clicked, this, &ListPreviewDialog::printWithDialog);
    connect(pdf, &QPushButton::clicked, this, &ListPreviewDialog::pdfClick);
    connect(whole, &QPushButton::clicked, m_preview, &PagePreview::fitWholePage);
    connect(width, &QPushButton::clicked, m_preview, &PagePreview::fitPageWidth);
    connect(m_prior, &QPushButton::clicked, m_preview, &PagePreview::priorPage);
    connect(m_next, &QPushButton::clicked, m_preview, &PagePreview::nextPage);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_preview, &PagePreview::pageChanged, this, &ListPreviewDialog::updatePageText);
    // This sets the page label and the Prior and Next states before any pageChanged arrives.
    updatePageText();
}

void ListPreviewDialog::updatePageText()
{
    m_pageText->setText(m_preview->pageText());
    m_prior->setEnabled(m_preview->canGoPrior());
    m_next->setEnabled(m_preview->canGoNext());
}

bool ListPreviewDialog::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_title);
    // Full-page mode on a page exactly the report's paper size in inches lets the report place its
    // bands from the paper's edge. ExactMatch stops Qt from substituting a nearby standard size.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(m_report.setup().paperSize, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(m_title);
    // Cancelling the print dialog returns false without a message.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!m_report.print(&printer)) {
        Prompter::current().error(QStringLiteral("The list could not be printed."));
        return false;
    }
    return true;
}

bool ListPreviewDialog::saveAsPdf(const QString &fileName)
{
    QString error;
    // writePdf fills error with the reason, and that text is shown as it is.
    if (!m_report.writePdf(fileName, &error, m_title)) {
        Prompter::current().error(error);
        return false;
    }
    return true;
}

void ListPreviewDialog::pdfClick()
{
    QString suggested = m_title;
    // Characters not allowed in Windows file names, and the apostrophe, become spaces, and
    // simplified then folds the runs of spaces. A title "Box 1/2" suggests "Box 1 2.pdf" after the
    // exports folder path.
    suggested.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|']")), QStringLiteral(" "));
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"),
                                                programFolders().exports + suggested.simplified()
                                                    + QStringLiteral(".pdf"),
                                                QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    // A name typed without the extension gets ".pdf" added, while an ending such as ".PDF" is kept
    // as it is.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    saveAsPdf(file);
}
