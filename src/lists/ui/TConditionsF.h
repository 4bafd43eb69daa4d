#pragma once

#include "lists/ui/TListValuesF.h"

// The conditions ("Conditions") window, opened from the Utilities window.
class TConditionsF : public TListValuesF
{
    Q_OBJECT
public:
    explicit TConditionsF(QWidget *parent = nullptr);
    TConditionsF(const QSqlDatabase &db, QWidget *parent);

    static ListWindowTexts windowTexts();
};
