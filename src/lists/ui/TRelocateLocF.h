#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QComboBox;
class QPushButton;

// "Relocate Selected Records" / "Relocate All Records": the location the
// records go to, from the location list.
class TRelocateLocF : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Selected, All };

    TRelocateLocF(Mode mode, const QSqlDatabase &db, QWidget *parent = nullptr);

    // The chosen location; empty while still on "<Select a Location>".
    QString location() const;
    QComboBox *locationBox() const { return m_location; }

private:
    QComboBox *m_location = nullptr;
    QPushButton *m_ok = nullptr;
};
