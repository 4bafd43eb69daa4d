#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

// "Print a Jukebox": which location's records to print as one jukebox,
// in slot order with blank strips for its empty slots.
//   TJukeboxF dialog(jukeboxNames(), lastJukebox, parent);
//   if (dialog.exec() == QDialog::Accepted) name = dialog.jukebox();
class TJukeboxF : public QDialog
{
    Q_OBJECT
public:
    TJukeboxF(const QStringList &names, const QString &current, QWidget *parent = nullptr);
    QString jukebox() const;

private:
    QComboBox *m_jukebox = nullptr;
    QPushButton *m_print = nullptr;
};
