#pragma once

#include <QString>
#include <optional>

// The program's way of telling the user something or asking a question.
// Logic never opens a message box itself: it asks the current Prompter.
// The windows install a message-box prompter at start; tests install a
// scripted one (tests/support/ScriptedPrompter.h).
//
// Texts use '\n' for a line break.
class Prompter
{
public:
    enum class Kind { Error, Warning, Information, Confirmation };
    enum class Buttons { Ok, YesNo, OkCancel, OkIgnore };
    enum class Answer { Ok, Cancel, Yes, No, Ignore };

    virtual ~Prompter() = default;

    // Shows one box of the given kind with its fixed button set.
    virtual Answer ask(Kind kind, const QString &text, Buttons buttons,
                       const QString &title = QString()) = 0;
    // The input box: nullopt when the user cancels.
    virtual std::optional<QString> input(const QString &title, const QString &prompt,
                                         const QString &defaultValue) = 0;

    // Shorthands for the usual boxes.
    void error(const QString &text) { ask(Kind::Error, text, Buttons::Ok); }
    void warning(const QString &text) { ask(Kind::Warning, text, Buttons::Ok); }
    void information(const QString &text) { ask(Kind::Information, text, Buttons::Ok); }
    bool yesNo(const QString &text) { return ask(Kind::Confirmation, text, Buttons::YesNo) == Answer::Yes; }
    bool okCancel(const QString &text, Kind kind = Kind::Confirmation)
    {
        return ask(kind, text, Buttons::OkCancel) == Answer::Ok;
    }

    // The prompter in use. Never null: before one is installed a silent
    // prompter answers every question with its first button's opposite
    // (No, Cancel, Ignore) and records nothing.
    static Prompter &current();
    // Installs a prompter (not owned); nullptr restores the silent one.
    static void setCurrent(Prompter *prompter);
    // The installed prompter, or nullptr while the silent one answers.
    static Prompter *installed();
};
