/*
 * Declares a prompter that asks questions, takes text input and reports errors with details,
 * through dialogs tied to an optional parent widget that can be changed after construction.
 */
#pragma once

#include "platform/ErrorDetails.h"
#include "platform/Prompter.h"

class QWidget;

// Shows the program's questions and messages in modal message boxes.
class MessageBoxPrompter : public Prompter, public ErrorDetailsBox
{
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    Answer ask(Kind kind, const QString &text, Buttons buttons, const QString &title = QString()) override;
    std::optional<QString> input(const QString &title, const QString &prompt, const QString &defaultValue) override;
    void errorWithDetails(const QString &text, const QString &details) override;

private:
    // Not owned: the class never deletes it, and setParent may replace it at any time.
    QWidget *m_parent = nullptr;
};
