#pragma once

#include <QDialog>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Copied Record Number": which number a copied record gets, the original
// record's, the next sequential one, or one the user enters. The caller
// titles it "Copy " + the record's A side song.
class TCopyRecNumF : public QDialog
{
    Q_OBJECT
public:
    enum Option { Original = 0, Sequential = 1, OwnNumber = 2 };

    TCopyRecNumF(qint64 originalNumber, qint64 nextNumber, QWidget *parent = nullptr);

    // The number chosen (valid after OK).
    qint64 chosenNumber() const;

    // Shows the dialog; nullopt when the copy is cancelled.
    static std::optional<qint64> ask(QWidget *parent, const QString &caption, qint64 originalNumber, qint64 nextNumber);

private:
    void updateEnabling();

    qint64 m_original;
    qint64 m_next;
    QButtonGroup *m_options;
    QLineEdit *m_origNumber;
    QLineEdit *m_seqNumber;
    QSpinBox *m_newNumber;
    QPushButton *m_ok;
};
