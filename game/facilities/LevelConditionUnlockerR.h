#pragma once
// LevelConditionUnlockerR: unlocks its features once the player's level reaches levelToUnlock.
#include "game/facilities/FeatureUnlockerR.h"

class LevelConditionUnlockerR : public FeatureUnlockerR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Check();

  int levelToUnlock = 1;
  bool log = false;

 protected:
  void Start() override;

 private:
  engine::Subscription onLevelUp_;
};
