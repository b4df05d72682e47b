/*
 * Queues analytics events until the service is ready, then sends them in order. SetUp puts an
 * initialise entry at the head of the queue and subscribes to the ad events, which become named
 * events with parameters. LogEvent appends to waiting_ and tries Flush at once; Update tries again
 * each frame, so held entries go out when IsReady turns true. Send converts the name and passes
 * the event to the SDK.
 */
#include "services/analytics/AnalyticsLogger.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "foundation/common/KeloLogger.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdMediationManager.h"
#include "services/analytics/AnalyticsNameExtension.h"
#include "services/analytics/GameServices.h"

ENGINE_COMPONENT_NAMED(API::LogEvent::AnalyticsLogger, "AnalyticsLogger");

namespace API::LogEvent {

namespace {
const engine::LogChannel kLog("[Analytics]");
}

void AnalyticsLogger::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "showLog", showLog); }

bool AnalyticsLogger::IsReady() { return GameServices::Ins() && GameServices::Ins()->AnalyticsReady(); }

void AnalyticsLogger::SetUp() {
  // Inserted at the front because events may have been logged before SetUp ran, and collection has
  // to be enabled before any of them is sent.
  waiting_.insert(waiting_.begin(), Pending{true, {}, {}});
  adEvents_ += AdManager::OnCallShowAds.Listen([this](const std::string& type, const std::string& placement, bool has) {
    OnCallShowRewardedVideoAds(type, placement, has);
  });
  adEvents_ += AdMediationManager::OnInterPassed.Listen([this] { OnInterShow(); });
  adEvents_ += AdMediationManager::OnRewardedPassed.Listen([this] { OnRewardShow(); });
  adEvents_ += AdMediationManager::OnImpressionDataReady.Listen(
      [this](const sdk::ImpressionData& d) { OnImpressionReady(d); });
}

void AnalyticsLogger::OnDestroy() {
  // These events are static and outlive this object, while the handlers capture it, so they must
  // be dropped here.
  adEvents_.Clear();
  Singleton::OnDestroy();
}

void AnalyticsLogger::Update() { Flush(); }

void AnalyticsLogger::Flush() {
  if (waiting_.empty() || !IsReady()) return;
  std::vector<Pending> due;
  // Emptying waiting_ before sending means that an event logged during Send goes into a fresh
  // vector and leaves the one being walked untouched.
  due.swap(waiting_);
  for (const Pending& w : due) Send(w);
}

void AnalyticsLogger::InitializeAnalytics() {
  sdk::AnalyticsSdk& a = sdk::AnalyticsSdk::Of(world());
  a.SetAnalyticsCollectionEnabled(true);
  a.SetUserProperty(sdk::AnalyticsSdk::kUserPropertySignUpMethod, "Google");
  a.SetSessionTimeoutDuration(30 * 60);
  a.LogEvent(sdk::AnalyticsSdk::kEventLogin);
}

void AnalyticsLogger::Send(const Pending& w) {
  if (w.initialize) {
    InitializeAnalytics();
    return;
  }
  if (showLog) kLog.Info("Log event: " + w.name);
  // The name is converted only here, so the queue and the log line above keep it as the caller
  // gave it.
  sdk::AnalyticsSdk::Of(world()).LogEvent(AnalyticsNameExtension::ToEventName(w.name), w.parameters);
}

void AnalyticsLogger::LogEvent(const std::string& eventName) { LogEvent(eventName, std::vector<Parameter>{}); }

void AnalyticsLogger::LogEvent(const std::string& eventName, const Parameter& parameter) {
  LogEvent(eventName, std::vector<Parameter>{parameter});
}

void AnalyticsLogger::LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters) {
  // Goes through the queue even when the service is ready, so a new event cannot overtake older
  // ones.
  waiting_.push_back(Pending{false, eventName, parameters});
  Flush();  // at once when nothing waits before it
}

void AnalyticsLogger::OnCallShowRewardedVideoAds(const std::string& adType, const std::string& placement,
                                                 bool hasAds) {
  // A rewarded request with nothing loaded becomes show_rewarded_ads with has_ads "False".
  // Interstitial requests come through here too, as show_interstitial_ads.
  LogEvent("show_" + adType + "_ads", {Parameter{"has_ads", std::string(hasAds ? "True" : "False")},
                                       Parameter{"placement", placement}});
}

void AnalyticsLogger::OnInterShow() { TryLog("impdau_inter_passed", ++interShowCount, 3); }
void AnalyticsLogger::OnRewardShow() { TryLog("impdau_reward_passed", ++rewardShowCount, 3); }

void AnalyticsLogger::TryLog(const std::string& eventName, int count, int compareCount) {
  // Equality, not a minimum: with a compareCount of 3 the event goes out when the counter reaches
  // 3 and not again at 4 or later.
  if (count == compareCount) LogEvent(eventName);
}

void AnalyticsLogger::OnImpressionReady(const sdk::ImpressionData& d) {
  LogEvent("ad_impression", {Parameter{"ad_platform", std::string(kAdPlatform)}, Parameter{"ad_source", d.adNetwork},
                             Parameter{"ad_unit_name", d.adUnit}, Parameter{"currency", std::string("USD")},
                             Parameter{"value", d.revenue}, Parameter{"placement", d.placement},
                             Parameter{"country_code", d.country}, Parameter{"ad_format", d.instanceName}});
}

void AnalyticsLogger::Log(const std::string& content) const {
  // Does not touch the event queue, and does nothing while showLog is off.
  if (showLog) KeloExtension::KeloLogger::Log(content, engine::Color{0, 1, 0, 1});
}

}  // namespace API::LogEvent
