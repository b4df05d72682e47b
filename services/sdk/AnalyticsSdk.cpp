/*
 * Runs the dependency check on one worker thread and records events on the calling thread. The
 * check gets copies of its settings and reports only through the continuation. An event becomes
 * one JSON record, which is appended to the file and also kept in a bounded list in memory.
 */
#include "services/sdk/AnalyticsSdk.h"

#include <chrono>

namespace sdk {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

AnalyticsSdk& AnalyticsSdk::Of(engine::World& world) {
  if (auto* s = world.GetService<AnalyticsSdk>()) return *s;
  return world.Emplace<AnalyticsSdk>(world);
}

AnalyticsSdk::~AnalyticsSdk() { WaitForCheck(); }

// Must not be called from the continuation, since the worker would then try to join itself.
void AnalyticsSdk::WaitForCheck() {
  if (check_.joinable()) check_.join();
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  // Assigning over a thread that is still joinable ends the program, so an earlier check is joined
  // first. A second call therefore blocks until the first continuation has returned.
  WaitForCheck();
  const DependencyStatus status = status_.load();
  const int ms = checkMilliseconds_;
  check_ = std::thread([status, ms, continuation = std::move(continuation)] {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    if (continuation) continuation(status);
  });
}

void AnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
  for (auto& [n, v] : userProperties_)
    if (n == name) {
      v = value;
      return;
    }
  userProperties_.emplace_back(name, value);
}

std::string AnalyticsSdk::UserProperty(const std::string& name) const {
  for (const auto& [n, v] : userProperties_)
    if (n == name) return v;
  return {};
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  // Collection starts switched off, and events logged until it is enabled are dropped, not queued.
  if (!collectionEnabled_) return;
  nlohmann::ordered_json record;
  record["time"] = world_.time.unscaledTime;
  record["event"] = name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Parameters that share a name share one key, so the last value wins.
  for (const AnalyticsParameter& p : parameters)
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  record["params"] = std::move(params);
  file_.Append(record);
  // At 4096 records the oldest 2048 go at once, leaving 2049 after the push. Dropping half spares
  // shifting the list on each event.
  if (sent_.size() >= kKeptInMemory) sent_.erase(sent_.begin(), sent_.begin() + kKeptInMemory / 2);
  sent_.push_back(std::move(record));
}

}  // namespace sdk
