#pragma once

#include "platform/Prompter.h"

#include <QString>

// A prompter that can show an error whose further lines (a system's or an
// engine's own words) stay behind a "Show Details" button.
class ErrorDetailsBox
{
public:
    virtual ~ErrorDetailsBox() = default;
    virtual void errorWithDetails(const QString &text, const QString &details) = 0;
};

// Shows the error through the current prompter: the details behind "Show
// Details" where it has such a box, else after the text.
inline void showErrorWithDetails(const QString &text, const QString &details)
{
    Prompter &prompter = Prompter::current();
    if (details.isEmpty())
        prompter.error(text);
    else if (auto *box = dynamic_cast<ErrorDetailsBox *>(&prompter))
        box->errorWithDetails(text, details);
    else
        prompter.error(text + QStringLiteral("\n\n") + details);
}
