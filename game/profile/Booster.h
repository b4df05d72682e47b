/*
 * Computes a linear bonus, a base plus a step for each level, once in float and once in int.
 */
#pragma once
// FloatBooster and IntBooster: a value that grows by a fixed step with an upgrade level.
#include <string>

#include "engine/core/Reflect.h"

struct FloatBooster {
  float boostValue = 0;
  float levelIncreaseValue = 0;

  // Level 0 gives the base alone; a base of 1.5 and a step of 0.25 give 2.5 at level 4.
  float GetBoostValue(int level) const { return boostValue + levelIncreaseValue * static_cast<float>(level); }
  // Just the sign: a negative number prints its own minus, and zero gets none.
  std::string GetDescriptionPrefix(int level) const { return GetBoostValue(level) > 0 ? "+" : ""; }
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "boostValue", boostValue);
    engine::Field(v, "levelIncreaseValue", levelIncreaseValue);
  }
};

struct IntBooster {
  int boostValue = 0;
  int levelIncreaseValue = 0;

  int GetBoostValue(int level) const { return boostValue + levelIncreaseValue * level; }
  std::string GetDescriptionPrefix(int level) const { return GetBoostValue(level) > 0 ? "+" : ""; }
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "boostValue", boostValue);
    engine::Field(v, "levelIncreaseValue", levelIncreaseValue);
  }
};
