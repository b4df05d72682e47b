#pragma once
// GameServices: starts the analytics SDK and says when it is ready. The SDK's check finishes on
// its own thread, which only ever sets the shared flag; the game reads it on the main thread.
#include <atomic>
#include <memory>

#include "foundation/common/Singleton.h"
#include "services/sdk/AnalyticsSdk.h"

class GameServices : public KeloExtension::Singleton<GameServices> {
 public:
  void InitData();
  bool AnalyticsReady() const { return state_->ready.load(std::memory_order_acquire); }

 protected:
  void Start() override { InitData(); }
  void Update() override;

 private:
  struct State {
    std::atomic<bool> ready{false};
    std::atomic<bool> answered{false};
    std::atomic<sdk::DependencyStatus> status{sdk::DependencyStatus::Available};
  };
  // Shared with the SDK's thread, which may finish after we are gone.
  std::shared_ptr<State> state_ = std::make_shared<State>();
  bool reported_ = false;
};
