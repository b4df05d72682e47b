/*
 * Keeps two tables indexed by kind, the defaults and the rides in use, and shows the ride of the
 * current kind. Awake fills both tables and listens for default changes; Start then mounts the
 * ground ride. SetVehicle is the shared path for loans, debug keys and new defaults: it records
 * the choice, swaps the shown object only if that kind is current, and raises OnSetVehicle.
 * ChangeVehicle recycles the old object and takes the next from the pool.
 */
#include "game/vehicles/PlayerVehicleManagerR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "foundation/common/PoolObjects.h"
#include "game/profile/ProfileAccess.h"
#include "game/vehicles/VehicleR.h"

ENGINE_COMPONENT(PlayerVehicleManagerR);

namespace {
size_t Index(VehicleType type) { return static_cast<size_t>(type); }
// Awake pushes one entry per kind in this order, while lookups index by enum value, so the order
// must match the values of VehicleType.
constexpr VehicleType kTypes[] = {VehicleType::Ground, VehicleType::Water};
}  // namespace

void PlayerVehicleManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "vehicleParents", vehicleParents);
  engine::Field(v, "groundVehicles", groundVehicles);
  engine::Field(v, "waterVehicles", waterVehicles);
}

void PlayerVehicleManagerR::Awake() {
  const ListVehicleDataR* catalog = ProfileAccess::VehicleCatalog();
  if (!catalog) engine::Log::Warning("[PlayerVehicleManagerR] " + gameObject()->Path() + ": no vehicle catalog; the player goes on foot");
  defaultVehicles.clear();
  for (VehicleType type : kTypes) {
    VehicleDataR* data = catalog ? catalog->GetDefaultVehicle(type) : nullptr;
    if (catalog && !data)
      engine::Log::Warning("[PlayerVehicleManagerR] the stored " + std::string(VehicleTypeName(type)) + " vehicle '" +
                           catalog->GetDefaultVehicleID(type) + "' is not in the catalog; the player goes on foot there");
    // A null is pushed too; skipping a missing ground ride would put the water ride in the ground
    // slot.
    defaultVehicles.push_back(data);
  }
  usingVehicles = defaultVehicles;
  defaultChange_ = ListVehicleDataR::OnChangeDefaultVehicle.Listen(this, &PlayerVehicleManagerR::SetDefaultVehicle);
}

void PlayerVehicleManagerR::Start() {
  CurrentVehicleType = VehicleType::Ground;
  // The table already holds this ride, but Awake only filled the tables; this call is what spawns
  // it.
  SetVehicle(VehicleType::Ground, GetUsingVehicle(VehicleType::Ground));
}

void PlayerVehicleManagerR::Update() {
  if (!engine::Input::GetKey("V")) return;
  if (engine::Input::GetKeyDown("1")) CycleCheat(groundVehicles, groundCheatIndex, VehicleType::Ground);
  if (engine::Input::GetKeyDown("2")) CycleCheat(waterVehicles, waterCheatIndex, VehicleType::Water);
}

void PlayerVehicleManagerR::CycleCheat(std::vector<engine::AssetRef<VehicleDataR>>& list, int& index, VehicleType type) {
  if (list.empty()) return;
  // Steps before it picks, so from index 0 a list of three gives entries 1, 2, then 0.
  index = (index + 1) % static_cast<int>(list.size());
  SetVehicle(type, list[static_cast<size_t>(index)].Get());
}

void PlayerVehicleManagerR::ChangeVehicle(VehicleType type) {
  if (type == CurrentVehicleType) return;
  // Set before the swap, so a listener of OnChangeVehicle that asks for the ride in use gets the
  // new kind's.
  CurrentVehicleType = type;
  ChangeVehicle(GetUsingVehicle(type));
}

void PlayerVehicleManagerR::ChangeVehicle(VehicleDataR* data) {
  // The pool check keeps a ride that has already been recycled from being returned twice.
  if (VehicleR* old = CurrentVehicle.Get(); old && !old->IsInPool()) old->Recyle();
  CurrentVehicle = data ? SpawnVehicle(*data) : nullptr;
  OnChangeVehicle(CurrentVehicle.Get());
}

VehicleR* PlayerVehicleManagerR::SpawnVehicle(VehicleDataR& data) {
  const std::string why = "[PlayerVehicleManagerR] vehicle '" + data.ID + "' ";
  engine::GameObject* tmpl = BaseData::LoadTemplate(data.Model);
  VehicleR* ride = tmpl ? tmpl->GetComponent<VehicleR>() : nullptr;
  if (!ride) {
    engine::Log::Warning(why + (tmpl ? "has no VehicleR on its template '" : "has no template at '") + data.Model +
                         "'; the player goes on foot");
    return nullptr;
  }
  KeloExtension::PoolObjects* pool = KeloExtension::PoolObjects::Ins();
  if (!pool) {
    engine::Log::Warning(why + "cannot be shown: no PoolObjects in the scene; the player goes on foot");
    return nullptr;
  }
  VehicleR* spawned = pool->Spawn(ride, GetVehicleParent(data.Slot));
  // A reused object still carries the record of its last ride, as OnSpawn does not clear it. It is
  // replaced here, before OnChangeVehicle tells listeners about the ride.
  if (spawned) spawned->Ride(&data);
  return spawned;
}

void PlayerVehicleManagerR::SetVehicle(VehicleType type, VehicleDataR* data) {
  const size_t i = Index(type);
  // Grows a table that lacks the slot: index 1 on an empty table gives size 2, with slot 0 null.
  if (usingVehicles.size() <= i) usingVehicles.resize(i + 1, nullptr);
  usingVehicles[i] = data;
  // A ride for the other kind is only stored; ChangeVehicle(type) shows it once that kind becomes
  // current.
  if (type == CurrentVehicleType) ChangeVehicle(data);
  OnSetVehicle(type, data);
}

void PlayerVehicleManagerR::ChangeToDefaultVehicle(VehicleType type) { SetVehicle(type, GetDefaultVehicle(type)); }

void PlayerVehicleManagerR::SetDefaultVehicle(VehicleType type, VehicleDataR* data) {
  const size_t i = Index(type);
  if (defaultVehicles.size() <= i) defaultVehicles.resize(i + 1, nullptr);
  defaultVehicles[i] = data;
  // A new default is put on at once, replacing even a ride on loan.
  SetVehicle(type, data);
}

VehicleDataR* PlayerVehicleManagerR::GetDefaultVehicle(VehicleType type) const {
  const size_t i = Index(type);
  return i < defaultVehicles.size() ? defaultVehicles[i] : nullptr;
}

VehicleDataR* PlayerVehicleManagerR::GetUsingVehicle(VehicleType type) const {
  const size_t i = Index(type);
  return i < usingVehicles.size() ? usingVehicles[i] : nullptr;
}

void PlayerVehicleManagerR::SetVehicleSpeed(float speed) {
  if (VehicleR* v = CurrentVehicle.Get()) v->SetSpeed(speed);
}

void PlayerVehicleManagerR::SetCurrentVehicleActive(bool value) {
  // A ride already back in the pool is left alone, since activating it would show an object nobody
  // rides.
  if (VehicleR* v = CurrentVehicle.Get(); v && !v->IsInPool()) v->gameObject()->SetActive(value);
}

engine::Transform* PlayerVehicleManagerR::GetVehicleParent(VehicleSlot slot) const {
  const auto i = static_cast<size_t>(slot);
  if (i < vehicleParents.size() && vehicleParents[i]) return vehicleParents[i].Get();
  return transform();
}
