#pragma once

#include <QObject>

class QWidget;

// Makes Enter in the editors of a dialog move the focus to the next control
// (as Tab does) instead of pressing the default button. Every dialog that
// wants this uses it:
//   auto *enter = new EnterMovesFocus(this);
//   enter->watch(m_name);
// Buttons keep Enter as a press.
class EnterMovesFocus : public QObject
{
    Q_OBJECT
public:
    explicit EnterMovesFocus(QObject *parent) : QObject(parent) {}
    void watch(QWidget *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
