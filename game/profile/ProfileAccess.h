#pragma once
// ProfileAccess: the few things catalog records and bags need from the player's profile — the
// level, the tank capacity and the loaded catalogs — without the record headers depending on the
// profile (which holds the catalogs). The catalogs are world services the profile registers once
// it has loaded them, so records and bags also work wherever a test or tool sets those services.
class ListMarinerDataR;
class ListVehicleDataR;

struct ProfileAccess {
  static constexpr int DefaultTankCapacity = 10;

  static int Level();
  static int TankCapacity();
  // The profile's setter: tanks hear of it through DataManagerR::OnChangeTankCapacity.
  static void SetTankCapacity(int capacity);

  // The profile's creature and vehicle catalogs, or null while they are not loaded.
  static ListMarinerDataR* MarinerCatalog();
  static ListVehicleDataR* VehicleCatalog();
};
