/*
 * Hands over creatures and coins through static callbacks that other code sets, and a vehicle by
 * writing it to the catalog as a default. Each Claim checks its receiver first and returns false
 * with nothing handed over, so a caller can tell a failed claim from a completed one.
 */
#include "game/profile/RewardDataR.h"

#include "game/profile/ProfileAccess.h"

ENGINE_DATA_ASSET_BASE(RewardDataR);
ENGINE_DATA_ASSET(MarinerRewardDataR);
ENGINE_DATA_ASSET(MoneyRewardDataR);
ENGINE_DATA_ASSET(VehicleRewardDataR);

void MarinerRewardDataR::VisitFields(engine::FieldVisitor& v) {
  BaseData::VisitFields(v);
  engine::Field(v, "reward", reward);
}

bool MarinerRewardDataR::Claim() {
  // An empty std::function throws when called, so the hook is tested along with the creature.
  if (!reward.Data || !CollectReward) {
    engine::Log::Warning("[MarinerRewardDataR] " + ID +
                         (reward.Data ? ": no player to collect the reward" : ": the reward names no creature"));
    return false;
  }
  CollectReward(*reward.Data.Get(), reward.Quantity);
  return true;
}

void MoneyRewardDataR::VisitFields(engine::FieldVisitor& v) {
  BaseData::VisitFields(v);
  engine::Field(v, "quantity", quantity);
}

bool MoneyRewardDataR::Claim() {
  if (!EarnReward) {
    engine::Log::Warning("[MoneyRewardDataR] " + ID + ": no coin bar to earn the reward");
    return false;
  }
  EarnReward(quantity);
  return true;
}

void VehicleRewardDataR::VisitFields(engine::FieldVisitor& v) {
  BaseData::VisitFields(v);
  engine::Field(v, "vehicleType", vehicleType);
  engine::Field(v, "vehicle", vehicle);
}

bool VehicleRewardDataR::Claim() {
  ListVehicleDataR* catalog = ProfileAccess::VehicleCatalog();
  if (!vehicle || !catalog) {
    engine::Log::Warning("[VehicleRewardDataR] " + ID +
                         (vehicle ? ": no vehicle catalog to set the default in" : ": the reward names no vehicle"));
    return false;
  }
  // The kind is taken from this reward's vehicleType field, not from the vehicle record's own.
  catalog->SetDefaultVehicleID(vehicleType, vehicle.Get());
  return true;
}
