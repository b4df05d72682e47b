#pragma once
// UpgradeDataR: an upgrade of the player or the workers (bag capacity, speeds, dive styles) with
// its price per level in coins or rewarded ads; ListUpgradeDatasR is the upgrade catalog.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/profile/BaseData.h"

enum class UpgradeType { Coin = 0, WatchAds = 1 };

// The price of one step up: entry i of a record's list takes it from level i to i + 1.
struct UpgradeLevel {
  int Cost = 0;
  int totalTimeWatch = 0;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "Cost", Cost);
    engine::Field(v, "totalTimeWatch", totalTimeWatch);
  }
};

class UpgradeDataR : public BaseData {
 public:
  static inline const std::string UPGRADE_LEVEL = "UPGRADE_LEVEL";
  static inline const std::string IS_UNLOCKED = "IS_UNLOCKED";
  static inline const std::string UPGRADE_WATCH_COUNT = "UPGRADE_WATCH_COUNT";
  static inline engine::Event<UpgradeDataR*> OnUpgrade;

  bool NeedTutorial = false;
  std::string OwnerName;
  float TimeUpgrade = 1.5f;
  std::vector<UpgradeLevel> UpgradeLevelDatas;

  void VisitFields(engine::FieldVisitor& v) override;

  int Level() const;
  void SetLevel(int level) const;
  bool IsUnlocked() const;
  void SetIsUnlocked(bool on) const;
  int WatchCount() const;
  void SetWatchCount(int count) const;

  // The price of the next step. At or past the top it stays the last step's price, so a screen
  // that asks there still shows something sensible; null only for a record without levels.
  const UpgradeLevel* CurrentUpgradeLevel() const;
  bool IsMaxLevel() const { return Level() >= static_cast<int>(UpgradeLevelDatas.size()); }
  // One step up, announced through OnUpgrade; at the top it does nothing.
  void Upgrade();
};

class ListUpgradeDatasR : public engine::DataAsset {
 public:
  std::vector<engine::AssetRef<UpgradeDataR>> Datas;

  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "Datas", Datas); }
};
