#pragma once

#include <QDialog>
#include <optional>

class QSpinBox;

// "Starting Record File Number": the number of the first record of an empty
// catalogue. 0 means the records are not numbered automatically.
class TNewFileF : public QDialog
{
    Q_OBJECT
public:
    explicit TNewFileF(QWidget *parent = nullptr);

    qint64 startingNumber() const;

    // Shows the dialog; nullopt when it was closed without OK.
    static std::optional<qint64> ask(QWidget *parent);

private:
    QSpinBox *m_number;
};
