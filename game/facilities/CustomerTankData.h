#pragma once
// CustomerTankData: a tank buyers may buy from, with its weight by player level.
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/facilities/FishTankR.h"


struct CustomerTankData {
  engine::Ref<FishTankR> Tank;
  // Entry 0 at the buyers' first level; the last entry for every higher level.
  std::vector<int> Weights;

  // The weight at `level` with the list clamped at both ends; 0 for an empty list.
  int WeightAt(int level, int startLevel) const {
    if (Weights.empty()) return 0;
    int i = level - startLevel;
    if (i < 0) i = 0;
    if (i >= static_cast<int>(Weights.size())) i = static_cast<int>(Weights.size()) - 1;
    return Weights[static_cast<size_t>(i)];
  }

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "Tank", Tank);
    engine::Field(v, "Weights", Weights);
  }
};
