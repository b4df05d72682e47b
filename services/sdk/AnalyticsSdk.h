#pragma once
// AnalyticsSdk: our stand-in for the analytics SDK. Its dependency check completes on a worker
// thread, as the vendor's does; its events (name, parameters, time) go to a JSON-lines file.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "services/sdk/JsonLinesFile.h"

namespace sdk {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

// An event parameter: a name with a text or a floating-point value.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

class AnalyticsSdk {
 public:
  static constexpr const char* kEventLogin = "login";
  static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";
  static constexpr size_t kKeptInMemory = 4096;  // the newest events, for whoever asks

  explicit AnalyticsSdk(engine::World& world) : world_(world) {}
  ~AnalyticsSdk();  // waits for the dependency check
  AnalyticsSdk(const AnalyticsSdk&) = delete;
  AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;
  static AnalyticsSdk& Of(engine::World& world);

  void SetEventsPath(std::string path) { file_.SetPath(std::move(path)); }
  const std::string& EventsPath() const { return file_.Path(); }
  // What the next dependency check reports, and how long it takes (real milliseconds).
  void SetDependencyStatus(DependencyStatus status) { status_ = status; }
  void SetCheckDuration(int milliseconds) { checkMilliseconds_ = milliseconds; }

  // --- the SDK's surface ---
  // The continuation runs on the SDK's worker thread.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
  void SetAnalyticsCollectionEnabled(bool on) { collectionEnabled_ = on; }
  void SetUserProperty(const std::string& name, const std::string& value);
  void SetSessionTimeoutDuration(int seconds) { sessionTimeoutSeconds_ = seconds; }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});

  // --- what a test may look at ---
  const std::vector<nlohmann::ordered_json>& Sent() const { return sent_; }
  bool CollectionEnabled() const { return collectionEnabled_; }
  int SessionTimeoutSeconds() const { return sessionTimeoutSeconds_; }
  std::string UserProperty(const std::string& name) const;
  // Waits for a dependency check still running (tests).
  void WaitForCheck();

 private:
  engine::World& world_;
  JsonLinesFile file_;
  std::thread check_;
  std::atomic<DependencyStatus> status_{DependencyStatus::Available};
  int checkMilliseconds_ = 0;
  bool collectionEnabled_ = false;
  int sessionTimeoutSeconds_ = 0;
  std::vector<std::pair<std::string, std::string>> userProperties_;
  std::vector<nlohmann::ordered_json> sent_;
};

}  // namespace sdk
