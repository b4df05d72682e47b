/*
 * Times interstitial ads for the play screen. A routine asks Due once a second; when it agrees,
 * ShowAds raises the announcement, runs a countdown and requests the ad at its end. lastTimeShow
 * and timeDelayShow set the earliest next time, and isWaittingShow_ keeps the routine from
 * starting a second countdown.
 */
#include "game/rewards/InterAdsWaiterR.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/profile/DataManagerR.h"
#include "services/ads/AdManager.h"

ENGINE_COMPONENT(InterAdsWaiterR);

void InterAdsWaiterR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "mainObject", mainObject);
  engine::Field(v, "progress", progress);
  engine::Field(v, "timeWaitShow", timeWaitShow);
  engine::Field(v, "timeDelayShow", timeDelayShow);
}

float InterAdsWaiterR::TimeDelayFor(int shown) {
  // Past six the floor holds anyway; stopping there keeps a huge stored count from overflowing.
  const int steps = std::min(engine::CountOf(shown), 6);
  // 2 shown gives 90 - 10 = 80 s; 6 or more give 60 s.
  return std::max(kShortestGap, kLongestGap - kGapStep * static_cast<float>(steps));
}

float InterAdsWaiterR::GetTimeDelayShow() { return timeDelayShow = TimeDelayFor(DataManagerR::NumShowInter()); }

void InterAdsWaiterR::Start() {
  // Counting from here makes the first ad wait a full gap too.
  lastTimeShow = world().time.time;
  GetTimeDelayShow();
  if (mainObject) mainObject->SetActive(false);
  engine::StartRoutine(this, IECheck());
}

void InterAdsWaiterR::OnDestroy() { countdown_.Kill(); }

engine::Routine InterAdsWaiterR::IECheck() {
  while (true) {
    co_await engine::Seconds{kCheckEvery};
    if (Due()) ShowAds();
  }
}

bool InterAdsWaiterR::Due() const {
  const AquariumRemoteDataManagerR* remote = AquariumRemoteDataManagerR::Ins();
  const int fromLevel = remote ? remote->LevelStartShowInter : kDefaultLevelStartShowInter;
  AdManager* ads = AdManager::Ins();
  // The level test is strict: with the default of 3, ads begin at level 4. The pointer is tested
  // before IsLoadedInter is called on it.
  return DataManagerR::Level() > fromLevel && world().time.time > lastTimeShow + timeDelayShow && ads &&
         ads->IsLoadedInter() && !isWaittingShow_;
}

void InterAdsWaiterR::ShowAds() {
  if (mainObject) mainObject->SetActive(true);
  isWaittingShow_ = true;
  countdown_.Kill();
  auto done = [this] {
    isWaittingShow_ = false;
    if (mainObject) mainObject->SetActive(false);
    AdManager* ads = AdManager::Ins();
    if (!ads) return;
    // Restarted even if the show below fails, so a failed try waits out another gap instead of
    // repeating a second later.
    lastTimeShow = world().time.time;
    // Counted only when one really showed: the counter shortens every later gap.
    if (ads->ShowInterstitialAd("show_full"))
      DataManagerR::SetNumShowInter(engine::SaturatingAdd(engine::CountOf(DataManagerR::NumShowInter()), 1));
    // Runs after the count is stored: going from 2 to 3 shortens the gap from 80 s to 75 s.
    GetTimeDelayShow();
  };
  if (engine::UIImage* bar = progress.Get()) {
    bar->SetFillAmount(1);
    countdown_ = engine::Tweens::Fill(bar, 0, timeWaitShow).SetEase(engine::Ease::Linear).OnComplete(done).SetLink(this);
  } else {
    countdown_ = engine::Tweens::DelayedCall(timeWaitShow, done, false).SetLink(this);
  }
}
