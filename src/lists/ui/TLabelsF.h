#pragma once

#include "lists/ui/TListValuesF.h"

// The record labels ("Record Labels") window, opened from the Utilities window.
class TLabelsF : public TListValuesF
{
    Q_OBJECT
public:
    explicit TLabelsF(QWidget *parent = nullptr);
    TLabelsF(const QSqlDatabase &db, QWidget *parent);

    static ListWindowTexts windowTexts();
};
