#pragma once
// QuantityData<T>: a catalog record with an amount — prices, requirements and rewards in
// collectibles, and the entries of a creature bag.
#include "engine/core/Reflect.h"

template <class T>
struct QuantityData {
  engine::AssetRef<T> Data;
  int Quantity = 0;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "Data", Data);
    engine::Field(v, "Quantity", Quantity);
  }
};
