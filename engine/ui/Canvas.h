#pragma once
// Canvas: the root of a screen's widgets. A root canvas covers the screen: its rectangle is the
// screen size divided by the scale factor of its CanvasScaler, and its world space is screen
// pixels with the origin at the bottom left. A nested canvas with overrideSorting draws in its
// own sorting order; otherwise it is part of its parent canvas.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
 public:
  // ScreenSpaceCamera is laid out and drawn like an overlay; WorldSpace canvases are not drawn.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher draws later, on top, and is hit first
  bool overrideSorting = false;
  bool pixelPerfect = false;

  bool IsRootCanvas() const;
  // The root canvas above this one (itself when it is a root).
  Canvas* RootCanvas();
  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  float ReferencePixelsPerUnit() const;
  // The root canvas's rectangle: the screen in canvas units.
  Vector2 RootSize() const;
  bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  // The sorting order it draws with: its own when it is a root or overrides, else its root's.
  int EffectiveSortingOrder();
  // Places a root canvas over the screen (the canvas system does this every layout pass).
  void PlaceOnScreen();

  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;
 private:
  // The scale worked out last and what it was worked out from.
  struct ScaleKey {
    int width = -1, height = -1;
    float dpi = 0;
    const void* scaler = nullptr;
    ScaleMode mode = ScaleMode::ConstantPixelSize;
    float factor = 0, match = 0;
    Vector2 reference{0, 0};
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    bool operator==(const ScaleKey&) const = default;
  };
  mutable ScaleKey scaleKey_;
  mutable float scale_ = 1;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
