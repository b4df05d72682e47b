/*
 * Sets a map going and tracks the focused character through it. Start hands out cheat resources,
 * changes the music and opens the daily reward screen when it is due. Update copies the focused
 * character's position into fishermanPosition, the centre that IsInRange measures from.
 */
#include "game/flow/AquariumManagerR.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "foundation/gui/GUIController.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "foundation/audio/AudioManager.h"
#include "game/daily/DailyRewardManagerR.h"
#include "game/flow/Constants.h"
#include "game/flow/GameManagerR.h"
#include "game/profile/DataManagerR.h"
#include "game/screens/InventoryGUIR.h"
#include "game/sealife/FishR.h"

ENGINE_COMPONENT(AquariumManagerR);

void AquariumManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "player", player);
  engine::Field(v, "fishTemplate", fishTemplate);
  engine::Field(v, "xRange", xRange);
  engine::Field(v, "zRange", zRange);
  engine::Field(v, "pearlData", pearlData);
  engine::Field(v, "pipeData", pipeData);
}

bool AquariumManagerR::IsInRange(const engine::Vector3& p) const {
  // With xRange 30 and the character at x 10, points from x -20 to 40 are inside. The test is a
  // box, so a corner lies farther away than either range.
  return std::fabs(fishermanPosition.x - p.x) <= xRange && std::fabs(fishermanPosition.z - p.z) <= zRange;
}

void AquariumManagerR::Start() {
  GameManagerR* gm = GameManagerR::Ins();
  // Read once as the map starts, so a switch turned on later pays nothing until another map
  // starts.
  if (gm && gm->IsCheating) {
    // Through the coin bar like any earning, so the balance and the bar agree when the coins land.
    InventoryGUIR::Earn(CheatCoins);
    if (player) {
      player->Collect(pipeData.Get(), CheatCollectibles);
      player->Collect(pearlData.Get(), CheatCollectibles);
    }
  }
  if (gm && gm->Configs()) {
    if (auto* audio = KeloExtension::AudioManager::Ins()) audio->ChangeBGMusic(gm->Configs()->GameBGAudio.Shared());
  }
  // The calendar noticed the new day as the scene woke, so what it answers here is today's.
  if (DailyRewardManagerR* daily = DailyRewardManagerR::Ins(); daily && daily->ShouldOpenAtStart())
    if (auto* gui = KeloExtension::GUI::GUIController::Ins()) gui->ShowGUI(GuiNameR::DailyReward);
}

void AquariumManagerR::Update() {
  // With neither a focused character nor a player, the last position stands and the box stays
  // where it was.
  if (FisherManR* f = FocusingFisherMan()) fishermanPosition = f->transform()->Position();
  using engine::Input;
  if (Input::GetKey("G")) {
    // G is held while the digit is pressed; GetKeyDown makes each press pay once instead of on
    // every frame.
    if (Input::GetKeyDown("1")) AddCoin();
    if (Input::GetKeyDown("2")) AddPearl();
    if (Input::GetKeyDown("3")) AddPipe();
  }
}

FishR* AquariumManagerR::SpawnFish(MarinerDataR* data, const engine::Vector3& position) {
  return FishR::Spawn(fishTemplate.Get(), transform(), data, position);
}

void AquariumManagerR::AddCoin() { InventoryGUIR::Earn(1000000); }
// Pearls and pipes are collected by the player, so without one nothing is added; coins go through
// the coin bar and need no such check.
void AquariumManagerR::AddPearl() {
  if (player) player->Collect(pearlData.Get(), 10000);
}
void AquariumManagerR::AddPipe() {
  if (player) player->Collect(pipeData.Get(), 10000);
}
