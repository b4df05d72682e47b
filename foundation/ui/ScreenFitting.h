#pragma once
// Screen fitting: the canvas's width-or-height match, the camera's size and the safe-area panel
// follow the screen the game really has. Each works once when created and again whenever the
// screen changes size (a resized window, F11).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class CanvasScaler;
class RectTransform;
}  // namespace engine

namespace KeloExtension::UI {

// Matches the height on screens wider than its design (tablets), the width on narrower ones
// (tall phones), so the layout never spills off the sides or the top.
class AutoMatchCanvas : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // The canvas scaler's match for a screen: 1 (height) or 0 (width).
  static float MatchFor(int width, int height, float defaultWidth, float defaultHeight);

  float defaultWidth = 720;
  float defaultHeight = 1280;

 protected:
  void Awake() override { Fit(); }
  void Update() override;

 private:
  void Fit();
  engine::Vector2 fittedFor_{0, 0};
};

enum class AutoSizeMatchType { Width = 0, Height = 1 };

// Keeps what the camera sees across one side of the screen: its orthographic size and field of
// view grow with the screen's ratio over the design's.
class AutoSizeCamera : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void UpdateSize();
  float GetRatio() const { return GetCurrentRatio() / GetDefaultRatio(); }
  float GetCurrentRatio() const;
  float GetDefaultRatio() const;

  engine::Ref<engine::Camera> mainCamera;
  engine::Vector2 defaultScreen{1920, 1080};
  AutoSizeMatchType matchType = AutoSizeMatchType::Width;
  float defaultOrthoSize = 0;
  float defaultFieldOfView = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Vector2 fittedFor_{0, 0};
};

// Keeps its panel over exactly the device's safe area (clear of notches and rounded corners).
class UpdateCanvasSafeSize : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor&) override {}

  engine::Ref<engine::RectTransform> Panel;
  engine::Rect LastSafeArea{0, 0, 0, 0};

 protected:
  void Awake() override;
  void Update() override { Refresh(); }

 private:
  void Refresh();
  engine::Vector2 screenSize_{0, 0};
};

}  // namespace KeloExtension::UI
