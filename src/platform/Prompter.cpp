/*
 * Keeps the installed prompter in a file-level pointer and answers through a silent prompter while
 * none is installed.
 */
#include "platform/Prompter.h"

namespace {

class SilentPrompter : public Prompter
{
public:
    Answer ask(Kind, const QString &, Buttons buttons, const QString &) override
    {
        // Picks the declining button of each set: No for YesNo, Cancel for OkCancel, Ignore for
        // OkIgnore; an Ok box can only answer Ok.
        switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        case Buttons::OkCancel: return Answer::Cancel;
        case Buttons::OkIgnore: return Answer::Ignore;
        }
        return Answer::Cancel;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

SilentPrompter g_silent;
Prompter *g_current = nullptr;

} // namespace

Prompter &Prompter::current()
{
    return g_current ? *g_current : g_silent;
}

void Prompter::setCurrent(Prompter *prompter)
{
    g_current = prompter;
}

Prompter *Prompter::installed()
{
    return g_current;
}
