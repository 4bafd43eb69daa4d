#pragma once

#include "platform/BandReport.h"

#include <QDialog>

class PagePreview;
class QLabel;
class QPushButton;

// The printed record lists on screen before they go out: the pages as they
// will print, page and zoom buttons, "Print" (the printer dialog) and
// "Save as PDF".
class ListPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    // title: the window caption and the printed document's name.
    ListPreviewDialog(const BandReport &report, const QString &title, QWidget *parent = nullptr);

    PagePreview *preview() const { return m_preview; }

    // Sends the report to the printer through the print dialog.
    bool printWithDialog();
    // Writes the report to a PDF file; errors are shown to the user.
    bool saveAsPdf(const QString &fileName);

private:
    void updatePageText();
    void pdfClick();

    BandReport m_report;
    QString m_title;
    PagePreview *m_preview = nullptr;
    QLabel *m_pageText = nullptr;
    QPushButton *m_prior = nullptr;
    QPushButton *m_next = nullptr;
};
