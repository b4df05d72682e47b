/*
 * Hands every tunable value to the field visitor under a fixed string name. The string and the
 * member are separate, so renaming a member leaves the name the visitor sees unchanged, while a
 * changed string is a different field to it.
 */
#include "game/flow/AquariumRemoteDataManagerR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(AquariumRemoteDataManagerR);

// A value added to the class needs its own line here, or the visitor does not reach it.
void AquariumRemoteDataManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "TurnOnPipeMiniGame", TurnOnPipeMiniGame);
  engine::Field(v, "MoneyStackToBonus", MoneyStackToBonus);
  engine::Field(v, "CollectMoneyBonusPercent", CollectMoneyBonusPercent);
  engine::Field(v, "UnlockTankMoneyBonusPercent", UnlockTankMoneyBonusPercent);
  engine::Field(v, "TimeDelayBonusMoney", TimeDelayBonusMoney);
  engine::Field(v, "TimeDelayGetGlassTank", TimeDelayGetGlassTank);
  engine::Field(v, "TimeDelayGetBonusVehicle", TimeDelayGetBonusVehicle);
  engine::Field(v, "LevelUnlockGetBonusVehicle", LevelUnlockGetBonusVehicle);
  engine::Field(v, "TimeDelayBonusMariner", TimeDelayBonusMariner);
  engine::Field(v, "LevelUnlockDailyReward", LevelUnlockDailyReward);
  engine::Field(v, "LevelUnlockDailyQuest", LevelUnlockDailyQuest);
  engine::Field(v, "LevelUnlockEquipmentShop", LevelUnlockEquipmentShop);
  engine::Field(v, "LevelStartShowInter", LevelStartShowInter);
  engine::Field(v, "TimeDelayShowUpgradeTank", TimeDelayShowUpgradeTank);
  engine::Field(v, "MaxTimeShowUpgradeTank", MaxTimeShowUpgradeTank);
  engine::Field(v, "LevelStartShowGetMoreFish", LevelStartShowGetMoreFish);
  engine::Field(v, "time_delay_bonus_item", time_delay_bonus_item);
  engine::Field(v, "testValue", testValue);
}
