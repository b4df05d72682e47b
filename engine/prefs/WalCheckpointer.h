#pragma once
// WalCheckpointer: folds SQLite's write-ahead log into the database file on a thread of its own.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

// The fsyncs that folding takes then never land inside a frame's commit. That includes the one
// SQLite makes when a writer starts the log over after a complete fold: the thread starts it over
// itself. It folds behind a gate that the frame's commit only tries, so a frame never waits for
// a disk; the commit goes with a later frame.
class WalCheckpointer {
 public:
  explicit WalCheckpointer(std::string path);
  ~WalCheckpointer();  // lets a checkpoint under way finish
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Cheap: requests made while one runs merge into the next run.
  void Request();
  // Drops a pending request and waits for a pass under way to end, so that the caller can
  // checkpoint itself (SQLite runs one checkpoint at a time).
  void WaitIdle();
  // Waits until every request made so far has had its pass.
  void WaitDone();

  // The gate a commit passes: TryEnter for a frame's commit, which is put off when a fold holds
  // it; Enter for saves that must land (pause, quit).
  std::unique_lock<std::mutex> TryEnter() { return std::unique_lock(gate_, std::try_to_lock); }
  std::unique_lock<std::mutex> Enter() { return std::unique_lock(gate_); }

 private:
  void Run();
  void Fold(sqlite3* db);

  std::string path_;
  std::mutex mutex_;
  std::mutex gate_;
  std::condition_variable wake_, idle_;
  bool requested_ = false;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
