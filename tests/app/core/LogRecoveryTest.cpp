// A run cut short while SQLite writes its log into the data file (a
// checkpoint) leaves a half-written file beside a whole log. Start-up must
// recover every committed record from them, whichever write was the last.
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/StartUp.h"

#include "DataFileFixtures.h"
#include "TempHome.h"

#include <QDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <cstring>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace DataFileFixtures;

namespace {

// A file layer over the system's own that counts the writes made to files
// (writes, syncs, truncations) and, at the chosen one, stops as a kill or a
// failing disk would: Kill writes half of that write and ends the process
// at once; Fail refuses that write and every later one.
enum class Cut { Kill, Fail };

struct CutState {
    sqlite3_vfs *base = nullptr;
    int cutAt = 0;
    int writes = 0;
    Cut cut = Cut::Kill;
    bool failing = false;
};
CutState g_cut;

constexpr int kKilledStatus = 77;
constexpr int kFinishedStatus = 3;

struct CutFile {
    sqlite3_file file;
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<CutFile *>(f)->real;
}

// True when this write is the one to cut (or comes after a failure).
bool reachesCut()
{
    if (g_cut.failing)
        return true;
    if (++g_cut.writes < g_cut.cutAt)
        return false;
    g_cut.failing = true;
    return true;
}

int cutWrite(sqlite3_file *f, const void *data, int amount, sqlite3_int64 offset)
{
    if (reachesCut()) {
        if (g_cut.cut == Cut::Kill) {
            real(f)->pMethods->xWrite(real(f), data, amount / 2, offset);
            _exit(kKilledStatus);
        }
        return SQLITE_IOERR_WRITE;
    }
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}

int cutTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    if (reachesCut()) {
        if (g_cut.cut == Cut::Kill)
            _exit(kKilledStatus);
        return SQLITE_IOERR_TRUNCATE;
    }
    return real(f)->pMethods->xTruncate(real(f), size);
}

int cutSync(sqlite3_file *f, int flags)
{
    if (reachesCut()) {
        if (g_cut.cut == Cut::Kill)
            _exit(kKilledStatus);
        return SQLITE_IOERR_FSYNC;
    }
    return real(f)->pMethods->xSync(real(f), flags);
}

