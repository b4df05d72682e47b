// The autopilot's daily quests: a player who sees the badge on QUESTS opens the screen and
// collects every finished quest, one tap on each claim button.
#include "app/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "foundation/gui/BaseGUI.h"
#include "foundation/gui/GUIController.h"
#include "game/daily/DailyQuestGUIR.h"
#include "game/flow/LoadingGUIR.h"
#include "game/screens/PlayGUIR.h"

namespace app {

namespace {
const engine::LogChannel kQuestLog("[Autopilot]");
constexpr float kLookBeforeTap = 0.6f;  // the screen's opening animation has settled by then
constexpr float kRestAfterFailedClaims = 60.0f;
}  // namespace

bool Autopilot::PickDailyQuests() {
  const double now = world_.time.unscaledTime;
  DailyQuestGUIR* screen = nullptr;
  for (DailyQuestGUIR* s : world_.FindObjectsOfType<DailyQuestGUIR>())
    if (s->IsCountedOpen()) screen = s;

  if (!screen) {
    questsSeenAt_.reset();
    questTaps_ = 0;
    if (now < questsRestUntil_ || now < nextTap_ || KeloExtension::GUI::BasePopupGUI::HasOpeningPopup()) return false;
    // The loading overlay takes every tap until it has faded.
    if (LoadingGUIR* loading = LoadingGUIR::Ins(); loading && loading->gameObject()->ActiveInHierarchy()) return false;
    for (PlayGUIR* play : world_.FindObjectsOfType<PlayGUIR>()) {
      engine::Button* quests = play->dailyQuestButton.Get();
      auto* badge = quests ? quests->GetComponent<DailyQuestNotificationR>() : nullptr;
      if (!badge || !badge->tick || !badge->tick->ActiveInHierarchy()) continue;
      if (!TapButton(quests)) continue;
      kQuestLog.Info("opens the daily quests");
      goal_ = Goal::ClosePopup;
      nextTap_ = now + 0.5f;
      return true;
    }
    return false;
  }

  // Another popup over the list (a level-up) takes the taps: PickPopup deals with it first.
  auto* gui = KeloExtension::GUI::GUIController::Ins();
  if (gui && gui->TopPopup() != screen) return false;
  if (!questsSeenAt_) questsSeenAt_ = now;
  engine::Button* claim = nullptr;
  for (const engine::Ref<DailyQuestItemR>& row : screen->Items())
    if (DailyQuestItemR* r = row.Get(); r && r->claimButton && r->claimButton->gameObject()->ActiveInHierarchy()) {
      claim = r->claimButton.Get();
      break;
    }
  // Nothing (more) to claim, or claims that do not go through: PickPopup closes the screen.
  if (!claim) return false;
  if (questTaps_ > static_cast<int>(screen->Items().size()) + 2) {
    questsRestUntil_ = now + kRestAfterFailedClaims;
    return false;
  }
  goal_ = Goal::ClosePopup;
  if (now < *questsSeenAt_ + kLookBeforeTap || now < nextTap_) return true;
  if (TapButton(claim)) {
    ++questTaps_;
    kQuestLog.Info("claims a daily quest");
    nextTap_ = now + 0.5f;
  }
  return true;
}

}  // namespace app
