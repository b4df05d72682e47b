/*
 * Works out how many screen pixels one canvas unit takes, from a fixed factor, the screen's size
 * against a reference, or its DPI. Results that are not positive and finite become 1, because
 * Canvas divides by the scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/LayoutWatch.h"

namespace engine {

ENGINE_COMPONENT(CanvasScaler);

void CanvasScaler::VisitFields(FieldVisitor& v) {
  Field(v, "uiScaleMode", uiScaleMode);
  Field(v, "scaleFactor", scaleFactor);
  Field(v, "referenceResolution", referenceResolution);
  Field(v, "screenMatchMode", screenMatchMode);
  Field(v, "matchWidthOrHeight", matchWidthOrHeight);
  Field(v, "referencePixelsPerUnit", referencePixelsPerUnit);
  Field(v, "fallbackScreenDPI", fallbackScreenDPI);
  Field(v, "defaultSpriteDPI", defaultSpriteDPI);
}

void CanvasScaler::OnEnable() { ui::WatchLayout(*this, true); }
void CanvasScaler::OnDisable() { ui::WatchLayout(*this, false); }

float CanvasScaler::ScaleFor(Vector2 screen, float dpi) const {
  float s = 1;
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      s = scaleFactor;
      break;
    case ScaleMode::ScaleWithScreenSize: {
      // Leaves before a division by zero or the logarithm of a ratio that is not positive.
      if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
      const float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y;
      switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
          // Averaging logarithms lets opposite ratios cancel: rw = 2 and rh = 0.5 with m = 0.5
          // give 1, where a plain average would give 1.25.
          s = std::exp2(std::log2(rw) * (1 - m) + std::log2(rh) * m);
          break;
        }
        // For 1920x1080 against 800x600 the ratios are 2.4 and 1.8. Expand takes 1.8, so the
        // canvas is at least the reference size both ways; Shrink takes 2.4, so it is at most that
        // size.
        case ScreenMatchMode::Expand: s = std::min(rw, rh); break;
        case ScreenMatchMode::Shrink: s = std::max(rw, rh); break;
      }
      break;
    }
    case ScaleMode::ConstantPhysicalSize: {
      const float d = dpi > 0 ? dpi : fallbackScreenDPI;
      s = defaultSpriteDPI > 0 ? d / defaultSpriteDPI : 1;
      break;
    }
  }
  return s > 0 && std::isfinite(s) ? s : 1;
}

}  // namespace engine
