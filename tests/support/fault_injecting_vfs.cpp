// Test helper of the settings store: the fault-injecting VFS. Every method passes through
// to the default VFS; the file methods count and fail writes, syncs and truncates.
#include "support/fault_injecting_vfs.h"

#include <cstring>

namespace qvtest
{

namespace
{

// The wrapper's file; the wrapped VFS's own file follows it in the same allocation.
struct cFile
{
    sqlite3_file base;
    sqlite3_file* real;
    cFaultInjectingVfs* owner;
};

cFaultInjectingVfs* ownerOf(sqlite3_vfs* vfs)
{
    return static_cast<cFaultInjectingVfs*>(vfs->pAppData);
}

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<cFile*>(file)->real;
}

int fileClose(sqlite3_file* file)
{
    return realOf(file)->pMethods->xClose(realOf(file));
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* real = realOf(file);
    sqlite3_int64 size = 0;
    const bool grows =
        real->pMethods->xFileSize(real, &size) != SQLITE_OK || offset + amount > size;
    const int fault =
        reinterpret_cast<cFile*>(file)->owner->nextOperation(SQLITE_IOERR_WRITE, grows);
    if (fault != SQLITE_OK)
        return fault;
    return real->pMethods->xWrite(real, buffer, amount, offset);
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    const int fault =
        reinterpret_cast<cFile*>(file)->owner->nextOperation(SQLITE_IOERR_TRUNCATE, false);
    if (fault != SQLITE_OK)
        return fault;
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

// Syncs are counted and may fail, but never reach the disk: what a power loss leaves is
// not what these tests check, and a test that syncs hundreds of times would crawl.
int fileSync(sqlite3_file* file, int)
{
    return reinterpret_cast<cFile*>(file)->owner->nextOperation(SQLITE_IOERR_FSYNC, false);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int fileLock(sqlite3_file* file, int level)
{
    const int result = realOf(file)->pMethods->xLock(realOf(file), level);
    if (result == SQLITE_BUSY)
        reinterpret_cast<cFile*>(file)->owner->lockRefused();
    return result;
}

int fileUnlock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int fileCheckReservedLock(sqlite3_file* file, int* reserved)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), reserved);
}

int fileControl(sqlite3_file* file, int operation, void* argument)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), operation, argument);
}

int fileSectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int fileDeviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->iVersion >= 2 && real->pMethods->xShmMap != nullptr
               ? real->pMethods->xShmMap(real, region, size, extend, memory)
               : SQLITE_IOERR_SHMMAP;
}

int fileShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->iVersion >= 2 && real->pMethods->xShmLock != nullptr
               ? real->pMethods->xShmLock(real, offset, n, flags)
               : SQLITE_IOERR_SHMLOCK;
}

void fileShmBarrier(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion >= 2 && real->pMethods->xShmBarrier != nullptr)
        real->pMethods->xShmBarrier(real);
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->iVersion >= 2 && real->pMethods->xShmUnmap != nullptr
               ? real->pMethods->xShmUnmap(real, deleteFlag)
               : SQLITE_OK;
}

// Memory-mapped reads are left out: every read goes through xRead.
int fileFetch(sqlite3_file*, sqlite3_int64, int, void** memory)
{
    *memory = nullptr;
    return SQLITE_OK;
}

int fileUnfetch(sqlite3_file*, sqlite3_int64, void*)
{
    return SQLITE_OK;
}

const sqlite3_io_methods fileMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* wrapper = reinterpret_cast<cFile*>(file);
    wrapper->base.pMethods = nullptr;
    wrapper->owner = ownerOf(vfs);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    const int result = root->xOpen(root, name, wrapper->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set.
    if (result == SQLITE_OK && wrapper->real->pMethods != nullptr)
        wrapper->base.pMethods = &fileMethods;
    return result;
}

int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDirectory)
{
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    return root->xDelete(root, name, syncDirectory);
}

int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result)
{
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    return root->xAccess(root, name, flags, result);
}

int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* output)
{
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    return root->xFullPathname(root, name, size, output);
}

void* vfsDlOpen(sqlite3_vfs* vfs, const char* name)
{
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    return root->xDlOpen(root, name);
}

void vfsDlError(sqlite3_vfs* vfs, int size, char* message)
{
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    root->xDlError(root, size, message);
}

void (*vfsDlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void)
{
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    return root->xDlSym(root, library, symbol);
}

void vfsDlClose(sqlite3_vfs* vfs, void* library)
{
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    root->xDlClose(root, library);
}

int vfsRandomness(sqlite3_vfs* vfs, int size, char* output)
{
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    return root->xRandomness(root, size, output);
}

int vfsSleep(sqlite3_vfs* vfs, int microseconds)
{
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    return root->xSleep(root, microseconds);
}

int vfsCurrentTime(sqlite3_vfs* vfs, double* now)
{
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    return root->xCurrentTime(root, now);
}

int vfsGetLastError(sqlite3_vfs* vfs, int size, char* message)
{
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    return root->xGetLastError != nullptr ? root->xGetLastError(root, size, message) : 0;
}

int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now)
{
    sqlite3_vfs* root = ownerOf(vfs)->wrapped();
    if (root->iVersion >= 2 && root->xCurrentTimeInt64 != nullptr)
        return root->xCurrentTimeInt64(root, now);
    double days = 0;
    const int result = root->xCurrentTime(root, &days);
    *now = static_cast<sqlite3_int64>(days * 86400000.0);
    return result;
}

}  // namespace

cFaultInjectingVfs::cFaultInjectingVfs()
{
    root = sqlite3_vfs_find(nullptr);
    vfs.iVersion = 2;
    vfs.szOsFile = static_cast<int>(sizeof(cFile)) + root->szOsFile;
    vfs.mxPathname = root->mxPathname;
    vfs.zName = "qv_fault_injecting";
    vfs.pAppData = this;
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    vfs.xDlOpen = vfsDlOpen;
    vfs.xDlError = vfsDlError;
    vfs.xDlSym = vfsDlSym;
    vfs.xDlClose = vfsDlClose;
    vfs.xRandomness = vfsRandomness;
    vfs.xSleep = vfsSleep;
    vfs.xCurrentTime = vfsCurrentTime;
    vfs.xGetLastError = vfsGetLastError;
    vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    sqlite3_vfs_register(&vfs, 1);
}

cFaultInjectingVfs::~cFaultInjectingVfs()
{
    sqlite3_vfs_unregister(&vfs);
    sqlite3_vfs_register(root, 1);
}

void cFaultInjectingVfs::failAt(unsigned n, faultKind faultToInject, bool persistent)
{
    kind = faultToInject;
    failPersistent = persistent;
    injected = false;
    counted = 0;
    failFrom = n;
}

int cFaultInjectingVfs::nextOperation(int ioErrorCode, bool growsFile)
{
    const unsigned number = ++counted;
    const unsigned first = failFrom.load();
    if (first == 0 || number < first || (number > first && !failPersistent))
        return SQLITE_OK;
    if (kind == faultKind::disk_full) {
        // A full disk still takes writes inside a file, syncs and truncates.
        if (ioErrorCode != SQLITE_IOERR_WRITE || !growsFile)
            return SQLITE_OK;
        injected = true;
        return SQLITE_FULL;
    }
    injected = true;
    return ioErrorCode;
}

}  // namespace qvtest
