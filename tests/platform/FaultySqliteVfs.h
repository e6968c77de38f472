// An SQLite file layer over the default one that fails on demand: a lock that stays busy, a full
// disk, an I/O error, a file that cannot be opened. The preference store's tests open through it
// by name to see what each fault does to the player's values.
#pragma once

#include <sqlite3.h>

#include <cstring>

namespace faulty_vfs {

enum class Fault { None, Busy, Full, IoErrorOnRead, IoErrorOnWrite, CannotOpen, ReadOnlyMedium };

inline Fault& Current() {
    static Fault fault = Fault::None;
    return fault;
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;  // lives right after this struct, in the memory SQLite gave us
};

inline sqlite3_vfs* Real() { return static_cast<sqlite3_vfs*>(sqlite3_vfs_find(nullptr)); }
inline sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

inline int Close(sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); }
inline int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    if (Current() == Fault::IoErrorOnRead) return SQLITE_IOERR_READ;
    return RealOf(f)->pMethods->xRead(RealOf(f), buf, n, off);
}
inline int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    if (Current() == Fault::Full) return SQLITE_FULL;
    if (Current() == Fault::IoErrorOnWrite) return SQLITE_IOERR_WRITE;
    return RealOf(f)->pMethods->xWrite(RealOf(f), buf, n, off);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); }
// Flushes to the disk asked for through this layer, counted.
inline int& Syncs() {
    static int syncs = 0;
    return syncs;
}
inline int Sync(sqlite3_file* f, int flags) {
    ++Syncs();
    return RealOf(f)->pMethods->xSync(RealOf(f), flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); }
inline int Lock(sqlite3_file* f, int level) {
    if (Current() == Fault::Busy) return SQLITE_BUSY;
    return RealOf(f)->pMethods->xLock(RealOf(f), level);
}
inline int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
inline int CheckReservedLock(sqlite3_file* f, int* out) {
    return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
}
inline int FileControl(sqlite3_file* f, int op, void* arg) {
    return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
}
inline int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
inline int DeviceCharacteristics(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
inline int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
}
inline int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    // Writers and checkpoints are kept out; readers of the log get in, as with a real writer.
    if (Current() == Fault::Busy && (flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE)) return SQLITE_BUSY;
    return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
}
inline void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
inline int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); }
inline int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;  // no memory-mapped reads: every read goes through Read, where faults are
    return SQLITE_OK;
}
inline int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return RealOf(f)->pMethods->xUnfetch(RealOf(f), off, p); }

inline const sqlite3_io_methods& Methods() {
    static const sqlite3_io_methods methods = {
        3,        Close,       Read,      Write,      Truncate, Sync,     FileSize,
        Lock,     Unlock,      CheckReservedLock,     FileControl,        SectorSize,
        DeviceCharacteristics, ShmMap,    ShmLock,    ShmBarrier,         ShmUnmap,
        Fetch,    Unfetch,
    };
    return methods;
}

inline int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    (void)vfs;
    if (Current() == Fault::CannotOpen) return SQLITE_CANTOPEN;
    if (Current() == Fault::ReadOnlyMedium)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
    file->base.pMethods = (rc == SQLITE_OK && file->real->pMethods) ? &Methods() : nullptr;
    return rc;
}

// The layer's name for PrefStore::OpenOptions::vfs (registered on first use).
inline const char* Name() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v = *Real();
        v.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
        v.zName = "kelvaro-faulty";
        v.xOpen = Open;
        v.pNext = nullptr;
        return v;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    (void)registered;
    return vfs.zName;
}

}  // namespace faulty_vfs
