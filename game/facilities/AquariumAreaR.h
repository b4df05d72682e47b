#pragma once
// AquariumAreaR: a lockable part of the map whose placeholder objects show only while it is locked.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/facilities/LockedFeatureR.h"

class AquariumAreaR : public LockedFeatureR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Unlock() override;

  std::vector<engine::Ref<engine::GameObject>> hideFeature;

 protected:
  void SetUpState() override;

 private:
  void HidePlaceholders();
};
