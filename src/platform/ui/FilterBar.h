#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QToolButton;

// The bar that shows a grid's filter: a button that clears it, a check box
// that switches it off and on, the filter's text and a button to open the
// filter dialog.
class FilterBar : public QFrame
{
    Q_OBJECT
public:
    explicit FilterBar(QWidget *parent = nullptr);
    void showFilter(const QString &text, bool enabled);
    QString text() const;

Q_SIGNALS:
    void clearClicked();
    void enabledToggled(bool on);
    void customizeClicked();

private:
    QToolButton *m_clear;
    QCheckBox *m_enabled;
    QLabel *m_text;
};
