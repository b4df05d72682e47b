#pragma once
// LaterCalls: what a stand-in SDK has to say is never said inside the call that asked: it is
// posted here and delivered on a later frame, once its delay in real time has passed, the way a
// vendor SDK answers from its own thread.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/World.h"

namespace sdk {

class LaterCalls {
 public:
  explicit LaterCalls(engine::World& world) : world_(world) {}

  void Post(float delaySeconds, std::function<void()> call) {
    calls_.push_back({world_.time.unscaledTime + delaySeconds, world_.time.frameCount, std::move(call)});
  }
  // Runs what is due, in the order it was posted; calls posted meanwhile wait for a later frame.
  void RunDue() {
    std::vector<Call> due;
    std::erase_if(calls_, [&](Call& c) {
      if (c.postedFrame >= world_.time.frameCount || c.due > world_.time.unscaledTime + 1e-5f) return false;
      due.push_back(std::move(c));
      return true;
    });
    for (Call& c : due) c.run();
  }
  size_t Pending() const { return calls_.size(); }
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    double due;
    int64_t postedFrame;
    std::function<void()> run;
  };
  engine::World& world_;
  std::vector<Call> calls_;
};

}  // namespace sdk
