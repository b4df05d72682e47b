#pragma once
// FullDiskVfs: SQLite's own file system with a switch that makes the disk full: while it is on,
// a write that would make a file longer fails with SQLITE_FULL, as on a disk with no free block
// left; writes into space a file already has still land. Registered as the default for as long
// as it lives, so the store and its folding thread both meet it.
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace prefs_test {

class FullDiskVfs {
 public:
  FullDiskVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "full-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FullDiskVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  void SetFull(bool full) { full_ = full; }
  int Refused() const { return refused_; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    FullDiskVfs* owner;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* self = static_cast<FullDiskVfs*>(vfs->pAppData);
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->owner = self;
    const int rc = self->real_->xOpen(self->real_, name, file->real, flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? &kMethods : nullptr;
    return rc;
  }
  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }
  static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    FullDiskVfs* self = reinterpret_cast<File*>(f)->owner;
    sqlite3_int64 size = 0;
    if (self->full_ && Real(f)->pMethods->xFileSize(Real(f), &size) == SQLITE_OK && at + n > size) {
      ++self->refused_;
      return SQLITE_FULL;
    }
    return Real(f)->pMethods->xWrite(Real(f), p, n, at);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); }
  static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); }
  static int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
  static int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
  static int CheckLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
  static int Control(sqlite3_file* f, int op, void* arg) {
    // Growing a file ahead of its writes would slip past the switch.
    if (op == SQLITE_FCNTL_SIZE_HINT && reinterpret_cast<File*>(f)->owner->full_) return SQLITE_FULL;
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
  static int ShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), i, size, extend, p);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }

  static constexpr sqlite3_io_methods kMethods = {
      2,        &Close,  &Read,    &Write,      &Truncate, &Sync,     &FileSize,   &Lock,    &Unlock,
      &CheckLock, &Control, &SectorSize, &Device, &ShmMap, &ShmLock, &ShmBarrier, &ShmUnmap, nullptr, nullptr};

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  std::atomic<bool> full_{false};
  std::atomic<int> refused_{0};
};

}  // namespace prefs_test
