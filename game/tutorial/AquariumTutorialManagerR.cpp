/*
 * Picks the next screen tutorial that the player's level allows and hands it to InstructionGUI.
 * CheckShowTutorial runs at start, after the level-up screen closes and when a tutorial ends, so
 * several due ones play in turn.
 */
#include "game/tutorial/AquariumTutorialManagerR.h"

#include "engine/core/Registry.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/profile/DataManagerR.h"
#include "game/progression/LevelUpGUIR.h"
#include "game/tutorial/InstructionGUI.h"

ENGINE_COMPONENT(AquariumTutorialManagerR);

void AquariumTutorialManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "dailyClickTutorial", dailyClickTutorial);
  engine::Field(v, "shopClickTutorial", shopClickTutorial);
}

void AquariumTutorialManagerR::Start() {
  // Supplies the unlock levels when no remote data manager exists. It lives only during Start, so
  // the levels are copied into tutorialDatas.
  const AquariumRemoteDataManagerR defaults;
  const AquariumRemoteDataManagerR* remote = AquariumRemoteDataManagerR::Ins();
  if (!remote) remote = &defaults;
  tutorialDatas = {{dailyClickTutorial.Shared(), remote->LevelUnlockDailyQuest}, {shopClickTutorial.Shared(), remote->LevelUnlockEquipmentShop}};
  levelUpClosedSub_ = LevelUpGUIR::OnClosedCallback.Listen([this](MarinerDataR*) { CheckShowTutorial(); });
  CheckShowTutorial();
}

void AquariumTutorialManagerR::CheckShowTutorial() {
  InstructionGUI* gui = InstructionGUI::Ins();
  if (!gui || gui->IsShowing()) return;
  const int level = DataManagerR::Level();
  // List order is priority. If both are due, the daily quest tutorial plays now and the shop one
  // is found by the check at its end.
  for (const AquaTutorialData& d : tutorialDatas) {
    if (!d.Tutorial || d.LevelShow > level || d.Tutorial->IsCompleted()) continue;
    ShowTutorial(d.Tutorial);
    return;
  }
}

void AquariumTutorialManagerR::ShowTutorial(const std::shared_ptr<InstructionData>& tutorial) {
  InstructionGUI* gui = InstructionGUI::Ins();
  if (!gui) return;
  engine::Ref<AquariumTutorialManagerR> self(this);
  gui->ShowTutorial(tutorial, [self] {
    if (AquariumTutorialManagerR* m = self.Get()) m->CheckShowTutorial();
  });
}
