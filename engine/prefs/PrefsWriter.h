#pragma once
// PrefsWriter: commits the store's writes on a thread of its own, in the order they were made.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

// What one or more frames changed, merged: the newest value of each key (none: deleted), after
// clearing everything when `wipe` is set.
struct PrefsBatch {
  using Value = std::variant<int32_t, float, std::string>;
  bool wipe = false;
  std::unordered_map<std::string, std::optional<Value>> keys;
  double playSeconds = 0;  // the play time of the newest frame in it
  uint64_t taken = 0;      // the number of the newest hand-over in it (the store counts them)

  bool Empty() const { return !wipe && keys.empty(); }
  // Lays a newer batch over this one.
  void Cover(PrefsBatch&& newer);
};

// A frame hands its changes over and goes on: a slow write, a fold holding the log or a full disk
// stall this thread, never the frame. A batch that fails to commit is kept, under whatever came
// after it, and tried again when asked (Retry) or with the next hand-over; nothing is dropped.
class PrefsWriter {
 public:
  // `commit` runs on the thread and tells whether the batch landed.
  explicit PrefsWriter(std::function<bool(const PrefsBatch&)> commit);
  ~PrefsWriter();  // lets a commit under way end; what is still queued stays unwritten
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  void Hand(PrefsBatch&& batch);
  // As Hand, but never waits for the thread: false while it holds the queue, and the batch stays
  // with the caller, to go with the next.
  bool TryHand(PrefsBatch& batch);
  // Tries a failed batch again.
  void Retry();
  // Something handed over has not landed yet (queued, being written, or failed). Never waits.
  bool Busy() const { return busy_.load(std::memory_order_acquire); }
  // Waits until the writes handed over so far have landed, or failed once more; true when they
  // all landed. With the thread idle afterwards, the caller may use the database itself.
  bool Drain();

 private:
  void Run();
  void Queue(PrefsBatch&& batch);  // under the lock
  std::vector<PrefsBatch> TakeSpent();  // under the lock

  std::function<bool(const PrefsBatch&)> commit_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  PrefsBatch queued_;
  // Batches that landed, freed by the thread that made them: a free into another thread's heap
  // takes that heap's lock, and a frame must never wait for this thread to let go of it.
  std::vector<PrefsBatch> spent_;
  bool writing_ = false;
  bool failed_ = false;  // the last attempt failed; queued_ holds its batch
  bool retry_ = false;
  bool stop_ = false;
  std::atomic<bool> busy_ = false;  // what the lock guards, for readers that must not wait
  std::thread thread_;
};

}  // namespace engine
