/*
 * Draws a one-page strip report as a preview and gathers the per-record strip print controls into
 * one panel. StripView renders the report's first page into a cached image fitted to the widget
 * whenever the report or the widget size changes, and its paint step only centres that image.
 * StripPreviewPanel stacks the view over a blank page of the same size and re-emits user edits of
 * its controls as its own signals. setValues blocks those signals, so loading a record never looks
 * like an edit. The sleeve link's enabled state depends on both setValuesEnabled and
 * setSleeveAvailable, so either may be called first.
 */
#include "records/ui/StripPreviewPanel.h"

#include "platform/ui/LinkLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedLayout>

namespace {

// The disabled style greys the link and drops the underline. TabFocus lets keyboard users reach
// the link without a mouse click taking focus.
LinkLabel *link(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new LinkLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("QLabel { color: #1a4fb5; text-decoration: underline; }"
                                   " QLabel:disabled { color: #909090; text-decoration: none; }"));
    l->setFocusPolicy(Qt::TabFocus);
    return l;
}

} // namespace

StripView::StripView(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills its whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StripView::setReport(const BandReport &report)
{
    // The image is rebuilt before update() so the next paint shows the new report.
    m_report = report;
    render();
    update();
}

void StripView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The fitting resolution depends on the widget size, so each resize re-renders rather than
    // stretching the old image.
    render();
}

