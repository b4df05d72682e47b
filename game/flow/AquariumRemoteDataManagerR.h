/*
 * Declares plain public values whose initialisers serve as defaults until the visitor or other
 * code writes something else. Nothing here checks their range, so a reader takes each value as it
 * finds it.
 */
#pragma once
// AquariumRemoteDataManagerR: the game's tunable thresholds and delays, set in the content.
#include <string>

#include "foundation/common/Singleton.h"

// Inline strings, so the program has one copy of each label however many files include the header.
struct AquariumRemoteManagerConst {
  static inline const std::string MoneyGroup = "Money bonus";
  static inline const std::string BonusItemGroup = "Bonus item";
  static inline const std::string FeaturesGroup = "Features";
  static inline const std::string AdsGroup = "Ads";
  static inline const std::string OtherGroup = "Other";
};

class AquariumRemoteDataManagerR : public KeloExtension::Singleton<AquariumRemoteDataManagerR> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  bool TurnOnPipeMiniGame = true;
  int MoneyStackToBonus = 20;
  float CollectMoneyBonusPercent = 1.0f;
  float UnlockTankMoneyBonusPercent = 0.5f;
  float TimeDelayBonusMoney = 90;
  float TimeDelayGetGlassTank = 120;
  float TimeDelayGetBonusVehicle = 150;
  int LevelUnlockGetBonusVehicle = 3;
  float TimeDelayBonusMariner = 100;
  int LevelUnlockDailyReward = 2;
  int LevelUnlockDailyQuest = 3;
  int LevelUnlockEquipmentShop = 4;
  int LevelStartShowInter = 3;
  float TimeDelayShowUpgradeTank = 60;
  float MaxTimeShowUpgradeTank = 3;
  // A float, unlike the other level thresholds, so comparing it with an integer level converts the
  // level first.
  float LevelStartShowGetMoreFish = 2;
  float time_delay_bonus_item = 60;
  std::string testValue;
};
