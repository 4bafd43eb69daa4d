#pragma once

#include <QDialog>

class QRadioButton;
class QPushButton;
class QSpinBox;

// "Renumber Records": every record gets a new consecutive record number,
// in the order entered or in title strip artist order, from a starting
// number (Renumber::run). Renumber is enabled once an order is chosen.
class TRenumberF : public QDialog
{
    Q_OBJECT
public:
    explicit TRenumberF(QWidget *parent = nullptr);

    // The Renumber button.
    void BtRenumberClick();

private:
    QRadioButton *m_asEntered = nullptr;
    QRadioButton *m_byArtist = nullptr;
    QSpinBox *m_start = nullptr;
    QPushButton *m_renumber = nullptr;
};
