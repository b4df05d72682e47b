#pragma once
// AppOpenAdManager: app-open ads through the second ad SDK, shown when the app comes back to the
// foreground and once at the first load after launch. A failed load falls back down three ad
// unit ids, best first.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/sdk/AppOpenSdk.h"

class AppOpenAdManager final : public engine::Component {
 public:
  enum class AppState { Foreground, Background };

  void VisitFields(engine::FieldVisitor& v) override;

  void Init();
  void LoadAOA();
  void ShowAdIfAvailable();
  void DestroyAppOpenAd();
  void OnAppStateChanged(AppState state);

  bool IsAdAvailable() const { return ad_ != nullptr; }
  int TierIndex() const { return tierIndex; }
  bool IsShowingAd() const { return isShowingAd; }
  bool IsRequesting() const { return isRequesting; }

  std::string ID_TIER_1, ID_TIER_2, ID_TIER_3;

 protected:
  void OnDestroy() override;

 private:
  void OnLoaded(std::shared_ptr<sdk::AppOpenAd> ad, const sdk::AdError* error, const std::string& adUnitId);
  std::shared_ptr<sdk::AppOpenAd> ad_;
  int tierIndex = 1;
  bool isShowingAd = false, isRequesting = false, isFirstShow = false;
  engine::SubscriptionSet adEvents_, appEvents_;
  // Answers to a request made before a newer one are not ours any more.
  int request_ = 0;
};
