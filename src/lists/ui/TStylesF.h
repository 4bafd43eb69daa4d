#pragma once

#include "lists/ui/TListValuesF.h"

// The music styles ("Music Styles") window, opened from the Utilities window.
class TStylesF : public TListValuesF
{
    Q_OBJECT
public:
    explicit TStylesF(QWidget *parent = nullptr);
    TStylesF(const QSqlDatabase &db, QWidget *parent);

    static ListWindowTexts windowTexts();
};
