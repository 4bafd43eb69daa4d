/*
 * Answers prompts when there is no window: each message is written as one line to the given error
 * stream, and the reply is a fixed answer picked from the offered buttons, never read from input.
 * Text input is always cancelled.
 */
#include "platform/CommandLinePrompter.h"

#include <QTextStream>

namespace {

QString oneLine(const QString &text)
{
    // Carriage returns become newlines first, so a CR LF pair turns into two spaces, which
    // simplified() then collapses to one.
    return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

QString kindWord(Prompter::Kind kind)
{
    switch (kind) {
    case Prompter::Kind::Error: return QStringLiteral("Error");
    case Prompter::Kind::Warning: return QStringLiteral("Warning");
    case Prompter::Kind::Information: return QStringLiteral("Note");
    case Prompter::Kind::Confirmation: return QStringLiteral("Question");
    }
    return QStringLiteral("Note");
}

QString answerWord(Prompter::Answer answer)
{
    switch (answer) {
    case Prompter::Answer::Ok: return QStringLiteral("OK");
    case Prompter::Answer::Cancel: return QStringLiteral("Cancel");
    case Prompter::Answer::Yes: return QStringLiteral("Yes");
    case Prompter::Answer::No: return QStringLiteral("No");
    case Prompter::Answer::Ignore: return QStringLiteral("Ignore");
    }
    return QString();
}

} // namespace

CommandLinePrompter::CommandLinePrompter(QTextStream &err)
    : m_err(err)
{
}

// Picks the declining choice of each button set: No for Yes/No, Cancel for OK/Cancel, Ignore for
// OK/Ignore, and OK when it is the only button.
Prompter::Answer CommandLinePrompter::safeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::OkIgnore: return Answer::Ignore;
    }
    return Answer::Cancel;
}

Prompter::Answer CommandLinePrompter::ask(Kind kind, const QString &text, Buttons buttons, const QString &)
{
    const Answer answer = safeAnswer(buttons);
    m_err << kindWord(kind) << ": " << oneLine(text);
    // A lone OK button gets no note, since OK is the only possible answer.
    if (buttons != Buttons::Ok)
        m_err << " [answered " << answerWord(answer) << ": no one can be asked without a window]";
    m_err << Qt::endl;
    return answer;
}

std::optional<QString> CommandLinePrompter::input(const QString &title, const QString &prompt, const QString &)
{
    m_err << "Question: " << oneLine(title.isEmpty() ? prompt : title + QStringLiteral(": ") + prompt)
          << " [cancelled: no one can be asked without a window]" << Qt::endl;
    return std::nullopt;
}
