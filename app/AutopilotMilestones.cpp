// The autopilot's diary: the game time at which the run reaches each step worth timing (a level,
// a tutorial done, a buy zone's feature bought, the first sale), written to the run's log so that the
// content's timing can be read off a headless run.
#include <cstdio>
#include <string>

#include "app/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/facilities/BaseBuyZoneR.h"
#include "game/facilities/CashierDeskR.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/profile/DataManagerR.h"
#include "game/tutorial/TutorialR.h"

namespace app {

namespace {
const engine::LogChannel kLog("[Autopilot]");
constexpr double kDiaryEvery = 1.0;  // game seconds between two looks: the timings are read to the second
}  // namespace

std::string Autopilot::Clock(double seconds) {
  const long s = static_cast<long>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

void Autopilot::NoteMilestones() {
  const double now = world_.time.time;
  if (now < nextDiary_) return;
  nextDiary_ = now + kDiaryEvery;
  auto note = [&](const std::string& what) { kLog.Info("at " + Clock(now) + ": " + what); };
  if (const int level = DataManagerR::Level(); level > diaryLevel_) {
    if (diaryLevel_ >= 0) note("level " + std::to_string(level));
    diaryLevel_ = level;
  }
  for (TutorialR* tutorial : world_.FindObjectsOfType<TutorialR>(/*includeInactive=*/true)) {
    const std::string& name = tutorial->gameObject()->name();
    if (!tutorial->IsCompleted() || !tutorialsDone_.insert(name).second) continue;
    if (diaryStarted_) note("the " + name + " tutorial is done");
  }
  for (BaseBuyZoneR* zone : world_.FindObjectsOfType<BaseBuyZoneR>(/*includeInactive=*/true)) {
    LockedFeatureR* feature = zone->Feature();
    if (!feature || !feature->IsUnlocked() || !featuresBought_.insert(feature->gameObject()->name()).second) continue;
    if (diaryStarted_) note(feature->gameObject()->name() + " bought");
  }
  if (!firstSale_ && !CashierDeskR::IsFirstCash()) {
    firstSale_ = true;
    if (diaryStarted_) note("the first sale");
  }
  // What was done before the run began is no news.
  diaryStarted_ = true;
}

}  // namespace app
