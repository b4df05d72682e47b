/*
 * Fits a canvas scaler, a camera and a panel to the size held in the world's screen. Each
 * component remembers the screen it last fitted and compares it every frame, so the work is
 * repeated only after a change. The camera scales sizes remembered in Awake, while the other two
 * work out their values from the screen alone.
 */
#include "foundation/ui/ScreenFitting.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace KeloExtension::UI {

ENGINE_COMPONENT(AutoMatchCanvas);
ENGINE_COMPONENT(AutoSizeCamera);
ENGINE_COMPONENT(UpdateCanvasSafeSize);

namespace {
engine::Vector2 ScreenSize(const engine::World& w) {
  return {static_cast<float>(w.screen.width), static_cast<float>(w.screen.height)};
}
}  // namespace

void AutoMatchCanvas::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "defaultWidth", defaultWidth);
  engine::Field(v, "defaultHeight", defaultHeight);
}

float AutoMatchCanvas::MatchFor(int width, int height, float defaultWidth, float defaultHeight) {
  // Without usable sizes there is no ratio to compare, and the width match is returned.
  if (width <= 0 || height <= 0 || defaultWidth <= 0 || defaultHeight <= 0) return 0;
  // With the 720x1280 design (0.5625), a 1536x2048 screen (0.75) gives 1 and a 1080x2400 screen
  // (0.45) gives 0. An equal ratio gives 0.
  return static_cast<float>(width) / height > defaultWidth / defaultHeight ? 1.0f : 0.0f;
}

void AutoMatchCanvas::Fit() {
  fittedFor_ = ScreenSize(world());
  if (auto* scaler = GetComponent<engine::CanvasScaler>())
    scaler->matchWidthOrHeight = MatchFor(world().screen.width, world().screen.height, defaultWidth, defaultHeight);
}

void AutoMatchCanvas::Update() {
  if (ScreenSize(world()) != fittedFor_) Fit();
}

void AutoSizeCamera::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "mainCamera", mainCamera);
  engine::Field(v, "defaultScreen", defaultScreen);
  engine::Field(v, "matchType", matchType);
}

void AutoSizeCamera::Awake() {
  if (!mainCamera) mainCamera = GetComponent<engine::Camera>();
  if (!mainCamera) return;
  // Must be read before UpdateSize overwrites the camera's values, since every later fit starts
  // from these two.
  defaultOrthoSize = mainCamera->orthographicSize;
  defaultFieldOfView = mainCamera->fieldOfView;
  UpdateSize();
}

float AutoSizeCamera::GetCurrentRatio() const {
  const engine::World& w = world();
  // With no valid screen the design's own ratio is returned, so GetRatio() is 1 and the camera
  // keeps its original sizes.
  if (w.screen.width <= 0 || w.screen.height <= 0) return GetDefaultRatio();
  return matchType == AutoSizeMatchType::Width ? static_cast<float>(w.screen.width) / w.screen.height
                                               : static_cast<float>(w.screen.height) / w.screen.width;
}

float AutoSizeCamera::GetDefaultRatio() const {
  // Never zero or negative, because GetRatio() divides by it.
  if (defaultScreen.x <= 0 || defaultScreen.y <= 0) return 1;
  return matchType == AutoSizeMatchType::Width ? defaultScreen.x / defaultScreen.y : defaultScreen.y / defaultScreen.x;
}

// Matching by Width with a 1920x1080 design, a 2560x1080 screen has a ratio of 2.370 / 1.778 =
// 1.333, so an orthographic size of 5 becomes 6.67.
void AutoSizeCamera::UpdateSize() {
  fittedFor_ = ScreenSize(world());
  if (!mainCamera) return;
  // From the remembered sizes, never the current ones: a second fit must not compound the first.
  mainCamera->orthographicSize = defaultOrthoSize * GetRatio();
  mainCamera->fieldOfView = defaultFieldOfView * GetRatio();
}

void AutoSizeCamera::Update() {
  if (ScreenSize(world()) != fittedFor_) UpdateSize();
}

void UpdateCanvasSafeSize::Awake() {
  if (!Panel) Panel = GetComponent<engine::RectTransform>();
  Refresh();
}

void UpdateCanvasSafeSize::Refresh() {
  const engine::Screen& s = world().screen;
  const engine::Vector2 size = ScreenSize(world());
  // Returns before anything is remembered, so the fit is tried again next frame.
  if (!Panel || s.width <= 0 || s.height <= 0) return;
  // Both are compared, since the anchors depend on both and either can change alone.
  if (s.safeArea == LastSafeArea && size == screenSize_) return;
  LastSafeArea = s.safeArea;
  screenSize_ = size;
  // Anchors are fractions of the screen: on a 2000 pixel high screen, a safe area from y = 100 to
  // 1900 gives 0.05 and 0.95.
  Panel->SetAnchors({s.safeArea.xMin() / size.x, s.safeArea.yMin() / size.y},
                    {s.safeArea.xMax() / size.x, s.safeArea.yMax() / size.y});
}

}  // namespace KeloExtension::UI
