#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

TEST(Prompter, ScriptedAnswersInOrderAndRecordsEveryText)
{
    ScriptedPrompter p;
    p.answer(Prompter::Answer::Yes).answer(Prompter::Answer::Cancel);
    Prompter &cur = Prompter::current();
    cur.information("Done");
    EXPECT_TRUE(cur.yesNo("Enter another record?"));
    EXPECT_FALSE(cur.okCancel("Delete it?"));
    EXPECT_EQ(p.texts(), QStringList({"Done", "Enter another record?", "Delete it?"}));
    EXPECT_EQ(p.unansweredLeft(), 0);
}

TEST(Prompter, SilentPrompterWhenNoneInstalledSaysNo)
{
    EXPECT_FALSE(Prompter::current().yesNo("anything?"));
    EXPECT_EQ(Prompter::current().ask(Prompter::Kind::Warning, "x", Prompter::Buttons::OkIgnore),
              Prompter::Answer::Ignore);
}
