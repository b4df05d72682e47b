#pragma once
// PlayerVehicleManagerR: on the player, the ride in use per kind (ground, sea) and the one shown.
// Each kind has a default from the vehicle catalog; a bonus may lend another until it ends, a
// reward replaces the default for good. Entering or leaving the sea swaps the shown ride.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/profile/VehicleDataR.h"

class VehicleR;

class PlayerVehicleManagerR : public engine::Component {
 public:
  // Attachment points, indexed by VehicleSlot.
  std::vector<engine::Ref<engine::Transform>> vehicleParents;
  // Cycled by the debug keys.
  std::vector<engine::AssetRef<VehicleDataR>> groundVehicles, waterVehicles;
  // Indexed by VehicleType. A slot may be null: a stored ID that names no record.
  std::vector<VehicleDataR*> defaultVehicles, usingVehicles;
  VehicleType CurrentVehicleType = VehicleType::Ground;
  engine::Ref<VehicleR> CurrentVehicle;
  int groundCheatIndex = 0, waterCheatIndex = 0;

  // A new vehicle object is shown; null when the player goes on foot (no record, or no template).
  engine::Event<VehicleR*> OnChangeVehicle;
  engine::Event<VehicleType, VehicleDataR*> OnSetVehicle;

  void ChangeVehicle(VehicleType type);
  // The shown ride goes back to the pool and the record's ride appears at its slot.
  void ChangeVehicle(VehicleDataR* data);
  void SetVehicle(VehicleType type, VehicleDataR* data);
  void ChangeToDefaultVehicle(VehicleType type);
  void SetDefaultVehicle(VehicleType type, VehicleDataR* data);
  VehicleDataR* GetDefaultVehicle(VehicleType type) const;
  VehicleDataR* GetUsingVehicle() const { return GetUsingVehicle(CurrentVehicleType); }
  VehicleDataR* GetUsingVehicle(VehicleType type) const;
  void SetVehicleSpeed(float speed);
  void SetCurrentVehicleActive(bool value);
  // The point for that slot; the player's own transform when the slot has none.
  engine::Transform* GetVehicleParent(VehicleSlot slot) const;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override { defaultChange_.Reset(); }

 private:
  VehicleR* SpawnVehicle(VehicleDataR& data);
  void CycleCheat(std::vector<engine::AssetRef<VehicleDataR>>& list, int& index, VehicleType type);

  engine::Subscription defaultChange_;
};
