#pragma once
// SafeArea: keeps its rectangle inside the screen's safe area (clear of notches and rounded
// corners) by setting its anchors to the safe area's share of the screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine {

class SafeArea final : public Component {
 public:
  bool conformX = true;
  bool conformY = true;

  // The anchors that cover `screen.safeArea` (false when the screen has no size).
  static bool Anchors(const Screen& screen, Vector2& anchorMin, Vector2& anchorMax);
  // Sets the anchors now; the canvas calls this on every layout pass.
  void Apply();

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
