/*
 * Test fixture that runs the backup, restore and renumber batch commands in this process against a
 * temporary program folder and returns each run's exit status and captured output. SetUp adds the
 * three commands to the program-wide batch command list, and TearDown takes them out again by
 * option name. Each call to run() passes its arguments to Batch::run with "--home" pointing at the
 * fixture's folder. It then resets session, settings and program folders, so the next run or
 * direct database access starts clean. The helpers between runs open the database only for the
 * length of one callback, write files, and snapshot the folder tree so two states can be compared.
 */
#pragma once

#include "utils/BackupCommands.h"
#include "utils/RenumberCommand.h"

#include "app/Batch.h"
#include "app/CommandLine.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"

#include "TempHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <gtest/gtest.h>

// Exit status of one command run, with everything it wrote to standard output and standard error.
struct CommandRun {
    int status;
    QString out, err;
};

// A small program folder worked on through the command line, in this
// process, as "stylano6 --home DIR ..." runs: --backup, --restore and
// --renumber are known. Program-wide state is put back after each run.
class BackupCommandHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each command is moved out of the returned list and added, so the three options exist
        // only for the length of one test.
        for (BatchCommand &c : BackupCommands::batchCommands())
            addBatchCommand(std::move(c));
        // Renumber is added by hand with its two options, "--order" (entered or artist) and
        // "--start N", both with an empty third field, and runRenumberCommand as the handler.
        addBatchCommand({QStringLiteral("--renumber"), QString(), QStringLiteral("renumber"),
                         {{QStringLiteral("--order"), QStringLiteral("entered|artist"), QString()},
                          {QStringLiteral("--start"), QStringLiteral("N"), QString()}},
                         runRenumberCommand});
    }
    void TearDown() override
    {
        // Matches by option name, so every entry with one of these options is removed, including
        // duplicates.
        batchCommands().removeIf([](const BatchCommand &c) {
            return c.option == "--backup" || c.option == "--restore" || c.option == "--renumber";
        });
    }

    CommandRun run(const QStringList &args)
    {
        QString out, err;
        QTextStream o(&out), e(&err);
        // The program name and "--home DIR" are put before the test's own arguments, so every run
        // works on this fixture's folder whatever the test passes.
        const int status =
            Batch::run(CommandLine::parse(QStringList{"stylano6", "--home", home.path()} + args), TempHome::binDir(), o, e);
        // Flushing moves any text still buffered in the streams into the strings before they are
        // returned.
        o.flush();
        e.flush();
        // Commands leave program-wide state behind. Resetting all three objects keeps one run's
        // session, settings or folders from carrying into the next run or into withDatabase.
        session() = Session();
        settings() = Settings();
        programFolders() = ProgramFolders();
        return {status, out, err};
    }

    // Works on the program folder's database between two runs.
    template <typename F>
    void withDatabase(F f)
    {
        // Connects to the Data subfolder. The data tables are closed before disconnecting, in that
        // order, so nothing stays open into the next command run.
        Database::connect(home.path() + "/Data");
        f();
        Database::closeDataTables();
        Database::disconnect();
    }

    // Every row of every table, in rowid order.
    QStringList allRows()
    {
        QStringList out;
        withDatabase([&] {
            for (const QString &table : Database::tableNames()) {
                // The table name is quoted and rows are taken in rowid order, so two dumps of the
                // same data compare equal line by line. Each line reads "table|cell|cell...".
                QSqlQuery q = Database::exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
                while (q.next()) {
                    QStringList cells{table};
                    for (int i = 0; i < q.record().count(); ++i)
                        cells << q.value(i).toString();
                    out << cells.join(u'|');
                }
            }
        });
        return out;
    }
    // One column of the record table, by RLOC.
    QStringList recordColumn(const QString &column)
    {
        QStringList out;
        withDatabase([&] {
            // The column name goes into the SQL unquoted, and rows come back sorted by RLOC.
            QSqlQuery q = Database::exec(QStringLiteral("SELECT %1 FROM recs ORDER BY RLOC").arg(column));
            while (q.next())
                out << q.value(0).toString();
        });
        return out;
    }

    void writeFile(const QString &relative, const QByteArray &bytes)
    {
        // Parent folders are made first. On a failed open, ASSERT_TRUE returns from this void
        // helper and the test fails.
        QDir().mkpath(QFileInfo(home.file(relative)).path());
        QFile f(home.file(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        // A missing or unreadable file gives an empty array, the same as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every file under the program folder with its bytes (links as their
    // target's name), leaving out the safety copies and the lock file.
    QMap<QString, QByteArray> snapshot()
    {
        QMap<QString, QByteArray> files;
        // Hidden and system entries are included and subfolders are walked, so every stored file
        // counts.
        QDirIterator it(home.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(home.path()).relativeFilePath(path);
            // Safety copies and the lock file are left out, so a snapshot from before a run
            // compares only against the folder's own files.
            if (relative.startsWith("Safety Copies/") || relative.endsWith(".lock"))
                continue;
            // A link is recorded as the text "link to " plus its target and is never read through.
            files.insert(relative, it.fileInfo().isSymLink() ? "link to " + it.fileInfo().symLinkTarget().toUtf8()
                                                             : contents(path));
        }
        return files;
    }
    QStringList safetyCopies()
    {
        // Names of the subfolders under "Safety Copies", sorted. The list is empty when that
        // folder does not exist.
        return QDir(home.file("Safety Copies")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    // home is the program folder the commands work on. elsewhere is a separate temporary folder
    // that holds backup targets outside it.
    TempHome home;
    TempHome elsewhere;
};
