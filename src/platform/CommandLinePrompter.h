#pragma once

#include "platform/Prompter.h"

class QTextStream;

// The prompter of a run without windows: every box becomes one line on the
// error stream ("Error: ...", "Warning: ...", "Note: ..."), its line breaks
// written as blanks. A question cannot be asked, so it takes its safe
// answer (No, Cancel, Ignore; an input box is cancelled) and the line says
// which answer was taken.
class CommandLinePrompter : public Prompter
{
public:
    explicit CommandLinePrompter(QTextStream &err);

    Answer ask(Kind kind, const QString &text, Buttons buttons, const QString &title = QString()) override;
    std::optional<QString> input(const QString &title, const QString &prompt, const QString &defaultValue) override;

    // The answer a question gets when no one can be asked.
    static Answer safeAnswer(Buttons buttons);

private:
    QTextStream &m_err;
};
