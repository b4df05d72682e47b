#pragma once
// AsyncOperation: something that completes on a later frame (an asset request, a scene load).
// Timed sequences wait on isDone; a loading bar may show progress.
#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone = false;
  float progress = 0;  // 0 to 1; 1 once done
  // Runs once when the operation completes; at once if it is done already.
  void OnCompleted(std::function<void()> fn) {
    if (isDone) fn();
    else completed_.push_back(std::move(fn));
  }

 protected:
  void MarkDone() {
    progress = 1;
    isDone = true;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& f : callbacks) f();
  }

 private:
  std::vector<std::function<void()>> completed_;
};

}  // namespace engine
