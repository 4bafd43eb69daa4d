/*
 * Builds the filter bar as one horizontal row of a clear button, an on/off check box, the
 * stretching filter text and a flat Customize button, and re-emits each control's click or toggle
 * as the bar's own signal. showFilter pushes the grid's current filter text and state into the bar
 * without firing enabledToggled, so only a user's click on the box reaches listeners.
 */
#include "platform/ui/FilterBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

FilterBar::FilterBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FilterBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("FilterClear"));
    m_clear->setText(QStringLiteral("X"));
    m_clear->setToolTip(QStringLiteral("Clear the filter"));
    m_clear->setAutoRaise(true);
    m_enabled = new QCheckBox(this);
    m_enabled->setObjectName(QStringLiteral("FilterEnabled"));
    m_enabled->setToolTip(QStringLiteral("Switch the filter on or off"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("FilterText"));
    m_text->setTextFormat(Qt::PlainText);
    // An ignored horizontal size policy lets a long filter text be clipped instead of widening the
    // bar and the grid beneath it.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *customize = new QPushButton(QStringLiteral("Customize..."), this);
    customize->setObjectName(QStringLiteral("FilterCustomize"));
    customize->setFlat(true);
    row->addWidget(m_clear);
    row->addWidget(m_enabled);
    row->addWidget(m_text, 1);
    row->addWidget(customize);
    connect(m_clear, &QToolButton::clicked, this, &FilterBar::clearClicked);
    connect(m_enabled, &QCheckBox::toggled, this, &FilterBar::enabledToggled);
    connect(customize, &QPushButton::clicked, this, &FilterBar::customizeClicked);
}

void FilterBar::showFilter(const QString &text, bool enabled)
{
    m_text->setText(text);
    // The tooltip repeats the full text, since the label may show it clipped.
    m_text->setToolTip(text);
    m_text->setEnabled(enabled);
    // Blocking the box's signals keeps setChecked from emitting toggled, which would reach
    // enabledToggled as though the user had switched the filter.
    const QSignalBlocker quiet(m_enabled);
    m_enabled->setChecked(enabled);
}

QString FilterBar::text() const { return m_text->text(); }
