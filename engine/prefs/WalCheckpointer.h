#pragma once
// WalCheckpointer: folds SQLite's write-ahead log into the database file on a thread of its own.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// The fsyncs that folding takes then never land inside a frame's commit.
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

 private:
  void Run();

  std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  bool requested_ = false;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
