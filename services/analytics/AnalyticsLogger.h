#pragma once
// AnalyticsLogger: the game's analytics events. It starts analytics once the SDK is ready,
// turns the ad manager's events into analytics events and sends what the game logs. Events
// logged before the SDK is ready wait, and go out in the order they were logged on the first
// frame it is.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/common/Singleton.h"
#include "services/sdk/AnalyticsSdk.h"
#include "services/sdk/MediationSdk.h"

namespace API::LogEvent {

using Parameter = sdk::AnalyticsParameter;

class AnalyticsLogger : public KeloExtension::Singleton<AnalyticsLogger> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName, const Parameter& parameter);
  void LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters);

  void OnCallShowRewardedVideoAds(const std::string& adType, const std::string& placement, bool hasAds);
  void OnInterShow();
  void OnRewardShow();
  void OnImpressionReady(const sdk::ImpressionData& data);
  void TryLog(const std::string& eventName, int count, int compareCount);
  void Log(const std::string& content) const;

  static bool IsReady();
  size_t Waiting() const { return waiting_.size(); }

  static constexpr const char* kAdPlatform = "standin";
  bool showLog = false;
  int interShowCount = 0, rewardShowCount = 0;

 protected:
  void SetUp() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Pending {
    bool initialize = false;  // the one that starts analytics
    std::string name;
    std::vector<Parameter> parameters;
  };
  void InitializeAnalytics();
  void Send(const Pending& w);
  void Flush();
  std::vector<Pending> waiting_;
  engine::SubscriptionSet adEvents_;
};

}  // namespace API::LogEvent
