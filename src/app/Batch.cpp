/*
 * Runs the program without windows. It installs a stderr prompter if none is present, picks the
 * program folder and takes its one-copy lock, then copies in the shipped data and sets the global
 * folders. Next it runs start-up, either the copy-only kind or the full one, and then runs the one
 * batch command that was named. The connected database is closed at the end in every case. The
 * order matters: the lock comes before the folder is seeded or read, and the folders are set
 * before start-up reads them.
 */
#include "app/Batch.h"

#include "app/CommandLine.h"
#include "app/CopyStartUp.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/ProgramHome.h"
#include "app/StartUp.h"
#include "platform/CommandLinePrompter.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QTextStream>

#include <algorithm>

int Batch::run(const CommandLine &commandLine, const QString &exeDir, QTextStream &out, QTextStream &err)
{
    // Without a window, what the program tells or asks goes to stderr.
    CommandLinePrompter commandLinePrompter(err);
    // Clears the current prompter on every return, but only if this function installed it. A
    // prompter that was already there stays as it was, and the stack-local command-line prompter
    // is never left current once it is destroyed.
    struct PrompterScope {
        bool own = false;
        ~PrompterScope()
        {
            if (own)
                Prompter::setCurrent(nullptr);
        }
    } prompterScope;
    if (!Prompter::installed()) {
        Prompter::setCurrent(&commandLinePrompter);
        prompterScope.own = true;
    }

    const ProgramHome::Choice home =
        ProgramHome::resolve(commandLine.home, qEnvironmentVariable("STYLANO_HOME"), exeDir);
    if (!home.error.isEmpty()) {
        err << home.error << Qt::endl;
        return 1;
    }
    // The lock object lives until run() returns, so it covers start-up, the command and the
    // closing of the database.
    SingleInstance lock(home.path);
    if (!lock.acquire()) {
        if (lock.heldByAnother())
            err << "Stylano 6 is already running on " << home.path << " (it holds the lock file "
                << QDir::toNativeSeparators(lock.lockFilePath()) << "); close it first." << Qt::endl;
        else
            err << QString(lock.failureText()).replace(QLatin1Char('\n'), QLatin1Char(' ')) << Qt::endl;
        return 1;
    }
    ProgramHome::seedFrom(ProgramHome::shippedDataFolder(exeDir), home.path);
    programFolders() = ProgramFolders::forHome(home.path);

    // Start-up's data steps, with nobody to ask: no picture is chosen and
    // nothing is written back to the settings; notices go to stderr.
    const auto command = std::find_if(batchCommands().cbegin(), batchCommands().cend(),
                                      [&](const BatchCommand &c) { return c.option == commandLine.batch; });
    const bool copiesOnly = command != batchCommands().cend() && command->copiesOnly;
    const StartUpResult result = copiesOnly ? StartUpForCopy() : StartUp(StartUpHooks());
    // With --init, each line start-up reports (tables or files installed or upgraded) goes to out.
    if (commandLine.init) {
        for (const QString &line : result.changes)
            out << line << Qt::endl;
    }
    int status = 0;
    if (!result.completed) {
        err << (result.error.isEmpty() ? QStringLiteral("Start-up did not finish.") : result.error) << Qt::endl;
        status = 1;
    } else if (!commandLine.batch.isEmpty()) {
        for (const BatchCommand &c : batchCommands()) {
            if (c.option == commandLine.batch) {
                // A registered command with no run function exits with status 1.
                status = c.run ? c.run(commandLine.batchRequest, out, err) : 1;
                break;
            }
        }
    }
    // The database is closed even after a failed start-up or command. An error while closing sets
    // status 1 even if the command succeeded.
    if (Database::isConnected()) {
        try {
            Database::closeDataTables();
            Database::disconnect();
        } catch (const DatabaseError &e) {
            err << e.text() << Qt::endl;
            status = 1;
        }
    }
    return status;
}
