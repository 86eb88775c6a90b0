/*
 * Registers an SQLite file layer named "crashing" as the default, in front of the default layer
 * found at install time, and forwards every call to that real layer. Only sync and delete are
 * intercepted. Each numbers a moment in the shared State and records its text. When that number
 * equals crashAt, the call ends the process with _exit, either before or after forwarding, as
 * `when` says. Each shim file carries the real file's object right after its own fields, so a
 * single allocation of szOsFile serves both.
 */
#include "support/CrashingVfs.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <cstdlib>
#include <unistd.h>

namespace ketora::testing {

namespace {

// Shared by every callback and by the public methods. A crashAt of 0 never matches, because
// moments are numbered from 1, so in that case the state only counts.
struct State {
    sqlite3_vfs *real = nullptr;
    int crashAt = 0; // 0: only count
    CrashingVfs::When when = CrashingVfs::When::Before;
    int exitCode = 0;
    QStringList moments;
};

State &state()
{
    static State instance;
    return instance;
}

// A file of the shim: the real file's object follows it in the same allocation.
struct ShimFile {
    // base must be the first member. SQLite hands this struct over as an sqlite3_file, and realOf
    // and the other casts rely on that layout.
    sqlite3_file base;
    sqlite3_file *real;
    // The file's base name, cut by qstrncpy to fit 63 characters plus the terminator. It is used
    // only in sync moment texts.
    char name[64];
};

sqlite3_file *realOf(sqlite3_file *file)
{
    return reinterpret_cast<ShimFile *>(file)->real;
}

// Numbers the moment; ends the process before it when it is the chosen one.
bool reachMoment(const QString &what)
{
    State &s = state();
    s.moments.append(what);
    // The moment's number is the list size after appending. The first sync or delete is 1, so
    // crashAt 3 matches the third one.
    const bool chosen = s.crashAt == s.moments.size();
    // With After, the caller forwards the call first and then afterMoment exits. _exit skips
    // atexit handlers and stdio flushing, so the process writes nothing more once the chosen
    // moment has passed.
    if (chosen && s.when == CrashingVfs::When::Before)
        _exit(s.exitCode);
    return chosen;
}

void afterMoment(bool chosen)
{
    if (chosen)
        _exit(state().exitCode);
}

int shimClose(sqlite3_file *file)
{
    sqlite3_file *real = realOf(file);
    // A file the real layer left without methods has nothing to close, so SQLITE_OK is returned
    // without a call.
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    file->pMethods = nullptr;
    return rc;
}
int shimRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xRead(realOf(f), b, n, o); }
int shimWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xWrite(realOf(f), b, n, o); }
int shimTruncate(sqlite3_file *f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int shimSync(sqlite3_file *file, int flags)
{
    // The moment is numbered and recorded before the real sync, so a Before crash leaves the file
    // unsynced and an After crash leaves it synced.
    const bool chosen = reachMoment(QStringLiteral("sync ") + QString::fromUtf8(reinterpret_cast<ShimFile *>(file)->name));
    const int rc = realOf(file)->pMethods->xSync(realOf(file), flags);
    afterMoment(chosen);
    return rc;
}
int shimFileSize(sqlite3_file *f, sqlite3_int64 *size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int shimLock(sqlite3_file *f, int lock) { return realOf(f)->pMethods->xLock(realOf(f), lock); }
int shimUnlock(sqlite3_file *f, int lock) { return realOf(f)->pMethods->xUnlock(realOf(f), lock); }
int shimCheckReservedLock(sqlite3_file *f, int *out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int shimFileControl(sqlite3_file *f, int op, void *arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int shimSectorSize(sqlite3_file *f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int shimDeviceCharacteristics(sqlite3_file *f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int shimShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int shimShmLock(sqlite3_file *f, int offset, int n, int flags) { return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags); }
void shimShmBarrier(sqlite3_file *f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int shimShmUnmap(sqlite3_file *f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int shimFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **out) { return realOf(f)->pMethods->xFetch(realOf(f), o, n, out); }
int shimUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p) { return realOf(f)->pMethods->xUnfetch(realOf(f), o, p); }

// A version 3 table, so SQLite may also call the shared-memory and memory-map methods. Each of
// these is forwarded unchanged.
const sqlite3_io_methods shimMethods = {
    3,
    shimClose, shimRead, shimWrite, shimTruncate, shimSync, shimFileSize, shimLock, shimUnlock,
    shimCheckReservedLock, shimFileControl, shimSectorSize, shimDeviceCharacteristics,
    shimShmMap, shimShmLock, shimShmBarrier, shimShmUnmap, shimFetch, shimUnfetch,
};

int shimOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *shim = reinterpret_cast<ShimFile *>(file);
    // The real file's object lives in the bytes just after the ShimFile. install reserves that
    // space by adding the real layer's szOsFile.
    shim->real = reinterpret_cast<sqlite3_file *>(shim + 1);
    // A null name is a temporary file, and it appears as "(temporary)" in the moment texts.
    const QByteArray baseName = name ? QFileInfo(QString::fromUtf8(name)).fileName().toUtf8() : QByteArray("(temporary)");
    qstrncpy(shim->name, baseName.constData(), sizeof shim->name);
    sqlite3_vfs *real = state().real;
    const int rc = real->xOpen(real, name, shim->real, flags, outFlags);
    // The real layer sets its methods only on a file it opened; the shim follows suit.
    file->pMethods = shim->real->pMethods ? &shimMethods : nullptr;
    return rc;
}

int shimDelete(sqlite3_vfs *, const char *name, int syncDirectory)
{
    // Deleting a file such as a journal is a moment as well, so the process may end either before
    // or after the real delete.
    const bool chosen = reachMoment(QStringLiteral("delete ") + QFileInfo(QString::fromUtf8(name)).fileName());
    sqlite3_vfs *real = state().real;
    const int rc = real->xDelete(real, name, syncDirectory);
    afterMoment(chosen);
    return rc;
}

int shimAccess(sqlite3_vfs *, const char *name, int flags, int *out) { return state().real->xAccess(state().real, name, flags, out); }
int shimFullPathname(sqlite3_vfs *, const char *name, int n, char *out) { return state().real->xFullPathname(state().real, name, n, out); }
void *shimDlOpen(sqlite3_vfs *, const char *name) { return state().real->xDlOpen(state().real, name); }
void shimDlError(sqlite3_vfs *, int n, char *out) { state().real->xDlError(state().real, n, out); }
void (*shimDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void) { return state().real->xDlSym(state().real, handle, symbol); }
void shimDlClose(sqlite3_vfs *, void *handle) { state().real->xDlClose(state().real, handle); }
int shimRandomness(sqlite3_vfs *, int n, char *out) { return state().real->xRandomness(state().real, n, out); }
int shimSleep(sqlite3_vfs *, int microseconds) { return state().real->xSleep(state().real, microseconds); }
int shimCurrentTime(sqlite3_vfs *, double *out) { return state().real->xCurrentTime(state().real, out); }
int shimGetLastError(sqlite3_vfs *, int n, char *out) { return state().real->xGetLastError(state().real, n, out); }
int shimCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out) { return state().real->xCurrentTimeInt64(state().real, out); }

void install()
{
    // Static, so the registered struct outlives this call; SQLite keeps using its address after
    // registration.
    static sqlite3_vfs shim;
    State &s = state();
    // A later call returns here, leaving the shim and the real layer it captured as they are.
    if (s.real)
        return;
    // The library is initialised first so that sqlite3_vfs_find can return the default layer. That
    // layer becomes the real one.
    sqlite3_initialize();
    s.real = sqlite3_vfs_find(nullptr);
    shim = sqlite3_vfs{};
    // A version 2 table, which reaches xCurrentTimeInt64. The version 3 system-call hooks stay
    // null from the value-initialisation above.
    shim.iVersion = 2;
    // For example, if the real layer needs 120 bytes per file, SQLite allocates sizeof(ShimFile) +
    // 120 bytes for each file, with the shim's fields first.
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + s.real->szOsFile;
    shim.mxPathname = s.real->mxPathname;
    shim.zName = "crashing";
    shim.xOpen = shimOpen;
    shim.xDelete = shimDelete;
    shim.xAccess = shimAccess;
    shim.xFullPathname = shimFullPathname;
    shim.xDlOpen = shimDlOpen;
    shim.xDlError = shimDlError;
    shim.xDlSym = shimDlSym;
    shim.xDlClose = shimDlClose;
    shim.xRandomness = shimRandomness;
    shim.xSleep = shimSleep;
    shim.xCurrentTime = shimCurrentTime;
    shim.xGetLastError = shimGetLastError;
    shim.xCurrentTimeInt64 = shimCurrentTimeInt64;
    // The 1 makes the shim the default, so connections opened later without naming a layer go
    // through it. A failed registration ends the process.
    if (sqlite3_vfs_register(&shim, 1) != SQLITE_OK)
        std::abort();
}

} // namespace

void CrashingVfs::installCounting()
{
    install();
}

void CrashingVfs::installCrashingAt(int moment, When when, int exitCode)
{
    // Numbering runs from the first install, so a moment counts every sync and delete since then,
    // including those made while only counting.
    install();
    state().crashAt = moment;
    state().when = when;
    state().exitCode = exitCode;
}

QStringList CrashingVfs::moments()
{
    return state().moments;
}

} // namespace ketora::testing
