#pragma once
// A graphic with nothing but the alpha and fill a tween drives, as the canvas's images have.
#include "engine/core/Component.h"
#include "engine/core/Tweenable.h"

namespace testsupport {

class FakeGraphic : public engine::Component, public engine::IAlphaTarget, public engine::IFillTarget {
 public:
  float alpha = 1, fill = 0;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  float GetFillAmount() const override { return fill; }
  void SetFillAmount(float f) override { fill = f; }
};

}  // namespace testsupport
