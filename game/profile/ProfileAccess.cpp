/*
 * Forwards level and tank capacity to DataManagerR and looks the catalogs up as services of the
 * current world.
 */
#include "game/profile/ProfileAccess.h"

#include "engine/core/World.h"
#include "game/profile/DataManagerR.h"

namespace {
template <class T>
T* Service() {
  engine::World* w = engine::World::Current();
  return w ? w->GetService<T>() : nullptr;
}
}  // namespace

// The header repeats this number to avoid including the profile; the build stops if the two
// constants ever differ.
static_assert(ProfileAccess::DefaultTankCapacity == DataManagerR::DefaultTankCapacity);

int ProfileAccess::Level() { return DataManagerR::Level(); }

int ProfileAccess::TankCapacity() { return DataManagerR::TankCapacity(); }

void ProfileAccess::SetTankCapacity(int capacity) { DataManagerR::SetTankCapacity(capacity); }

ListMarinerDataR* ProfileAccess::MarinerCatalog() { return Service<ListMarinerDataR>(); }

ListVehicleDataR* ProfileAccess::VehicleCatalog() { return Service<ListVehicleDataR>(); }
