#pragma once

#include "reports/GridReportPrint.h"

#include <QDialog>
#include <functional>

class PagePreview;
class QAction;
class QDoubleSpinBox;
class QLabel;
class QWidget;

// The grid report's print preview: the pages as they will print, paging
// and zoom, printing through the print dialog, "Page Setup" (paper and
// margins), "Export to PDF", and the margins bar and status bar. The page
// header and footer toggles and the page settings lay the report out
// again; settings() gives them back when the preview closes.
//
// A preview of a saved report shows its pages as they were and has
// nothing to lay out again (no layout function).
class TGridReportPreviewF : public QDialog
{
    Q_OBJECT
public:
    using Layout = std::function<BandReport(const GridReportPrint::PrintSettings &)>;

    TGridReportPreviewF(Layout layout, const GridReportPrint::PrintSettings &settings, const QString &title,
                        QWidget *parent = nullptr);
    // A finished report (a loaded saved report).
    TGridReportPreviewF(const BandReport &report, const GridReportPrint::PrintSettings &settings,
                        const QString &title, QWidget *parent = nullptr);

    const GridReportPrint::PrintSettings &settings() const { return m_settings; }
    const BandReport &report() const { return m_report; }
    PagePreview *preview() const { return m_preview; }
    QAction *action(const char *name) const;

    // "Save": the handler writes the shown report (the Reports window
    // passes one that writes a saved report file); without one the
    // command is not offered.
    void setSaveHandler(std::function<void(const BandReport &)> save);

    bool printReport();
    bool exportPdf(const QString &fileName);
    void pageSetup();

private:
    void build();
    void relayout();
    void showBars();
    void updateStatus();

    Layout m_layout;
    BandReport m_report;
    GridReportPrint::PrintSettings m_settings;
    QString m_title;
    PagePreview *m_preview = nullptr;
    QWidget *m_marginBar = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_page = nullptr;
    QDoubleSpinBox *m_margins[4] = {};
    QHash<QString, QAction *> m_actions;
    std::function<void(const BandReport &)> m_save;
    bool m_updating = false;
};
