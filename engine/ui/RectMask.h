#pragma once
// RectMask: clips the drawing of its children to its rectangle, and the pointer too: a child is
// only hit inside the mask. (On a rotated mask the clip is the screen box around it.)
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
 public:
  void VisitFields(FieldVisitor&) override {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
