/*
 * Requests, shows and renews app-open ads. Init starts the SDK, whose completion begins the first
 * load and subscribes to pause changes, so that a return to the foreground shows an ad. LoadAOA
 * picks a unit id by tierIndex, and OnLoaded either stores the ad or moves on to the next tier.
 * When an ad closes or fails to present, LoadAOA discards it and asks for another.
 */
#include "services/ads/AppOpenAdManager.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

ENGINE_COMPONENT(AppOpenAdManager);

namespace {
const engine::LogChannel kLog("[AppOpenAd]");
}

void AppOpenAdManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "ID_TIER_1", ID_TIER_1);
  engine::Field(v, "ID_TIER_2", ID_TIER_2);
  engine::Field(v, "ID_TIER_3", ID_TIER_3);
}

void AppOpenAdManager::OnDestroy() {
  adEvents_.Clear();
  appEvents_.Clear();
}

void AppOpenAdManager::Init() {
  // The SDK may answer after this component is gone, so the callback holds a Ref and checks it
  // first.
  engine::Ref<AppOpenAdManager> self = this;
  sdk::AppOpenSdk::Of(world()).Initialize([self] {
    if (!self) return;
    self->LoadAOA();
    if (auto* app = self->world().GetService<engine::Application>()) {
      AppOpenAdManager* me = self.Get();
      self->appEvents_ += app->onPauseChanged.Listen(
          [me](bool paused) { me->OnAppStateChanged(paused ? AppState::Background : AppState::Foreground); });
    }
  });
}

void AppOpenAdManager::LoadAOA() {
  DestroyAppOpenAd();
  isRequesting = true;
  const std::string& id = tierIndex == 2 ? ID_TIER_2 : tierIndex == 3 ? ID_TIER_3 : ID_TIER_1;
  kLog.Info("Start request Open App Ads: Tier" + std::to_string(tierIndex) + "- ID: " + id);
  // Each request takes a new number. If request 5 is followed by 6, an answer carrying 5 no longer
  // matches request_ and is dropped.
  const int request = ++request_;
  engine::Ref<AppOpenAdManager> self = this;
  sdk::AppOpenSdk::Of(world()).Load(id, sdk::ScreenOrientation::Portrait,
                                    [self, request, id](std::shared_ptr<sdk::AppOpenAd> ad, const sdk::AdError* error) {
                                      if (self && request == self->request_) self->OnLoaded(std::move(ad), error, id);
                                    });
}

void AppOpenAdManager::OnLoaded(std::shared_ptr<sdk::AppOpenAd> ad, const sdk::AdError* error, const std::string& id) {
  if (!ad) {
    kLog.Info("Failed to load AOA tier " + std::to_string(tierIndex) + " - id: " + id +
              ". Reason: " + (error ? error->description : std::string("unknown")));
    // A failure at tier 1 asks for tier 2 at once, then tier 3. A third failure makes this 4,
    // which resets it to 1 and ends the round.
    ++tierIndex;
    if (tierIndex <= 3) {
      LoadAOA();
    } else {
      tierIndex = 1;
      isRequesting = false;  // nothing more until the next foreground
    }
    return;
  }
  ad_ = std::move(ad);
  tierIndex = 1;
  isRequesting = false;
  // False until the first successful load has been handled, so that load alone shows its ad at
  // once; later ones wait for a foreground.
  if (!isFirstShow) {
    ShowAdIfAvailable();
    isFirstShow = true;
  }
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (isShowingAd) return;
  if (!IsAdAvailable()) {
    // A second LoadAOA during a request would raise request_ and throw away the answer already on
    // its way.
    if (!isRequesting) LoadAOA();
    return;
  }
  // Drops the handlers of the previous ad. The new ones are attached before Show, so events it
  // raises right away are not missed.
  adEvents_.Clear();
  AppOpenAdManager* me = this;  // the subscriptions go with us
  adEvents_ += ad_->onAdFullScreenContentClosed.Listen([me] {
    kLog.Info("Closed app open ad");
    me->isShowingAd = false;
    me->LoadAOA();
  });
  adEvents_ += ad_->onAdFullScreenContentFailed.Listen([me](const sdk::AdError& e) {
    kLog.Info("Failed to present the ad (reason: " + e.description + ")");
    me->isShowingAd = false;
    me->LoadAOA();
  });
  adEvents_ += ad_->onAdFullScreenContentOpened.Listen([me] {
    kLog.Info("Displayed app open ad");
    me->isShowingAd = true;
  });
  adEvents_ += ad_->onAdImpressionRecorded.Listen([] { kLog.Info("Recorded ad impression"); });
  adEvents_ += ad_->onAdPaid.Listen([](const sdk::AdValue& v) {
    char value[32];
    std::snprintf(value, sizeof value, "%g", v.value);
    kLog.Info("Received paid event. (currency: " + v.currencyCode + ", value: " + value);
  });
  // Shown, the ad counts as on screen at once: a foreground in between must not show another.
  isShowingAd = true;
  ad_->Show();
}

void AppOpenAdManager::DestroyAppOpenAd() {
  if (ad_) ad_->Destroy();
  // IsAdAvailable tests this pointer, so a destroyed ad must not stay in it.
  ad_.reset();
}

void AppOpenAdManager::OnAppStateChanged(AppState state) {
  kLog.Info(std::string("App State is ") + (state == AppState::Foreground ? "Foreground" : "Background"));
  if (state == AppState::Foreground) ShowAdIfAvailable();
}
