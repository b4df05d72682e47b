#pragma once
// AppOpenSdk: our stand-in for the second ad SDK, which serves app-open ads by ad unit id. It
// answers on later frames; how each unit fills is a setting (AdFill), for all units or one.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "services/sdk/AdFill.h"
#include "services/sdk/LaterCalls.h"
#include "services/sdk/StandInAdView.h"

namespace sdk {

enum class ScreenOrientation { Portrait, Landscape };

struct AdValue {
  std::string currencyCode;
  double value = 0;
};

class AppOpenSdk;

// One loaded app-open ad.
class AppOpenAd {
 public:
  engine::Event<> onAdFullScreenContentClosed, onAdFullScreenContentOpened, onAdImpressionRecorded;
  engine::Event<const AdError&> onAdFullScreenContentFailed;
  engine::Event<const AdValue&> onAdPaid;

  void Show();
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }
  const std::string& AdUnitId() const { return adUnitId_; }

 private:
  friend class AppOpenSdk;
  AppOpenSdk* sdk_ = nullptr;
  std::string adUnitId_;
  bool destroyed_ = false, shown_ = false;
};

class AppOpenSdk final : public engine::System {
 public:
  static constexpr float kLoadTime = 1.0f;
  static constexpr float kLength = 5.0f, kClosableAfter = 2.0f;
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;

  explicit AppOpenSdk(engine::World& world);
  ~AppOpenSdk() override;
  AppOpenSdk(const AppOpenSdk&) = delete;
  AppOpenSdk& operator=(const AppOpenSdk&) = delete;
  static AppOpenSdk& Of(engine::World& world);

  void SetFill(AdFill fill) { fill_ = fill; }
  void SetUnitFill(const std::string& adUnitId, AdFill fill) { unitFill_[adUnitId] = fill; }
  AdFill FillOf(const std::string& adUnitId) const;

  // --- the SDK's surface ---
  void Initialize(std::function<void()> onReady);
  void Load(const std::string& adUnitId, ScreenOrientation orientation, LoadCallback callback);

  // --- what a test or the autopilot may look at ---
  const std::vector<std::string>& Requests() const { return requests_; }
  StandInAdView* ShowingAd() const;

  int Order() const override { return 150; }
  void OnUpdate() override;

 private:
  friend class AppOpenAd;
  void Present(AppOpenAd* ad);

  engine::World& world_;
  LaterCalls calls_;
  AdFill fill_ = AdFill::Fill;
  std::unordered_map<std::string, AdFill> unitFill_;
  std::vector<std::string> requests_;
  std::vector<std::weak_ptr<AppOpenAd>> loaded_;
  std::weak_ptr<AppOpenAd> showing_;
  engine::Ref<StandInAdView> view_;
  engine::Subscription closed_;
};

}  // namespace sdk