void StripView::render()
{
    const QSizeF paper = m_report.setup().paperSize;
    // No bands, an empty paper size or a zero-sized widget leaves a null image, and paintEvent
    // then only fills the background.
    if (m_report.bandCount() == 0 || paper.isEmpty() || width() <= 0 || height() <= 0) {
        m_page = QImage();
        return;
    }
    // As many dots per inch as let the page fit, drawn at twice that and
    // smoothed down, so small print stays legible.
    const double dpi = qMin(width() / paper.width(), height() / paper.height());
    const double scale = 2.0;
    // qMax(1, …) keeps the working image at least one pixel each way, even for a tiny widget.
    QImage page(qMax(1, int(paper.width() * dpi * scale)), qMax(1, int(paper.height() * dpi * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    // 0.0254 metres per inch turns the doubled dpi into the dots-per-metre the painter sees as the
    // page's resolution.
    page.setDotsPerMeterX(int(dpi * scale / 0.0254));
    page.setDotsPerMeterY(int(dpi * scale / 0.0254));
    page.fill(Qt::white);
    QPainter painter(&page);
    // Only page 0 of the report is painted.
    m_report.paintPage(painter, 0, true);
    painter.end();
    // Both sides come from the same dpi, so ignoring the aspect ratio does not distort the page.
    m_page = page.scaled(int(paper.width() * dpi), int(paper.height() * dpi), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
}

void StripView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (m_page.isNull())
        return;
    // Because dpi is the smaller of the two fits, the image never exceeds the widget, and the
    // offsets centre it.
    const QPoint at((width() - m_page.width()) / 2, (height() - m_page.height()) / 2);
    painter.drawImage(at, m_page);
    painter.setPen(QColor(160, 160, 160));
    // Shrinking by one pixel keeps the right and bottom border lines on the image rather than just
    // outside it.
    painter.drawRect(QRect(at, m_page.size()).adjusted(0, 0, -1, -1));
}

StripPreviewPanel::StripPreviewPanel(QWidget *parent)
    : QGroupBox(QStringLiteral("Title Strip Printing and Sleeve Image"), parent)
{
    setObjectName(QStringLiteral("PnStripPreview"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(8);

    // The strip, or an empty space of the same size when there is no row.
    auto *viewerBox = new QWidget;
    auto *stack = new QStackedLayout(viewerBox);
    m_viewer = new StripView;
    m_viewer->setObjectName(QStringLiteral("DemoViewer"));
    m_blank = new QWidget;
    m_blank->setObjectName(QStringLiteral("DemoViewerBlank"));
    stack->addWidget(m_viewer);
    stack->addWidget(m_blank);
    // The fixed size keeps the layout steady when the stack switches pages and sets the area
    // StripView fits the page into.
    viewerBox->setFixedSize(300, 112);
    row->addWidget(viewerBox);

    auto *controls = new QGridLayout;
    controls->setHorizontalSpacing(6);
    controls->setVerticalSpacing(1);
    m_print = new QCheckBox(QStringLiteral("Mark for Title Strip Printing"));
    m_print->setObjectName(QStringLiteral("CbPrint"));
    controls->addWidget(m_print, 0, 0, 1, 2);

    auto *settingCaption = new QLabel(QStringLiteral("Active Print Setting"));
    m_setting = new QLabel;
    m_setting->setObjectName(QStringLiteral("LbCurrentStripSetting"));
    m_setting->setStyleSheet(QStringLiteral("font-weight: bold;"));
    controls->addWidget(settingCaption, 1, 0);
    controls->addWidget(m_setting, 1, 1);

    auto *copiesCaption = new QLabel(QStringLiteral("Print Copies"));
    m_copies = new QSpinBox;
    m_copies->setObjectName(QStringLiteral("EdCopies"));
    // The same 1 to 20 bounds are enforced again by setValues.
    m_copies->setRange(1, 20);
    m_copies->setToolTip(QStringLiteral("Title strip print copies - 1 to 20"));
    m_copies->setFixedWidth(60);
    copiesCaption->setBuddy(m_copies);
    controls->addWidget(copiesCaption, 2, 0);
    controls->addWidget(m_copies, 2, 1, Qt::AlignLeft);

    m_stars = new QCheckBox(QStringLiteral("Add Stars"));
    m_stars->setObjectName(QStringLiteral("CbPrintStarGrid"));
    m_stars->setToolTip(QStringLiteral("Print stars around the artist"));
    controls->addWidget(m_stars, 3, 0);
    m_adjust = link(QStringLiteral("Adjust Stars"), "LbAdjustStars", this);
    controls->addWidget(m_adjust, 3, 1, Qt::AlignLeft);

    m_sleeve = link(QStringLiteral("Show Sleeve Image"), "LbSleeve", this);
    controls->addWidget(m_sleeve, 4, 0, 1, 2);
    // The stretch in the empty row below pushes the controls to the top.
    controls->setRowStretch(5, 1);
    row->addLayout(controls);

    m_summary = new QHBoxLayout;
    m_summary->setSpacing(6);
    // The summary area takes the spare width, keeping the Close button at the far right.
    row->addLayout(m_summary, 1);

    m_close = new QPushButton(QStringLiteral("Close"));
    m_close->setObjectName(QStringLiteral("BtCloseRecords"));
    m_close->setToolTip(QStringLiteral("Close the Records screen"));
    m_close->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_close->setAutoDefault(false); // Enter in an editor never closes the window
    row->addWidget(m_close, 0, Qt::AlignBottom);

    connect(m_print, &QCheckBox::toggled, this, &StripPreviewPanel::printToggled);
    // valueChanged fires on every step or typed digit, not only when editing ends.
    connect(m_copies, &QSpinBox::valueChanged, this, &StripPreviewPanel::copiesChanged);
    connect(m_stars, &QCheckBox::toggled, this, &StripPreviewPanel::printStarsToggled);
    connect(m_adjust, &LinkLabel::clicked, this, &StripPreviewPanel::adjustStarsClicked);
    connect(m_sleeve, &LinkLabel::clicked, this, &StripPreviewPanel::sleeveClicked);
    connect(m_close, &QPushButton::clicked, this, &StripPreviewPanel::closeClicked);
    // The panel starts blank until showReport() is called.
    hideReport();
}

void StripPreviewPanel::setValues(bool print, int copies, bool printStars)
{
    // The blockers stay in force until the function returns, so none of the three setters below
    // emits printToggled, copiesChanged or printStarsToggled.
    const QSignalBlocker b1(m_print);
    const QSignalBlocker b2(m_copies);
    const QSignalBlocker b3(m_stars);
    m_print->setChecked(print);
    // Out-of-range counts are clamped: 0 shows as 1 and 25 as 20.
    m_copies->setValue(qBound(1, copies, 20));
    m_stars->setChecked(printStars);
}

void StripPreviewPanel::setValuesEnabled(bool on)
{
    m_print->setEnabled(on);
    m_copies->setEnabled(on);
    m_stars->setEnabled(on);
    m_adjust->setEnabled(on);
    // The sleeve link needs both the values enabled and a sleeve available.
    m_sleeve->setEnabled(on && m_sleeveAvailable);
}

void StripPreviewPanel::setSleeveAvailable(bool on)
{
    m_sleeveAvailable = on;
    // m_print's enabled state stands for the last setValuesEnabled call, so calling either setter
    // first gives the same result.
    m_sleeve->setEnabled(on && m_print->isEnabled());
}

void StripPreviewPanel::setSleeveShown(bool shown)
{
    m_sleeve->setText(shown ? QStringLiteral("Hide Sleeve Image") : QStringLiteral("Show Sleeve Image"));
}

void StripPreviewPanel::setStripSettingName(const QString &name)
{
    m_setting->setText(name);
}

void StripPreviewPanel::showReport(const BandReport &report)
{
    // The cast relies on the viewer's parent being viewerBox, whose layout is the QStackedLayout
    // built in the constructor; reparenting the viewer would break all three uses.
    auto *stack = static_cast<QStackedLayout *>(m_viewer->parentWidget()->layout());
    stack->setCurrentWidget(m_viewer);
    m_viewer->setReport(report);
}

void StripPreviewPanel::hideReport()
{
    auto *stack = static_cast<QStackedLayout *>(m_viewer->parentWidget()->layout());
    stack->setCurrentWidget(m_blank);
}

bool StripPreviewPanel::isReportShown() const
{
    auto *stack = static_cast<QStackedLayout *>(m_viewer->parentWidget()->layout());
    return stack->currentWidget() == m_viewer;
}
