#pragma once
// AnimationBoneFollowerR: sticks to a bone after all movement of the frame.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class AnimationBoneFollowerR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "target", target); }
  engine::Ref<engine::Transform> target;

 protected:
  void LateUpdate() override;
};
