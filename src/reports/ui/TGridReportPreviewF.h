#pragma once

#include "reports/GridReportPrint.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

class PageView;
class QAction;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// The grid report's print preview: the pages as they will print, paging
// and zoom, printing through the print dialog, "Page Setup" (paper and
// margins), "Export to PDF", and the margins bar and status bar. The page
// header and footer toggles and the page settings lay the report out
// again; settings() gives them back when the preview closes.
//
// A preview of a saved report shows its pages as they were and has
// nothing to lay out again (no layout function).
//
// Given the grid's rows to gather (a Collector), the preview shows the
// first page at once and gathers the rest while the window stays in use:
// a bar under the pages shows how far it got, with a Cancel button that
// stops and closes the preview. Printing, exporting and saving wait until
// every page is there.
class TGridReportPreviewF : public QDialog
{
    Q_OBJECT
public:
    using Layout = std::function<BandReport(const GridReportPrint::PrintSettings &)>;

    TGridReportPreviewF(Layout layout, const GridReportPrint::PrintSettings &settings, const QString &title,
                        QWidget *parent = nullptr);
    TGridReportPreviewF(std::shared_ptr<GridReportPrint::Collector> lines, const QDate &printedOn,
                        const GridReportPrint::PrintSettings &settings, const QString &title,
                        QWidget *parent = nullptr);
    // A finished report (a loaded saved report).
    TGridReportPreviewF(const BandReport &report, const GridReportPrint::PrintSettings &settings,
                        const QString &title, QWidget *parent = nullptr);

    const GridReportPrint::PrintSettings &settings() const { return m_settings; }
    const BandReport &report() const { return m_report; }
    PageView *preview() const { return m_preview; }
    QAction *action(const char *name) const;
    // Every page laid out (always so without a Collector).
    bool isComplete() const { return !m_lines || m_lines->done(); }
    // Stops gathering the pages and closes the preview.
    void cancelLayout();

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
    void gatherMore();
    void showGathering();
    void showBars();
    void updateStatus();

    Layout m_layout;
    BandReport m_report;
    GridReportPrint::PrintSettings m_settings;
    QString m_title;
    PageView *m_preview = nullptr;
    std::shared_ptr<GridReportPrint::Collector> m_lines;
    QDate m_printedOn;
    QWidget *m_gatherBar = nullptr;
    QLabel *m_gatherText = nullptr;
    QProgressBar *m_gatherProgress = nullptr;
    QWidget *m_marginBar = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_page = nullptr;
    QDoubleSpinBox *m_margins[4] = {};
    QHash<QString, QAction *> m_actions;
    std::function<void(const BandReport &)> m_save;
    bool m_updating = false;
    bool m_cancelled = false;
    int m_totalPages = 1; // of the whole report, while it is laid out
};
