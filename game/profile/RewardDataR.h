#pragma once
// RewardDataR: what a daily quest or a login day gives — creatures, coins or a vehicle — with
// the text its screen shows and the claim that hands it over.
#include <functional>
#include <string>

#include "game/profile/MarinerDataR.h"
#include "game/profile/QuantityData.h"
#include "game/profile/VehicleDataR.h"

class RewardDataR : public BaseData {
 public:
  virtual std::string RewardContent() const = 0;
  // False, with a log line, when there is nobody to hand the reward to.
  virtual bool Claim() = 0;
};

class MarinerRewardDataR : public RewardDataR {
 public:
  // Set by the map's player: collects the creatures into its unlimited bag.
  static inline std::function<void(MarinerDataR& data, int quantity)> CollectReward;

  QuantityData<MarinerDataR> reward;

  void VisitFields(engine::FieldVisitor& v) override;
  std::string RewardContent() const override { return "x" + std::to_string(reward.Quantity); }
  bool Claim() override;
};

class MoneyRewardDataR : public RewardDataR {
 public:
  // Set by the play screen: flies the coins to the coin bar, which earns them.
  static inline std::function<void(int amount)> EarnReward;

  int quantity = 0;

  void VisitFields(engine::FieldVisitor& v) override;
  std::string RewardContent() const override { return "x" + std::to_string(quantity); }
  bool Claim() override;
};

class VehicleRewardDataR : public RewardDataR {
 public:
  VehicleType vehicleType = VehicleType::Ground;
  engine::AssetRef<VehicleDataR> vehicle;

  void VisitFields(engine::FieldVisitor& v) override;
  std::string RewardContent() const override { return vehicle ? vehicle->Name : ""; }
  bool Claim() override;  // the vehicle becomes the default of its kind
};
