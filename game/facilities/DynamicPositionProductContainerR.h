#pragma once
// DynamicPositionProductContainerR: a container without a limit whose items fill rows and columns
// centred on its origin, one layer above the other.
#include "game/facilities/ProductContainerR.h"

class DynamicPositionProductContainerR : public ProductContainerR {
 public:
  // Slot n (0 first) in the container's local space: layer n / (rows x columns), then row and
  // column within the layer, rows along x and columns along z, both centred.
  engine::Vector3 LocalSlot(int n) const;

  engine::Vector3 GetGenerateWorldPosition() override;
  engine::Vector3 GetGenerateWorldRotation() override;
  bool CanPushProduct() override { return true; }
  void SetMaxCapcity(int capacity) override { (void)capacity; }

  void VisitFields(engine::FieldVisitor& v) override;

  float distanceX = 1, distanceY = 1, distanceZ = 1;
  int rowCount = 1, colCount = 1;  // at least 1 each
};
