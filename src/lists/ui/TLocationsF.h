#pragma once

#include "lists/LocationDetails.h"
#include "lists/ui/TListValuesF.h"

class QComboBox;
class QPlainTextEdit;
class QSpinBox;

// "Locations", opened from the main panel: the list pattern of the record
// label, condition and style windows, with the details of the focused
// location (machine, address, comments) below the grid, and the printout
// of every location's details.
class TLocationsF : public TListValuesF
{
    Q_OBJECT
public:
    explicit TLocationsF(QWidget *parent = nullptr);
    TLocationsF(const QSqlDatabase &db, QWidget *parent);

    static ListWindowTexts windowTexts();

    // The details as the boxes hold them now.
    LocationDetails shownDetails() const;
    bool detailsChanged() const { return m_changed; }
    // "Save" and "Cancel" of the details.
    bool saveDetails();
    void cancelDetails();

protected:
    QWidget *buildDetails(QWidget *parent) override;
    void focusedValueChanged(const QString &value) override;
    void commitDetails() override;
    BandReport listReport() override;
    QSize windowSize() const override;

private:
    void loadDetails(const QString &name);
    void setChanged(bool changed);

    QString m_detailsName;
    bool m_changed = false;
    bool m_loading = false;
    QWidget *m_detailsBox = nullptr;
    QLabel *m_detailsHeading = nullptr;
    QLineEdit *m_make = nullptr;
    QLineEdit *m_model = nullptr;
    QLineEdit *m_serial = nullptr;
    QComboBox *m_rpm = nullptr;
    QSpinBox *m_capacity = nullptr;
    QSpinBox *m_selections = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QPlainTextEdit *m_comments = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};
