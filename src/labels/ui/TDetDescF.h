#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;

// "Detail Line Descriptions": the thirteen texts put in front of detail
// items. "Apply Changes" writes them to "Description Labels.ini" and closes
// (accepted); "Reset Descriptions to Defaults" asks, writes the defaults and
// closes as Apply does; Cancel discards.
class TDetDescF : public QDialog
{
    Q_OBJECT
public:
    explicit TDetDescF(const QStringList &descriptions, QWidget *parent = nullptr);
    QStringList descriptions() const;
    QLineEdit *edit(int item) const { return m_edits.value(item); }

    void applyChanges();
    void resetToDefaults();

private:
    QList<QLineEdit *> m_edits;
};
