#pragma once

#include "app/Settings.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QWidget;

// Creates the controls of the Preferences window, each bound to one member
// of a PreferenceValues (one [Preferences] key): load() shows the values,
// store() takes the controls' state back. Each control is named after its
// key with the prefix of its kind: "Cb" check boxes and lists, "Rg" radio
// groups, "Ed" editors ("CbPrintNew", "RgCurrencySymbol", "EdDefCost").
// Enter in any of them moves the focus on instead of closing the window.
class PrefsBinder : public QObject
{
    Q_OBJECT
public:
    // moveOn moves the focus to the next control (the window's Tab).
    PrefsBinder(PreferenceValues &values, std::function<void()> moveOn, QObject *parent);

    QCheckBox *check(const QString &text, const char *key, bool PreferenceValues::*member);
    // A group of radio buttons, one per item, laid out in `columns` columns.
    QGroupBox *radios(const QString &title, const char *key, const QStringList &items,
                      int PreferenceValues::*member, int columns = 1);
    // A drop-down list of fixed items.
    QComboBox *choices(const char *key, const QStringList &items, int PreferenceValues::*member);
    QSpinBox *count(const char *key, int minimum, int maximum, int PreferenceValues::*member);
    QDoubleSpinBox *number(const char *key, double minimum, double maximum, double step, int decimals,
                           double PreferenceValues::*member);
    QLineEdit *text(const char *key, int maxLength, QString PreferenceValues::*member);
    // An editable list: the values offered, or anything typed.
    QComboBox *lookup(const char *key, const QStringList &values, int maxLength, QString PreferenceValues::*member);
    // A date box that may stay empty (kept as the empty date mask).
    QDateEdit *date(const char *key, QString PreferenceValues::*member);

    void load();
    void store();

    // The earliest date of a date box stands for "no date" and shows blank.
    static QDate blankDate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *w);

    PreferenceValues &m_values;
    QList<std::function<void()>> m_loaders;
    QList<std::function<void()>> m_storers;
    std::function<void()> m_moveOn;
};
