#include "game/progression/ShowPopupTriggerR.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/gui/GUIController.h"
#include "game/facilities/FishTankR.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/flow/Constants.h"
#include "game/profile/DataManagerR.h"
#include "game/progression/LevelUpGUIR.h"

ENGINE_COMPONENT(ShowPopupTriggerR);

namespace {
const AquariumRemoteDataManagerR& Tuning() {
  static const AquariumRemoteDataManagerR defaults;
  const AquariumRemoteDataManagerR* remote = AquariumRemoteDataManagerR::Ins();
  return remote ? *remote : defaults;
}
}  // namespace

void ShowPopupTriggerR::Start() {
  showUpgradeTankCaller_.SetTimeDelay(Tuning().TimeDelayShowUpgradeTank);
  showUpgradeTankCaller_.SetNextTime(static_cast<float>(world().time.time) - 1);  // due at once the first time
  subs_ += FishTankR::OnTryPushWhenFull.Listen(this, &ShowPopupTriggerR::OnTryPushWhenFull);
  subs_ += LevelUpGUIR::OnClosedCallback.Listen(this, &ShowPopupTriggerR::OnCloseLevelUp);
}

void ShowPopupTriggerR::OnDestroy() { subs_.Clear(); }

void ShowPopupTriggerR::OnTryPushWhenFull(FishTankR*) {
  if (static_cast<float>(numShowUpgradeTank_) >= Tuning().MaxTimeShowUpgradeTank) return;
  // The caller is consulted whatever the level, so its spacing counts from the last attempt.
  if (!showUpgradeTankCaller_.Call() || DataManagerR::Level() <= kLevelAbove) return;
  engine::Tweens::DelayedCall(kShowDelay, [this] {
    ++numShowUpgradeTank_;
    auto* gui = KeloExtension::GUI::GUIController::Ins();
    // The model shop comes with the shop screens; a map without it just goes on.
    if (!gui || !gui->GetGUI(GuiNameR::Model)) {
      engine::Log::Info("[ShowPopupTriggerR] no " + GuiNameR::Model + " to suggest a roomier tank");
      return;
    }
    gui->ShowGUI(GuiNameR::Model);
  }, false).SetLink(this);
}

void ShowPopupTriggerR::OnCloseLevelUp(MarinerDataR*) {}
