#pragma once
// CanvasGroup: fades, disables and hides from the pointer a whole branch of widgets at once.
// Nested groups multiply their alphas and combine their flags unless ignoreParentGroups.
#include "engine/core/Component.h"
#include "engine/core/Tweenable.h"

namespace engine {

class CanvasGroup final : public Component, public IAlphaTarget {
 public:
  float alpha = 1;
  bool interactable = true;    // buttons below take no clicks when off
  bool blocksRaycasts = true;  // widgets below are not hit when off: the pointer goes through
  bool ignoreParentGroups = false;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }

  // Whether the groups from `g` upwards let its widgets be clicked.
  static bool AllowsInteraction(const GameObject& g);

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
