/*
 * Loads vehicle records and keeps one default vehicle per kind. The choice is stored as an ID
 * under a key ending in the kind's name; until one is stored, the asset's defaultVehicle list
 * supplies it. GetDefaultVehicle goes from kind to ID to record.
 */
#include "game/profile/VehicleDataR.h"

#include "game/profile/SaveStoreExtension.h"

ENGINE_DATA_ASSET(VehicleDataR);
ENGINE_DATA_ASSET(ListVehicleDataR);

// These names are part of the save keys, so changing one would cut players off from their stored
// default.
const char* VehicleTypeName(VehicleType type) { return type == VehicleType::Water ? "Water" : "Ground"; }

void VehicleDataR::VisitFields(engine::FieldVisitor& v) {
  BaseData::VisitFields(v);
  engine::Field(v, "Slot", Slot);
  engine::Field(v, "Model", Model);
  engine::Field(v, "AnimationID", AnimationID);
  engine::Field(v, "MaxYPos", MaxYPos);
  engine::Field(v, "SpeedBooster", SpeedBooster);
  engine::Field(v, "ReduceTimeCatch", ReduceTimeCatch);
  engine::Field(v, "vehicleType", vehicleType);
}

void ListVehicleDataR::VisitFields(engine::FieldVisitor& v) {
  ListBaseData<VehicleDataR>::VisitFields(v);
  engine::Field(v, "defaultVehicle", defaultVehicle);
}

std::string ListVehicleDataR::GetDefaultVehicleID(VehicleType type) const {
  const auto index = static_cast<size_t>(type);
  // The list may be shorter than the enum: with one entry, Water (index 1) has no fallback, and
  // its ID is empty until one is stored.
  const VehicleDataR* fallback = index < defaultVehicle.size() ? defaultVehicle[index].Get() : nullptr;
  return SaveStore().GetString(DEFAULT_GROUND_VEHICLE_ID_KEY + VehicleTypeName(type), fallback ? fallback->ID : "");
}

void ListVehicleDataR::SetDefaultVehicleID(VehicleType type, VehicleDataR* vehicle) {
  if (!vehicle) {
    engine::Log::Warning(std::string("[ListVehicleDataR] no vehicle given as the default ") + VehicleTypeName(type) +
                         " vehicle; kept the current one");
    return;
  }
  SaveStore().SetString(DEFAULT_GROUND_VEHICLE_ID_KEY + VehicleTypeName(type), vehicle->ID);
  // Raised after the write, so a listener that asks for the default gets the new one.
  OnChangeDefaultVehicle.Invoke(type, vehicle);
}

VehicleDataR* ListVehicleDataR::GetDefaultVehicle(VehicleType type) const { return GetData(GetDefaultVehicleID(type)); }
