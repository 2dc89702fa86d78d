// Test helper of the settings store: a SQLite VFS that wraps the default one, fails the
// N-th write, sync or truncate on purpose (an I/O error or a full disk) and counts the
// lock attempts refused because another connection holds the file.
#pragma once

#include <sqlite3.h>

#include <atomic>

namespace qvtest
{

// Registered as SQLite's default VFS for its lifetime, so every connection opened
// meanwhile goes through it; the previous default comes back afterwards. One at a time.
// Syncs are counted but not passed on to the disk.
class cFaultInjectingVfs
{
public:
    enum class faultKind
    {
        io_error,   // the operation fails with SQLITE_IOERR_WRITE, _FSYNC or _TRUNCATE
        disk_full,  // a write that grows a file fails with SQLITE_FULL
    };

    cFaultInjectingVfs();
    ~cFaultInjectingVfs();
    cFaultInjectingVfs(const cFaultInjectingVfs&) = delete;
    cFaultInjectingVfs& operator=(const cFaultInjectingVfs&) = delete;

    // Counts writes, syncs and truncates from now on and fails the n-th (1 is the next
    // one); with persistent set every later one fails too, as on a disk that went away.
    // n = 0 fails nothing.
    void failAt(unsigned n, faultKind kind = faultKind::io_error, bool persistent = false);
    // Writes, syncs and truncates since failAt, failed ones included.
    unsigned operations() const { return counted.load(); }
    // Whether a fault was injected since failAt.
    bool faultInjected() const { return injected.load(); }
    // Lock attempts refused with SQLITE_BUSY since construction.
    unsigned busyLocks() const { return refusedLocks.load(); }

    // Called by the file wrappers: the result code the operation gets, or SQLITE_OK to
    // let it run. growsFile tells a write that extends the file.
    int nextOperation(int ioErrorCode, bool growsFile);
    void lockRefused() { ++refusedLocks; }

    sqlite3_vfs* wrapped() const { return root; }

private:
    sqlite3_vfs vfs{};
    sqlite3_vfs* root = nullptr;
    std::atomic<unsigned> counted{0};
    std::atomic<unsigned> failFrom{0};
    std::atomic<bool> failPersistent{false};
    std::atomic<bool> injected{false};
    std::atomic<unsigned> refusedLocks{0};
    std::atomic<faultKind> kind{faultKind::io_error};
};

}  // namespace qvtest
