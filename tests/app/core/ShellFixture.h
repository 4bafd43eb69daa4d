#pragma once

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/ProgramHome.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "platform/UrlOpener.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"

#include <QList>
#include <QUrl>
#include <gtest/gtest.h>

// A fresh program folder filled from the build's installed copies, with
// the program-wide state (folders, settings, session flags, connection)
// reset around each test, a scripted prompter and a browser that only
// notes what it was asked to open.
class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProgramHome::seedFrom(TempHome::binDir(), home.path());
        programFolders() = ProgramFolders::forHome(home.path());
        settings() = Settings();
        session() = Session();
        oldOpener = UrlOpener::setHandler([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        UrlOpener::setHandler(oldOpener);
        if (Database::isConnected())
            Database::disconnect();
        programFolders() = ProgramFolders();
        settings() = Settings();
        session() = Session();
    }
    QString dataFile(const QString &name) const { return programFolders().data + name; }

    TempHome home;
    ScriptedPrompter prompter;
    QList<QUrl> opened;
    UrlOpener::Handler oldOpener;
};
