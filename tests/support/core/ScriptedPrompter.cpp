/*
 * Answers the program's boxes for tests. ask and input record every box in m_shown, then hand out
 * the answers queued by answer and inputAnswer in first-in order, and the query methods read the
 * record back. Construction installs the object as the current prompter; destruction sets the
 * current prompter to none.
 */
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

ScriptedPrompter::ScriptedPrompter() { Prompter::setCurrent(this); }
ScriptedPrompter::~ScriptedPrompter() { Prompter::setCurrent(nullptr); }

ScriptedPrompter &ScriptedPrompter::answer(Answer a)
{
    m_answers.push_back(a);
    return *this;
}

ScriptedPrompter &ScriptedPrompter::inputAnswer(std::optional<QString> value)
{
    m_inputs.push_back(std::move(value));
    return *this;
}

Prompter::Answer ScriptedPrompter::ask(Kind kind, const QString &text, Buttons buttons, const QString &title)
{
    m_shown.append({kind, text, buttons, title});
    // An OK-only box takes no scripted answer, so scripts list only questions.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        // With nothing scripted, the box gets No, Ignore or Cancel by its buttons; any other
        // button set gets Cancel.
        return buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::OkIgnore ? Answer::Ignore : Answer::Cancel);
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

std::optional<QString> ScriptedPrompter::input(const QString &title, const QString &prompt, const QString &)
{
    // Input boxes are recorded as OK/Cancel confirmations carrying the prompt. The default value
    // is not used.
    m_shown.append({Kind::Confirmation, prompt, Buttons::OkCancel, title});
    if (m_inputs.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return std::nullopt;
    }
    std::optional<QString> v;
    v.swap(m_inputs.front());
    m_inputs.pop_front();
    return v;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const auto &s : m_shown)
        out << s.text;
    return out;
}

QString ScriptedPrompter::lastText() const
{
    return m_shown.isEmpty() ? QString() : m_shown.last().text;
}

bool ScriptedPrompter::sawText(const QString &text) const
{
    for (const auto &s : m_shown)
        if (s.text == text)
            return true;
    return false;
}

void ScriptedPrompter::clear()
{
    // Drops the leftover script along with the record, so unansweredLeft reads zero afterwards.
    m_answers.clear();
    m_inputs.clear();
    m_shown.clear();
}
