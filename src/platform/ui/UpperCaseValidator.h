#pragma once

#include <QValidator>

// Turns what is typed into capitals, for the name and title boxes that
// follow the "upper case" preference.
class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
