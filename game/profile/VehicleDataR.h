#pragma once
// VehicleDataR: something the player rides on land or at sea — its speed, its catch bonus and how
// it sits on the character; ListVehicleDataR is the vehicle catalog with a default per kind.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/profile/BaseData.h"
#include "game/profile/Booster.h"

enum class VehicleSlot { Root = 0, Hips = 1 };
enum class VehicleType { Ground = 0, Water = 1 };
const char* VehicleTypeName(VehicleType type);  // "Ground", "Water"

class VehicleDataR : public BaseData {
 public:
  VehicleSlot Slot = VehicleSlot::Root;
  std::string Model;  // template path of the vehicle object
  int AnimationID = 0;
  float MaxYPos = 2;  // height of the bag-full marker while riding
  FloatBooster SpeedBooster;
  float ReduceTimeCatch = 0;  // fraction taken off every catch time
  // Land or sea: which default it may be and which list of rides it belongs to.
  VehicleType vehicleType = VehicleType::Ground;

  void VisitFields(engine::FieldVisitor& v) override;
};

class ListVehicleDataR : public ListBaseData<VehicleDataR> {
 public:
  static inline const std::string DEFAULT_GROUND_VEHICLE_ID_KEY = "DEFAULT_GROUND_VEHICLE_ID_KEY_";
  static inline engine::Event<VehicleType, VehicleDataR*> OnChangeDefaultVehicle;

  // Indexed by VehicleType: the ground default first, then the water default.
  std::vector<engine::AssetRef<VehicleDataR>> defaultVehicle;

  void VisitFields(engine::FieldVisitor& v) override;

  std::string GetDefaultVehicleID(VehicleType type) const;
  void SetDefaultVehicleID(VehicleType type, VehicleDataR* vehicle);
  VehicleDataR* GetDefaultVehicle(VehicleType type) const;  // null when the stored ID is unknown
};
