#pragma once

#include "platform/Prompter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

// A prompter for tests. Boxes with only an OK button are recorded and
// answered OK. Every other box (a question) and every input box takes the
// next scripted answer, in order; a question with no answer left fails the
// current test. Installs itself while alive.
class ScriptedPrompter : public Prompter
{
public:
    struct Shown {
        Kind kind;
        QString text;
        Buttons buttons;
        QString title;
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    // Scripts the next question's answer.
    ScriptedPrompter &answer(Answer a);
    // Scripts the next input box: a value, or nullopt for Cancel.
    ScriptedPrompter &inputAnswer(std::optional<QString> value);

    Answer ask(Kind kind, const QString &text, Buttons buttons, const QString &title = QString()) override;
    std::optional<QString> input(const QString &title, const QString &prompt, const QString &defaultValue) override;

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;            // every box's text, in order
    QString lastText() const;             // the last box's text, or empty
    bool sawText(const QString &text) const;
    int unansweredLeft() const { return int(m_answers.size() + m_inputs.size()); }
    void clear();

private:
    std::deque<Answer> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    QList<Shown> m_shown;
};
