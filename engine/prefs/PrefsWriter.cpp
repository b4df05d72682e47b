#include "engine/prefs/PrefsWriter.h"

#include <pthread.h>
#include <sched.h>

namespace engine {

void PrefsBatch::Cover(PrefsBatch&& newer) {
  if (newer.wipe) {
    wipe = true;
    keys = std::move(newer.keys);
  } else {
    for (auto& [key, value] : newer.keys) keys.insert_or_assign(key, std::move(value));
  }
  playSeconds = newer.playSeconds;
  taken = newer.taken > taken ? newer.taken : taken;
}

PrefsWriter::PrefsWriter(std::function<bool(const PrefsBatch&)> commit) : commit_(std::move(commit)) {
  spent_.reserve(8);  // one or two between hand-overs
  thread_ = std::thread([this] { Run(); });
}

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::vector<PrefsBatch> PrefsWriter::TakeSpent() {
  std::vector<PrefsBatch> spent;
  spent.reserve(spent_.size());
  for (PrefsBatch& b : spent_) spent.push_back(std::move(b));
  spent_.clear();
  return spent;
}

void PrefsWriter::Queue(PrefsBatch&& batch) {
  queued_.Cover(std::move(batch));
  retry_ = true;
  busy_ = true;
}

void PrefsWriter::Hand(PrefsBatch&& batch) {
  std::vector<PrefsBatch> spent;  // freed here, after the lock
  {
    std::lock_guard lock(mutex_);
    Queue(std::move(batch));
    spent = TakeSpent();
  }
  wake_.notify_one();
}

bool PrefsWriter::TryHand(PrefsBatch& batch) {
  std::vector<PrefsBatch> spent;
  {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    Queue(std::move(batch));
    spent = TakeSpent();
  }
  batch = PrefsBatch{};
  wake_.notify_one();
  return true;
}

void PrefsWriter::Retry() {
  {
    std::lock_guard lock(mutex_);
    retry_ = true;
  }
  wake_.notify_one();
}

bool PrefsWriter::Drain() {
  std::unique_lock lock(mutex_);
  retry_ = true;
  wake_.notify_one();
  // Done when all landed, or when the writes were tried since and failed again.
  idle_.wait(lock, [this] { return !writing_ && (queued_.Empty() || (failed_ && !retry_)); });
  return queued_.Empty();
}

void PrefsWriter::Run() {
  // Woken by a frame, the writer must not take the frame's core from it: a batch thread is not
  // run ahead of the thread that woke it. Its weight stays the game's: with a lower one the
  // frames' tail grew in the prefs benchmark (something the frame needs waits for this thread).
  // Where the policy is refused it stays as it is.
  sched_param batch{};
  batch.sched_priority = 0;
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
  std::unique_lock lock(mutex_);
  for (;;) {
    // A failed batch waits to be asked again: a full disk is not hammered in a loop.
    wake_.wait(lock, [this] { return stop_ || (!queued_.Empty() && (!failed_ || retry_)); });
    if (stop_) break;
    retry_ = false;
    PrefsBatch batch = std::move(queued_);
    queued_ = PrefsBatch{};
    writing_ = true;
    lock.unlock();
    const bool landed = commit_(batch);
    lock.lock();
    writing_ = false;
    failed_ = !landed;
    if (landed) {
      spent_.push_back(std::move(batch));
    } else {
      // Kept under what was handed over meanwhile, which is newer.
      batch.Cover(std::move(queued_));
      queued_ = std::move(batch);
    }
    busy_ = !queued_.Empty();
    idle_.notify_all();
  }
}

}  // namespace engine
