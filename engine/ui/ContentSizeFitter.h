#pragma once
// ContentSizeFitter: sizes its own rectangle to what its content asks for (a scroll view's
// content that grows with its items, a label that grows with its text).
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // One axis of the canvas's layout pass.
  void SetLayout(RectTransform& self, int axis);
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
