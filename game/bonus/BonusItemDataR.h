#pragma once
// BonusItemDataR: a timed boost the player can take (a faster walk, the glass tank, every dive
// style, a borrowed vehicle). Items of one TypeID share one saved timer; the countdown itself is
// kept by BonusCountdowns. BonusItemConfigsR lists the items a map offers.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/profile/BaseData.h"
#include "game/profile/VehicleDataR.h"

class PlayerR;

class BonusItemDataR : public BaseData {
 public:
  std::string TypeID;
  float TimeBonus = 60;  // seconds
  std::string Model;     // template path of the model a world point shows

  void VisitFields(engine::FieldVisitor& v) override;

  // Saved per type: "Bonus_Item_" + TypeID + "_".
  std::string Key() const { return "Bonus_Item_" + TypeID + "_"; }
  float TimeRemain() const;
  void SetTimeRemain(float seconds) const;
  std::string ActivingID() const;
  void SetActivingID(const std::string& id) const;
  bool CanTurnOn() const { return TimeRemain() <= 0; }
  // This item's countdown is the one running for its type.
  bool IsRunning() const;

  // Starts (or restarts) the bonus for TimeBonus seconds, or for `time`.
  void Bonus();
  void Bonus(float time);

  // The effect, applied to the map's player; both do nothing without one.
  virtual void OnStartBonus() = 0;
  virtual void OnFinishBonus() = 0;
  // What the bonus does, for the popup and the offer bubble.
  virtual std::string Usage() const = 0;

  // The map's player, who takes every bonus; null in a scene without one.
  static PlayerR* Player();
};

class BonusMoveSpeedDataR : public BonusItemDataR {
 public:
  float bonusValue = 15;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStartBonus() override;
  void OnFinishBonus() override;
  // "Movement speed +{0}%" over the walk speed of 10.
  std::string Usage() const override;
};

class BonusSpecialBagDataR : public BonusItemDataR {
 public:
  void OnStartBonus() override;
  void OnFinishBonus() override;
  std::string Usage() const override;  // "Bag capacity +{0}"
};

class BonusDiveStyleDataR : public BonusItemDataR {
 public:
  void OnStartBonus() override;
  void OnFinishBonus() override;
  std::string Usage() const override { return "Unlock all dive styles"; }
};

class BonusVehicleDataR : public BonusItemDataR {
 public:
  VehicleType vehicleType = VehicleType::Ground;
  engine::AssetRef<VehicleDataR> BonusVehicle;
  static inline engine::Event<BonusVehicleDataR*> OnGetBonus;  // a ride began

  // Seats the map's player on BonusVehicle through its vehicle manager, then raises OnGetBonus.

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStartBonus() override;
  // Back to the default of the type, unless something else was put on meanwhile.
  void OnFinishBonus() override;
  std::string Usage() const override { return "Movement speed +50%"; }
};

class BonusItemConfigsR : public engine::DataAsset {
 public:
  std::vector<engine::AssetRef<BonusItemDataR>> AllBonusItems;  // resumed at start
  engine::AssetRef<BonusItemDataR> BonusGlassTank;              // offered when the bag is full
  std::vector<engine::AssetRef<BonusVehicleDataR>> BonusGroundVehicles, BonusWaterVehicles;

  void VisitFields(engine::FieldVisitor& v) override;
};
