/*
 * Tests the safety copy made before a bulk change. The data file is copied into a timestamped
 * folder under the safety-copy root, and a repeat in the same minute gets a numbered folder
 * instead of overwriting. Only the newest KeepNewest copies are kept. Operation names are reduced
 * to one path component. A failed copy makes makeOrAsk ask whether to go on.
 */
#include "app/SafetyCopy.h"

#include "ScriptedPrompter.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are created first, so a path like Data/SL6Data.db can be written into an
    // empty home.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SafetyCopy, CopiesTheDataFileIntoAFolderShapedLikeABackup)
{
    TempHome home;
    writeFile(home.path() + "/Data/SL6Data.db", "catalogue bytes");
    const QDateTime when(QDate(2026, 12, 13), QTime(18, 5));

    const auto first = SafetyCopy::make(home.path(), "Renumber Records", when);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    // The folder name is the date, the hour and minute joined by a dot, and then the operation's
    // name.
    EXPECT_EQ(QFileInfo(first.folder).fileName().toStdString(), "2026-12-13 18.05 Renumber Records");
    EXPECT_EQ(readFile(first.folder + "/Data/SL6Data.db"), "catalogue bytes");

    // The same operation in the same minute never writes over the first copy.
    writeFile(home.path() + "/Data/SL6Data.db", "changed");
    const auto second = SafetyCopy::make(home.path(), "Renumber Records", when);
    ASSERT_TRUE(second.ok);
    // A second copy in the same minute gets " (2)" appended, and the first folder keeps the bytes
    // it was made with.
    EXPECT_EQ(QFileInfo(second.folder).fileName().toStdString(), "2026-12-13 18.05 Renumber Records (2)");
    EXPECT_EQ(readFile(first.folder + "/Data/SL6Data.db"), "catalogue bytes");
    EXPECT_EQ(readFile(second.folder + "/Data/SL6Data.db"), "changed");
}

TEST(SafetyCopy, KeepsTheNewestTenAndNamesStayInsideTheFolder)
{
    TempHome home;
    writeFile(home.path() + "/Data/SL6Data.db", "x");
    for (int i = 0; i < 13; ++i)
        ASSERT_TRUE(SafetyCopy::make(home.path(), "../../Find/Replace", QDateTime(QDate(2026, 1, 1 + i), QTime(9, 0))).ok);
    const QStringList left = QDir(SafetyCopy::rootFolder(home.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Thirteen copies on consecutive days leave KeepNewest folders. The name starts with the date,
    // so name order is time order, and the three oldest days are the ones removed.
    ASSERT_EQ(left.size(), SafetyCopy::KeepNewest);
    EXPECT_EQ(left.first().toStdString(), "2026-01-04 09.00 Find Replace");
    EXPECT_EQ(left.last().toStdString(), "2026-01-13 09.00 Find Replace");
}

TEST(SafetyCopy, AFailedCopyAsksWhetherToGoOn)
{
    TempHome home; // no data file
    ScriptedPrompter prompter;
    // Answers are queued in order, No then Yes. With no data file each copy fails, so the first
    // call returns false and the second true.
    prompter.answer(Prompter::Answer::No).answer(Prompter::Answer::Yes);
    EXPECT_FALSE(SafetyCopy::makeOrAsk(home.path(), "Renumber Records"));
    EXPECT_TRUE(SafetyCopy::makeOrAsk(home.path(), "Renumber Records"));
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_TRUE(prompter.shown().first().text.contains("could not be made before \"Renumber Records\""));
}
