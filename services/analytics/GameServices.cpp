/*
 * Starts the dependency check from Start, then polls its answer in Update until it has been
 * handled once. The worker and the main thread meet only in the shared atomics.
 */
#include "services/analytics/GameServices.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(GameServices);

void GameServices::InitData() {
  std::shared_ptr<State> state = state_;
  sdk::AnalyticsSdk::Of(world()).CheckAndFixDependenciesAsync([state](sdk::DependencyStatus status) {
    state->status.store(status);
    state->ready.store(status == sdk::DependencyStatus::Available, std::memory_order_release);
    // Stored last, so that once Update sees answered it also sees the status and ready values of
    // the same check.
    state->answered.store(true, std::memory_order_release);
  });
}

// The error line is written here, on the main thread, where the log lives.
void GameServices::Update() {
  if (reported_ || !state_->answered.load(std::memory_order_acquire)) return;
  reported_ = true;
  if (!state_->ready.load())
    engine::Log::Error(std::string("[GameServices] Could not resolve all analytics dependencies: ") +
                       sdk::DependencyStatusName(state_->status.load()));
}
