#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Save Print Settings As..": asks for the name of a new print setting of
// the record type. OK is enabled only while the name box holds text; a name
// that cannot name a new setting file (blank, characters a file name may
// not hold, a setting of that name already there) is refused with a message
// and the dialog stays open.
//
//   TNewPSetF dialog("45", programFolders().data, this);
//   if (dialog.exec() == QDialog::Accepted) ... dialog.name()  // trimmed
class TNewPSetF : public QDialog
{
    Q_OBJECT
public:
    TNewPSetF(const QString &recordType, const QString &dataFolder, QWidget *parent = nullptr);

    QString name() const; // the accepted name, trimmed
    QLineEdit *nameEdit() const { return m_name; }
    QPushButton *okButton() const { return m_ok; }

public Q_SLOTS:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_recordType;
    QString m_dataFolder;
    QLineEdit *m_name;
    QPushButton *m_ok;
};
