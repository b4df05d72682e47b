/*
 * Serves app-open ads by queueing its answers in calls_, which OnUpdate runs when they are due.
 * Load hands a new ad to the callback, the ad's Show comes back to Present, and Present plays it
 * in one reused view. The SDK keeps only weak references to ads, so the caller must hold on to an
 * ad to show it.
 */
#include "services/sdk/AppOpenSdk.h"

#include "services/sdk/StandInScreen.h"

namespace sdk {

AppOpenSdk::AppOpenSdk(engine::World& world) : world_(world), calls_(world) {
  world_.SetService<AppOpenSdk>(this);
  world_.AddSystem(this);
}

AppOpenSdk::~AppOpenSdk() {
  world_.RemoveSystem(this);
  // Clears the service only if it is still this object, so another instance registered since then
  // stays in place.
  if (world_.GetService<AppOpenSdk>() == this) world_.SetService<AppOpenSdk>(nullptr);
}

AppOpenSdk& AppOpenSdk::Of(engine::World& world) {
  if (auto* s = world.GetService<AppOpenSdk>()) return *s;
  return world.Emplace<AppOpenSdk>(world);
}

void AppOpenSdk::OnUpdate() { calls_.RunDue(); }

AdFill AppOpenSdk::FillOf(const std::string& adUnitId) const {
  auto it = unitFill_.find(adUnitId);
  return it != unitFill_.end() ? it->second : fill_;
}

void AppOpenSdk::Initialize(std::function<void()> onReady) {
  calls_.Post(0, [onReady = std::move(onReady)] {
    if (onReady) onReady();
  });
}

void AppOpenSdk::Load(const std::string& adUnitId, ScreenOrientation, LoadCallback callback) {
  requests_.push_back(adUnitId);
  // The fill is fixed at the time of the request; changing it during the one-second load affects
  // only later requests.
  const AdFill fill = FillOf(adUnitId);
  // With None the callback is never called, so the caller gets neither an ad nor an error.
  if (fill == AdFill::None) return;
  calls_.Post(kLoadTime, [this, adUnitId, fill, callback = std::move(callback)] {
    if (fill == AdFill::Fail) {
      const AdError error{3, "No fill for " + adUnitId};
      if (callback) callback(nullptr, &error);
      return;
    }
    auto ad = std::make_shared<AppOpenAd>();
    ad->sdk_ = this;
    ad->adUnitId_ = adUnitId;
    loaded_.push_back(ad);
    if (callback) callback(ad, nullptr);
  });
}

StandInAdView* AppOpenSdk::ShowingAd() const { return view_ && view_->IsPlaying() ? view_.Get() : nullptr; }

void AppOpenAd::Show() {
  if (sdk_) sdk_->Present(this);
}

void AppOpenAd::Destroy() { destroyed_ = true; }

void AppOpenSdk::Present(AppOpenAd* ad) {
  std::shared_ptr<AppOpenAd> owner;
  // Turns the raw pointer into shared ownership, which the queued calls below hold so that the ad
  // outlives its events.
  for (auto& w : loaded_)
    if (auto p = w.lock(); p.get() == ad) owner = p;
  if (!owner) return;
  // An ad can be shown once, and only while no other is playing; a refusal arrives as a failure
  // event through the queue.
  if (owner->destroyed_ || owner->shown_ || ShowingAd()) {
    calls_.Post(0, [owner] { owner->onAdFullScreenContentFailed(AdError{4, "The ad was already used or is gone"}); });
    return;
  }
  owner->shown_ = true;
  if (!view_) {
    view_ = MakeAdView(world_, kFullScreenAdTemplate);
    // Subscribed once per view, so the handler looks up the current ad in showing_ instead of
    // capturing one. If the caller has let go of that ad by then, no closed event is raised.
    if (view_) closed_ = view_->onClosed.Listen([this](bool) {
      if (auto shown = showing_.lock())
        calls_.Post(0, [shown] { shown->onAdFullScreenContentClosed(); });
      showing_.reset();
    });
  }
  showing_ = owner;
  if (view_) view_->Play(kLength, kClosableAfter);
  calls_.Post(0, [owner] {
    owner->onAdFullScreenContentOpened();
    owner->onAdImpressionRecorded();
    owner->onAdPaid(AdValue{"USD", 0.004});
  });
}

}  // namespace sdk
