#pragma once
// Extension operations on screens and input: canvas helpers, the first touch, line points and
// frame-rate set-up.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Graphic;
class LineRenderer;
class RectTransform;
class SpriteRenderer;
}  // namespace engine

namespace KeloExtension {

namespace CanvasUIExtension {
void SetAlpha(engine::Graphic* graphic, float alpha);
void SetAlpha(engine::SpriteRenderer* sprite, float alpha);
// Moves the pivot without moving the element on screen.
void SetPivot(engine::RectTransform* rect, engine::Vector2 pivot);
// The viewport point of a world position scaled to the canvas, centred on the canvas.
engine::Vector2 ConvertToCanvasAnchorPos(const engine::Vector3& worldPosition, const engine::Camera& camera,
                                         const engine::RectTransform& canvasRect);
}  // namespace CanvasUIExtension

namespace GestureExtension {
engine::Vector3 TouchPosition();  // the first touch's screen position, z 0
bool IsMouseOverUIObject();
}  // namespace GestureExtension

namespace LineRendererExtension {
// The line's positions in its own space, as they stand: a view for reading, valid while the line
// keeps them.
std::span<const engine::Vector3> GetPoints(const engine::LineRenderer& line);
// A copy of them, for the caller to keep or change.
std::vector<engine::Vector3> ListPosition(const engine::LineRenderer& line);
}

namespace GameExtensions {
// The target frame rate follows the display's refresh rate.
void SetMobileFPS();
void OnGameStart();
std::string ProductNameSimplified(const std::string& productName);
float GetTotalSquareMagnitude(const std::vector<engine::Vector2>& edgePoints);
}  // namespace GameExtensions

}  // namespace KeloExtension
