#include "engine/prefs/WalCheckpointer.h"

#include <sqlite3.h>

namespace engine {

WalCheckpointer::WalCheckpointer(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void WalCheckpointer::Request() {
  {
    std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::WaitIdle() {
  std::unique_lock lock(mutex_);
  requested_ = false;
  idle_.wait(lock, [this] { return !running_; });
}

void WalCheckpointer::Fold(sqlite3* db) {
  // The game's commits are held at the gate for the whole fold: a write to the log while the
  // fold's fsyncs run may wait for the file system's journal, milliseconds inside a frame. Put
  // off, they go with the next frame's commit.
  std::lock_guard gate(gate_);
  // Passive: never waits for a reader. A failure costs nothing; the log is folded on the next
  // request.
  int logged = 0, folded = 0;
  if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded) != SQLITE_OK) return;
  if (logged <= 1 || folded != logged) return;  // nothing new, or a reader kept some back
  // One write of our own starts the log over while nothing else writes. Left folded to the end,
  // the log would be started over by the game's next commit, with an fsync inside its frame. It
  // must change a byte: SQLite writes nothing for a row rewritten as it was.
  sqlite3_exec(db, "UPDATE prefs_stamp SET folds = folds + 1", nullptr, nullptr, nullptr);
}

void WalCheckpointer::WaitDone() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !requested_ && !running_; });
}

void WalCheckpointer::Run() {
  // A connection of its own: SQLite connections are not to be shared between threads here.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    db = nullptr;
  }
  if (db) {
    sqlite3_busy_timeout(db, 100);
    sqlite3_wal_autocheckpoint(db, 0);
    // The log this connection starts over is cut back to the size the store's own keeps, and its
    // one commit needs no fsync of its own, as the store's do not.
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=1048576", nullptr, nullptr, nullptr);
    // A connection learns that the database is in WAL mode only once it has read from it.
    sqlite3_exec(db, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
  }
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return requested_ || stop_; });
    if (stop_) break;
    requested_ = false;
    running_ = true;
    lock.unlock();
    if (db) Fold(db);
    lock.lock();
    running_ = false;
    idle_.notify_all();
  }
  lock.unlock();
  sqlite3_close(db);
}

}  // namespace engine