int cutClose(sqlite3_file *f)
{
    return real(f)->pMethods->xClose(real(f));
}
int cutRead(sqlite3_file *f, void *data, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), data, amount, offset);
}
int cutFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int cutLock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}
int cutUnlock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}
int cutCheckReservedLock(sqlite3_file *f, int *out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int cutFileControl(sqlite3_file *f, int op, void *arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int cutSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int cutDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int cutShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int cutShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void cutShmBarrier(sqlite3_file *f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}
int cutShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
// No memory-mapped pages: every page is read and written through the calls above.
int cutFetch(sqlite3_file *, sqlite3_int64, int, void **out)
{
    *out = nullptr;
    return SQLITE_OK;
}
int cutUnfetch(sqlite3_file *, sqlite3_int64, void *)
{
    return SQLITE_OK;
}

const sqlite3_io_methods kCutMethods = {
    3,           cutClose,      cutRead,         cutWrite,           cutTruncate,  cutSync,
    cutFileSize, cutLock,       cutUnlock,       cutCheckReservedLock, cutFileControl, cutSectorSize,
    cutDeviceCharacteristics, cutShmMap, cutShmLock, cutShmBarrier, cutShmUnmap, cutFetch, cutUnfetch};

int cutOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *cf = reinterpret_cast<CutFile *>(f);
    cf->real = reinterpret_cast<sqlite3_file *>(cf + 1);
    const int rc = g_cut.base->xOpen(g_cut.base, name, cf->real, flags, outFlags);
    f->pMethods = cf->real->pMethods ? &kCutMethods : nullptr;
    return rc;
}

sqlite3_vfs *cutVfs()
{
    static sqlite3_vfs vfs = [] {
        g_cut.base = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v = *g_cut.base;
        v.szOsFile = int(sizeof(CutFile)) + g_cut.base->szOsFile;
        v.zName = "cut-at-write";
        v.pAppData = nullptr;
        v.xOpen = cutOpen;
        return v;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? &vfs : nullptr;
}

// In a child process: writes the log of the data file at path into the
// file with the cut at write `cutAt`. The child's exit status says
// whether the cut was reached (kKilledStatus, or kFinishedStatus after a
// failure) or the checkpoint finished before it (0).
int checkpointCutAt(const QString &path, Cut cut, int cutAt)
{
    const QByteArray file = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        g_cut.cut = cut;
        g_cut.cutAt = cutAt;
        g_cut.writes = 0;
        g_cut.failing = false;
        sqlite3 *db = nullptr;
        if (!cutVfs() || sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, "cut-at-write") != SQLITE_OK)
            _exit(1);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        // Closing the last connection writes the log in once more and
        // removes it: more writes to cut.
        sqlite3_close(db);
        _exit(g_cut.failing ? kFinishedStatus : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A small catalogue in write-ahead mode whose last saves are all still in
// its log: the default data plus `added` records with long remarks, saved
// in several commits.
bool writeCatalogueWithLog(const QString &path, int added)
{
    if (!copyDefaultDatabase(path))
        return false;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr)
              == SQLITE_OK;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    for (int i = 0; ok && i < added; ++i) {
        if (i % 10 == 0)
            ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        const QByteArray sql = "INSERT INTO recs (ARTISTA, TITLEA1, REMARKS) VALUES ('Artist "
                               + QByteArray::number(i) + "', 'Title', '" + QByteArray(600, char('a' + i % 26)) + "')";
        ok = ok && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (i % 10 == 9 || i == added - 1)
            ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return ok && QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

QVariant scalar(const QString &sql)
{
    QSqlQuery q = Database::exec(sql);
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

TEST(LogRecovery, CheckpointCutAtAnyWriteLosesNoCommittedRecord)
{
    ASSERT_NE(cutVfs(), nullptr);
    TempHome scratch;
    const QString base = scratch.file(QStringLiteral("base.db"));
    constexpr int added = 60;
    ASSERT_TRUE(writeCatalogueWithLog(base, added));
    const QByteArray file = readBytes(base);
    const QByteArray log = readBytes(base + QStringLiteral("-wal"));
    qint64 expected = 0;
    {
        Connection c(base);
        expected = c.value(QStringLiteral("SELECT count(*) FROM recs")).toLongLong();
    }
    ASSERT_EQ(expected, added + 1);

    for (const Cut cut : {Cut::Kill, Cut::Fail}) {
        int cutsTried = 0;
        for (int at = 1; at < 400; ++at) {
            SCOPED_TRACE((cut == Cut::Kill ? "killed at write " : "failed at write ") + std::to_string(at));
            TempHome home;
            ProgramFolders folders = ProgramFolders::forHome(home.path());
            ASSERT_TRUE(folders.createMissing());
            folders.defaultData = TempHome::defaultDataDir() + QLatin1Char('/');
            const QString path = folders.data + QStringLiteral("SL6Data.db");
            ASSERT_TRUE(writeBytes(path, file));
            ASSERT_TRUE(writeBytes(path + QStringLiteral("-wal"), log));

            const int status = checkpointCutAt(path, cut, at);
            ASSERT_TRUE(status == 0 || status == kKilledStatus || status == kFinishedStatus) << status;

            programFolders() = folders;
            session() = Session();
            const StartUpResult result = StartUp(StartUpHooks());
            EXPECT_TRUE(result.completed) << result.error.toStdString();
            if (result.completed) {
                EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM recs")).toLongLong(), expected);
                EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
                EXPECT_TRUE(Database::notices().isEmpty()) << Database::notices().join(' ').toStdString();
            }
            EXPECT_TRUE(QDir(folders.data).entryList({QStringLiteral("*.stale*")}, QDir::Files).isEmpty());
            Database::disconnect();
            programFolders() = ProgramFolders();
            session() = Session();
            if (status == 0)
                break; // the checkpoint ran to its end before this write
            ++cutsTried;
        }
        EXPECT_GT(cutsTried, 5) << "the checkpoint made too few writes to cut";
    }
}
