#pragma once
// CanvasScaler: how big a canvas unit is on this screen. With ScaleWithScreenSize the layout is
// authored at a reference resolution and scaled by a blend of the width and height ratios
// (matchWidthOrHeight 0: width decides, 1: height decides, blended in log space between).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;  // ConstantPixelSize
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  float referencePixelsPerUnit = 100;
  float fallbackScreenDPI = 96;  // ConstantPhysicalSize, when the screen reports none
  float defaultSpriteDPI = 96;

  // Screen pixels per canvas unit on a screen of that size.
  float ScaleFor(Vector2 screenSize, float dpi) const;

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
