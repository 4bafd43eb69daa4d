#pragma once

#include "platform/BandReport.h"

#include <QGroupBox>

class LinkLabel;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;

// The strip preview (DemoViewer): the one page of a strip report drawn as
// large as the widget allows, on white, without the paper margins of a
// print preview.
class StripView : public QWidget
{
    Q_OBJECT
public:
    explicit StripView(QWidget *parent = nullptr);

    void setReport(const BandReport &report);
    const BandReport &report() const { return m_report; }
    // The page as drawn (for tests and grabs).
    QImage pageImage() const { return m_page; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();

    BandReport m_report;
    QImage m_page;
};

// The bottom panel of the Records window, "Title Strip Printing and Sleeve
// Image": the one-strip preview of the focused record (DemoViewer), the
// record's print mark, print copies and stars, the active print setting's
// name, the links to the star adjustments and the sleeve picture, room for
// the grid summary labels, and the Close button.
//
// The panel only shows and reports: the caller puts the record's values in
// with setValues() and reacts to the signals.
class StripPreviewPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit StripPreviewPanel(QWidget *parent = nullptr);

    // The record's PRINT, PNUM and STARPRINT (no signal is sent).
    void setValues(bool print, int copies, bool printStars);
    void setValuesEnabled(bool on);
    // Whether "Show Sleeve Image" has a window to open.
    void setSleeveAvailable(bool on);
    // "Hide Sleeve Image" while the sleeve viewer is shown, otherwise
    // "Show Sleeve Image".
    void setSleeveShown(bool shown);
    // The active print setting's display name.
    void setStripSettingName(const QString &name);
    // Shows a strip report, or hides the preview (no row).
    void showReport(const BandReport &report);
    void hideReport();
    bool isReportShown() const;

    // The grid summary labels go here, left of the print controls.
    QHBoxLayout *summaryArea() const { return m_summary; }

    StripView *viewer() const { return m_viewer; }
    QCheckBox *printBox() const { return m_print; }
    QSpinBox *copiesBox() const { return m_copies; }
    QCheckBox *starsBox() const { return m_stars; }
    QLabel *stripSettingLabel() const { return m_setting; }

Q_SIGNALS:
    void printToggled(bool on);
    void copiesChanged(int copies);
    void printStarsToggled(bool on);
    void adjustStarsClicked();
    void sleeveClicked();
    void closeClicked();

private:
    StripView *m_viewer;
    QWidget *m_blank;
    QCheckBox *m_print;
    QSpinBox *m_copies;
    QCheckBox *m_stars;
    QLabel *m_setting;
    LinkLabel *m_adjust;
    LinkLabel *m_sleeve;
    QPushButton *m_close;
    QHBoxLayout *m_summary;
    bool m_sleeveAvailable = true;
};
