/*
 * Tests the prompting layer in three settings. A scripted prompter hands out queued answers and
 * records every text it is shown. A fallback answers when no prompter is installed. A command-line
 * prompter writes each box as one line to a text stream and returns the answer that commits to
 * nothing.
 */
#include "platform/CommandLinePrompter.h"

#include "ScriptedPrompter.h"

#include <QTextStream>
#include <gtest/gtest.h>

TEST(Prompter, ScriptedAnswersInOrderAndRecordsEveryText)
{
    ScriptedPrompter p;
    // Two answers for three calls: information() takes none, yesNo() takes Yes and returns true,
    // and okCancel() takes Cancel and returns false, so the queue ends empty.
    p.answer(Prompter::Answer::Yes).answer(Prompter::Answer::Cancel);
    // While p is alive it is what current() returns, as the texts p records show.
    Prompter &cur = Prompter::current();
    cur.information("Done");
    EXPECT_TRUE(cur.yesNo("Enter another record?"));
    EXPECT_FALSE(cur.okCancel("Delete it?"));
    EXPECT_EQ(p.texts(), QStringList({"Done", "Enter another record?", "Delete it?"}));
    EXPECT_EQ(p.unansweredLeft(), 0);
}

// With no prompter installed, every question gets its negative or passive button: yesNo() is false
// and OkIgnore gives Ignore.
TEST(Prompter, SilentPrompterWhenNoneInstalledSaysNo)
{
    EXPECT_FALSE(Prompter::current().yesNo("anything?"));
    EXPECT_EQ(Prompter::current().ask(Prompter::Kind::Warning, "x", Prompter::Buttons::OkIgnore),
              Prompter::Answer::Ignore);
}

TEST(Prompter, CommandLinePrompterWritesEachBoxAsOneLineAndTakesTheSafeAnswer)
{
    struct Case {
        Prompter::Kind kind;
        Prompter::Buttons buttons;
        Prompter::Answer answer;
        const char *line;
    } cases[] = {
        {Prompter::Kind::Error, Prompter::Buttons::Ok, Prompter::Answer::Ok,
         "Error: The file\ncannot be read.", },
        {Prompter::Kind::Warning, Prompter::Buttons::Ok, Prompter::Answer::Ok, "Warning: The log was set aside."},
        {Prompter::Kind::Information, Prompter::Buttons::Ok, Prompter::Answer::Ok, "Note: 3 values were cut."},
        {Prompter::Kind::Confirmation, Prompter::Buttons::YesNo, Prompter::Answer::No,
         "Question: Replace them? [answered No: no one can be asked without a window]"},
        {Prompter::Kind::Confirmation, Prompter::Buttons::OkCancel, Prompter::Answer::Cancel,
         "Question: Delete them? [answered Cancel: no one can be asked without a window]"},
        {Prompter::Kind::Warning, Prompter::Buttons::OkIgnore, Prompter::Answer::Ignore,
         "Warning: Go back? [answered Ignore: no one can be asked without a window]"},
    };
    // Each case's shown text is cut from its expected line: the part after the first ": " and
    // before " [". For example, "Question: Replace them? [answered No: …]" gives "Replace them?".
    for (const Case &c : cases) {
        QString text;
        QTextStream err(&text);
        CommandLinePrompter prompter(err);
        QString line = QString::fromUtf8(c.line);
        const QString shown = line.section(QStringLiteral(": "), 1).section(QStringLiteral(" ["), 0, 0);
        EXPECT_EQ(prompter.ask(c.kind, shown, c.buttons), c.answer) << c.line;
        // QTextStream buffers, so it is flushed before the string is compared.
        err.flush();
        // A line break inside the text comes out as a space, so each box stays one line ending in
        // a newline.
        EXPECT_EQ(text, line.replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n'));
    }
    QString text;
    QTextStream err(&text);
    CommandLinePrompter prompter(err);
    // An input box gets no answer: input() returns nullopt and prints its title and prompt joined
    // by ": ".
    EXPECT_EQ(prompter.input(QStringLiteral("Renumber"), QStringLiteral("First number:"), QStringLiteral("1")),
              std::nullopt);
    err.flush();
    EXPECT_EQ(text, QStringLiteral("Question: Renumber: First number: [cancelled: no one can be asked without a "
                                   "window]\n"));
}
