/*
 * Tests help lookup with a fixture that points the global program folders at a temporary home. It
 * also swaps the URL opener's handler for one that records each URL, so tests see which page would
 * open without launching anything. SetUp saves both globals and TearDown restores them. The
 * handler captures this, so it must be replaced before the fixture is destroyed.
 */
#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "platform/UrlOpener.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class HelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = programFolders();
        programFolders() = ProgramFolders::forHome(m_home.path());
        m_oldHandler = UrlOpener::setHandler([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        UrlOpener::setHandler(m_oldHandler);
        programFolders() = m_saved;
    }
    void installPages(const QStringList &names)
    {
        QDir().mkpath(m_home.file("Help"));
        for (const QString &n : names) {
            QFile f(m_home.file("Help/" + n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<html></html>");
        }
    }

    TempHome m_home;
    ProgramFolders m_saved;
    UrlOpener::Handler m_oldHandler;
    QList<QUrl> m_opened;
};

} // namespace

TEST_F(HelpTest, TopicsOpenTheirPageOrTheContents)
{
    // A topic maps to its own name plus .html, with spaces kept; an empty or unknown topic falls
    // back to index.html.
    installPages({"index.html", "Introduction.html", "CSV Separator.html"});
    struct Case {
        QString topic, page;
    } cases[] = {
        {"", "index.html"},
        {"Introduction", "Introduction.html"},
        {"CSV Separator", "CSV Separator.html"},
        {"NoSuchTopic", "index.html"},
    };
    for (const Case &c : cases) {
        m_opened.clear();
        EXPECT_TRUE(openHelp(c.topic));
        ASSERT_EQ(m_opened.size(), 1);
        EXPECT_EQ(m_opened.first(), QUrl::fromLocalFile(m_home.file("Help/" + c.page))) << c.topic.toStdString();
    }
}

TEST_F(HelpTest, WithoutHelpPagesNothingOpens)
{
    // No Help folder exists here, since installPages is not called.
    EXPECT_FALSE(Help::available());
    EXPECT_FALSE(Help::openContents());
    EXPECT_FALSE(openHelp("Introduction"));
    EXPECT_TRUE(m_opened.isEmpty());
}
