/*
 * Defines the timed boosts and what each does to the player. Bonus hands the item to
 * BonusCountdowns, which calls OnStartBonus and OnFinishBonus back on it, and each effect then
 * looks up the player afresh rather than keeping a pointer. The time left and the active ID go to
 * the save store under a key made from TypeID, so items of one type share them and ActivingID
 * tells whose time it is.
 */
#include "game/bonus/BonusItemDataR.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/bonus/BonusCountdowns.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/Configs.h"
#include "game/flow/GameManagerR.h"
#include "game/player/FishermanAnimatorR.h"
#include "game/player/PlayerMoverR.h"
#include "game/player/PlayerR.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/vehicles/PlayerVehicleManagerR.h"

ENGINE_DATA_ASSET_BASE(BonusItemDataR);
ENGINE_DATA_ASSET(BonusMoveSpeedDataR);
ENGINE_DATA_ASSET(BonusSpecialBagDataR);
ENGINE_DATA_ASSET(BonusDiveStyleDataR);
ENGINE_DATA_ASSET(BonusVehicleDataR);
ENGINE_DATA_ASSET(BonusItemConfigsR);

void BonusItemDataR::VisitFields(engine::FieldVisitor& v) {
  BaseData::VisitFields(v);
  engine::Field(v, "TypeID", TypeID);
  engine::Field(v, "TimeBonus", TimeBonus);
  engine::Field(v, "Model", Model);
}

// Nothing saved reads as -1, which CanTurnOn takes as free to start. The key for a TypeID of
// "speed" is "Bonus_Item_speed_TimeRemain"; changing its parts orphans the timers already saved.
float BonusItemDataR::TimeRemain() const {
  const float left = SaveStore().GetFloat(Key() + "TimeRemain", -1.0f);
  // A damaged value must not leave a bonus that never ends.
  return std::isfinite(left) ? left : -1.0f;
}
void BonusItemDataR::SetTimeRemain(float seconds) const { SaveStore().SetFloat(Key() + "TimeRemain", seconds); }
std::string BonusItemDataR::ActivingID() const { return SaveStore().GetString(Key() + "ActivingID", ""); }
void BonusItemDataR::SetActivingID(const std::string& id) const { SaveStore().SetString(Key() + "ActivingID", id); }

// Asks for the service directly instead of through Of, so a query never creates the countdowns.
// The pointer comparison makes another item of the same TypeID answer false.
bool BonusItemDataR::IsRunning() const {
  engine::World* world = engine::World::Current();
  auto* countdowns = world ? world->GetService<BonusCountdowns>() : nullptr;
  return countdowns && countdowns->Running(TypeID) == this;
}

void BonusItemDataR::Bonus() { Bonus(TimeBonus); }

void BonusItemDataR::Bonus(float time) {
  engine::World& world = engine::World::Get();
  // The map manager hosts it, so it ends with the map; a scene without one keeps it to its end.
  engine::Component* host = AquariumManagerR::Ins();
  BonusCountdowns::Of(world).Start(*this, time, host);
}

// The map's own player comes first; the search of the world serves scenes without a map manager or
// whose map holds another kind of player.
PlayerR* BonusItemDataR::Player() {
  if (AquariumManagerR* map = AquariumManagerR::Ins())
    if (auto* player = dynamic_cast<PlayerR*>(map->Player())) return player;
  engine::World* world = engine::World::Current();
  return world ? world->FindObjectOfType<PlayerR>() : nullptr;
}

void BonusMoveSpeedDataR::VisitFields(engine::FieldVisitor& v) {
  BonusItemDataR::VisitFields(v);
  engine::Field(v, "bonusValue", bonusValue);
}

void BonusMoveSpeedDataR::OnStartBonus() {
  if (PlayerR* p = Player(); p && p->Mover()) p->Mover()->UpdateBonusSpeed(bonusValue);
}

// Undoes the start by passing the same value negated, 15 and then -15, so bonusValue must not
// change while the bonus runs.
void BonusMoveSpeedDataR::OnFinishBonus() {
  if (PlayerR* p = Player(); p && p->Mover()) p->Mover()->UpdateBonusSpeed(-bonusValue);
}

std::string BonusMoveSpeedDataR::Usage() const {
  // A bonusValue of 15 gives (15 - 10) / 10 * 100 = 50; the cast drops any fraction.
  const int percent = static_cast<int>((bonusValue - 10.0f) / 10.0f * 100.0f);
  return "Movement speed +" + std::to_string(percent) + "%";
}

void BonusSpecialBagDataR::OnStartBonus() {
  if (PlayerR* p = Player()) p->TurnOnGlassTank();
}

void BonusSpecialBagDataR::OnFinishBonus() {
  if (PlayerR* p = Player()) p->TurnOnNormalFishBag();
}

std::string BonusSpecialBagDataR::Usage() const {
  const GameManagerR* gm = GameManagerR::Ins();
  // Without a game manager or its configs, the default in AquariumConfigsR is shown.
  const int extra = gm && gm->Configs() ? gm->Configs()->GlassTankBonusCapacity : AquariumConfigsR{}.GlassTankBonusCapacity;
  return "Bag capacity +" + std::to_string(extra);
}

void BonusDiveStyleDataR::OnStartBonus() {
  if (PlayerR* p = Player(); p && p->AnimationController()) p->AnimationController()->SetMaxDiveStyleBonus(true);
}

void BonusDiveStyleDataR::OnFinishBonus() {
  if (PlayerR* p = Player(); p && p->AnimationController()) p->AnimationController()->SetMaxDiveStyleBonus(false);
}

namespace {
PlayerVehicleManagerR* Rides() {
  PlayerR* p = BonusItemDataR::Player();
  return p ? p->VehicleManager() : nullptr;
}
}  // namespace

void BonusVehicleDataR::VisitFields(engine::FieldVisitor& v) {
  BonusItemDataR::VisitFields(v);
  engine::Field(v, "VehicleType", vehicleType);
  engine::Field(v, "BonusVehicle", BonusVehicle);
}

void BonusVehicleDataR::OnStartBonus() {
  PlayerVehicleManagerR* rides = Rides();
  if (!rides || !BonusVehicle) {
    engine::Log::Warning("[BonusVehicleDataR] " + ID + (rides ? ": no BonusVehicle to lend" : ": no player with a vehicle manager"));
    return;
  }
  rides->SetVehicle(vehicleType, BonusVehicle.Get());
  // Raised after SetVehicle, so listeners run once the ride has been requested; the early return
  // above skips it.
  OnGetBonus.Invoke(this);
}

void BonusVehicleDataR::OnFinishBonus() {
  PlayerVehicleManagerR* rides = Rides();
  if (rides && rides->GetUsingVehicle(vehicleType) == BonusVehicle.Get()) rides->ChangeToDefaultVehicle(vehicleType);
}

void BonusItemConfigsR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "AllBonusItems", AllBonusItems);
  engine::Field(v, "BonusGlassTank", BonusGlassTank);
  engine::Field(v, "BonusGroundVehicles", BonusGroundVehicles);
  engine::Field(v, "BonusWaterVehicles", BonusWaterVehicles);
}
