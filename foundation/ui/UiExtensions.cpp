/*
 * Stateless helpers over the engine's UI, input, line and display types. Those that need the world
 * take the current one and do without when there is none.
 */
#include "foundation/ui/UiExtensions.h"

#include <algorithm>
#include <cctype>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace KeloExtension {

void CanvasUIExtension::SetAlpha(engine::Graphic* graphic, float alpha) {
  if (graphic) graphic->SetAlpha(alpha);
}
void CanvasUIExtension::SetAlpha(engine::SpriteRenderer* sprite, float alpha) {
  if (sprite) sprite->SetAlpha(alpha);
}

// Changes the pivot while the rectangle stays where it is, by moving the position by the same
// amount. For a 200x100 rectangle going from pivot (0.5, 0.5) to (0, 0), the position moves by
// (-100, -50).
void CanvasUIExtension::SetPivot(engine::RectTransform* rect, engine::Vector2 pivot) {
  if (!rect) return;
  const engine::Vector2 size = rect->Size();
  const engine::Vector2 delta = rect->Pivot() - pivot;
  // Read before SetPivot and written after it, so the result rests on the old position whatever
  // SetPivot does to it.
  engine::Vector3 p = rect->transform()->LocalPosition();
  p.x -= size.x * delta.x;
  p.y -= size.y * delta.y;
  rect->SetPivot(pivot);
  rect->transform()->SetLocalPosition(p);
}

// Viewport coordinates start at a corner and the result at the canvas centre, hence the half size
// taken off: (0.75, 0.5) on an 800x600 canvas gives (200, 0).
engine::Vector2 CanvasUIExtension::ConvertToCanvasAnchorPos(const engine::Vector3& worldPosition,
                                                            const engine::Camera& camera,
                                                            const engine::RectTransform& canvasRect) {
  const engine::Vector3 v = camera.WorldToViewportPoint(worldPosition);
  const engine::Vector2 size = canvasRect.Size();
  return {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
}

engine::Vector3 GestureExtension::TouchPosition() {
  // No touch gives the zero vector, which looks the same as a touch at (0, 0).
  if (engine::Input::TouchCount() == 0) return engine::Vector3{0.0f};
  const engine::Vector2 p = engine::Input::GetTouch(0).position;
  return {p.x, p.y, 0};
}

bool GestureExtension::IsMouseOverUIObject() {
  engine::World* w = engine::World::Current();
  engine::EventSystem* events = w ? w->GetService<engine::EventSystem>() : nullptr;
  return events && engine::Input::TouchCount() > 0 && events->IsPointerOverUI();
}

// A span owns no points and is good only while the storage behind it stays; ListPosition makes a
// copy to keep.
std::span<const engine::Vector3> LineRendererExtension::GetPoints(const engine::LineRenderer& line) {
  return line.GetPositions();
}

std::vector<engine::Vector3> LineRendererExtension::ListPosition(const engine::LineRenderer& line) {
  const std::span<const engine::Vector3> points = GetPoints(line);
  return {points.begin(), points.end()};
}

void GameExtensions::SetMobileFPS() {
  if (engine::World* w = engine::World::Current()) w->screen.targetFrameRate = engine::DisplayRefreshRate();
}

void GameExtensions::OnGameStart() { SetMobileFPS(); }

std::string GameExtensions::ProductNameSimplified(const std::string& productName) {
  std::string s = productName;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values. "My
  // Game 2" becomes "my_game_2".
  for (char& c : s) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Adds up the squared length of each segment, not the square of the whole length: (0, 0), (3, 4),
// (3, 6) gives 25 + 4 = 29. Fewer than two points give 0.
float GameExtensions::GetTotalSquareMagnitude(const std::vector<engine::Vector2>& points) {
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const engine::Vector2 d = points[i] - points[i - 1];
    total += d.x * d.x + d.y * d.y;
  }
  return total;
}

}  // namespace KeloExtension
