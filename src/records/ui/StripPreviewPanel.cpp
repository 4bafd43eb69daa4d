#include "records/ui/StripPreviewPanel.h"

#include "platform/ui/LinkLabel.h"
#include "platform/ui/PagePreview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedLayout>

namespace {

LinkLabel *link(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new LinkLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("color: #1a4fb5; text-decoration: underline;"));
    l->setFocusPolicy(Qt::TabFocus);
    return l;
}

} // namespace

StripPreviewPanel::StripPreviewPanel(QWidget *parent)
    : QGroupBox(QStringLiteral("Title Strip Printing and Sleeve Image"), parent)
{
    setObjectName(QStringLiteral("PnStripPreview"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(10);

    // The strip, or an empty space of the same size when there is no row.
    auto *viewerBox = new QWidget;
    auto *stack = new QStackedLayout(viewerBox);
    m_viewer = new PagePreview;
    m_viewer->setObjectName(QStringLiteral("DemoViewer"));
    m_blank = new QWidget;
    m_blank->setObjectName(QStringLiteral("DemoViewerBlank"));
    stack->addWidget(m_viewer);
    stack->addWidget(m_blank);
    viewerBox->setFixedSize(360, 150);
    row->addWidget(viewerBox);

    auto *controls = new QGridLayout;
    controls->setHorizontalSpacing(8);
    controls->setVerticalSpacing(4);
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
    controls->setRowStretch(5, 1);
    row->addLayout(controls);

    m_summary = new QHBoxLayout;
    m_summary->setSpacing(6);
    row->addLayout(m_summary, 1);

    m_close = new QPushButton(QStringLiteral("Close"));
    m_close->setObjectName(QStringLiteral("BtCloseRecords"));
    m_close->setToolTip(QStringLiteral("Close the Records screen"));
    m_close->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_close, 0, Qt::AlignBottom);

    connect(m_print, &QCheckBox::toggled, this, &StripPreviewPanel::printToggled);
    connect(m_copies, &QSpinBox::valueChanged, this, &StripPreviewPanel::copiesChanged);
    connect(m_stars, &QCheckBox::toggled, this, &StripPreviewPanel::printStarsToggled);
    connect(m_adjust, &LinkLabel::clicked, this, &StripPreviewPanel::adjustStarsClicked);
    connect(m_sleeve, &LinkLabel::clicked, this, &StripPreviewPanel::sleeveClicked);
    connect(m_close, &QPushButton::clicked, this, &StripPreviewPanel::closeClicked);
    hideReport();
}

void StripPreviewPanel::setValues(bool print, int copies, bool printStars)
{
    const QSignalBlocker b1(m_print);
    const QSignalBlocker b2(m_copies);
    const QSignalBlocker b3(m_stars);
    m_print->setChecked(print);
    m_copies->setValue(qBound(1, copies, 20));
    m_stars->setChecked(printStars);
}

void StripPreviewPanel::setValuesEnabled(bool on)
{
    m_print->setEnabled(on);
    m_copies->setEnabled(on);
    m_stars->setEnabled(on);
    m_adjust->setEnabled(on);
    m_sleeve->setEnabled(on && m_sleeveAvailable);
}

void StripPreviewPanel::setSleeveAvailable(bool on)
{
    m_sleeveAvailable = on;
    m_sleeve->setEnabled(on && m_print->isEnabled());
}

void StripPreviewPanel::setStripSettingName(const QString &name)
{
    m_setting->setText(name);
}

void StripPreviewPanel::showReport(const BandReport &report)
{
    auto *stack = static_cast<QStackedLayout *>(m_viewer->parentWidget()->layout());
    stack->setCurrentWidget(m_viewer);
    m_viewer->setReport(report);
    m_viewer->fitWholePage();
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
