#pragma once

#include "platform/BandReport.h"

#include <QDialog>

class PagePreview;
class QLabel;

// A list printout shown before printing: the pages as they will print,
// paging, "Whole Page" / "Page Width" / 100 %, and Print (the printer
// dialog) or Close. Opened maximised.
class ReportPreviewF : public QDialog
{
    Q_OBJECT
public:
    ReportPreviewF(const BandReport &report, const QString &title, QWidget *parent = nullptr);

    PagePreview *preview() const { return m_preview; }
    // Prints through the printer dialog; false when cancelled or failed.
    bool printReport();

private:
    BandReport m_report;
    QString m_title;
    PagePreview *m_preview = nullptr;
    QLabel *m_page = nullptr;
};
