/*
 * Fills a grid that grows upward: the current product count serves as the index of the next slot,
 * which LocalSlot turns into a local offset and the transform into a world position.
 */
#include "game/facilities/DynamicPositionProductContainerR.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

ENGINE_COMPONENT(DynamicPositionProductContainerR);

void DynamicPositionProductContainerR::VisitFields(engine::FieldVisitor& v) {
  ProductContainerR::VisitFields(v);
  engine::Field(v, "distanceX", distanceX);
  engine::Field(v, "distanceY", distanceY);
  engine::Field(v, "distanceZ", distanceZ);
  engine::Field(v, "rowCount", rowCount);
  engine::Field(v, "colCount", colCount);
}

engine::Vector3 DynamicPositionProductContainerR::LocalSlot(int n) const {
  // Counts below 1 would divide by zero: they read as 1.
  const int rows = std::max(rowCount, 1);
  const int cols = std::max(colCount, 1);
  const int perLayer = rows * cols;
  // With 2 rows, 3 columns and n = 8, perLayer is 6, giving layer 1, i 2, row 0 and col 2: x is
  // -0.5 distanceX, y is 1 distanceY, z is +1 distanceZ.
  const int layer = n / perLayer;
  const int i = n % perLayer;
  const int row = i / cols;
  const int col = i % cols;
  return {distanceX * (static_cast<float>(row) - static_cast<float>(rows - 1) / 2.0f),
          distanceY * static_cast<float>(layer),
          distanceZ * (static_cast<float>(col) - static_cast<float>(cols - 1) / 2.0f)};
}

engine::Vector3 DynamicPositionProductContainerR::GetGenerateWorldPosition() {
  return transform()->TransformPoint(LocalSlot(ProductCount()));
}

engine::Vector3 DynamicPositionProductContainerR::GetGenerateWorldRotation() { return transform()->EulerAngles(); }
