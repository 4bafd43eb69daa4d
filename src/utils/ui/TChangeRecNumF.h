#pragma once

#include <QDialog>
#include <optional>

class QPushButton;
class QSpinBox;

// "Change the Record Number": a new number for the current record. OK is
// enabled only while the number differs from the record's current one.
class TChangeRecNumF : public QDialog
{
    Q_OBJECT
public:
    explicit TChangeRecNumF(qint64 currentNumber, QWidget *parent = nullptr);

    qint64 newNumber() const;

    // Shows the dialog; nullopt for Cancel.
    static std::optional<qint64> ask(QWidget *parent, qint64 currentNumber);

private:
    qint64 m_current;
    QSpinBox *m_number;
    QPushButton *m_ok;
};
