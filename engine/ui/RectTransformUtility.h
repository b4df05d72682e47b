#pragma once
// Conversions between world points, screen points and points inside a widget's rectangle.
// Screen points are pixels with the origin at the bottom left (as the pointer reads them); on a
// screen canvas they are also world points. A world point of the 3D scene reaches the screen
// through the camera's projection, passed in as a function so the canvas needs no camera.
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class RectTransform;

using WorldToScreenFn = std::function<Vector3(const Vector3& world)>;

struct RectTransformUtility {
  // The point of the rectangle's plane under the screen point, in the rectangle's local space
  // (relative to its pivot). False if the plane is seen edge-on.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
  // A world point on the screen: through `camera` if given, else as a point of screen-canvas space.
  static Vector2 WorldToScreenPoint(const WorldToScreenFn& camera, const Vector3& worldPoint);
  // The rectangle's corners (lower-left, upper-left, upper-right, lower-right) on the screen.
  static void ScreenCorners(const RectTransform& rect, Vector2 out[4]);
  // Their bounding box, and the same with the origin at the top left.
  static Rect ScreenRect(const RectTransform& rect);
  static Rect ScreenRectTopLeft(const RectTransform& rect, float screenHeight);
  // Flips between bottom-left and top-left screen origins.
  static Vector2 FlipY(Vector2 p, float screenHeight) { return {p.x, screenHeight - p.y}; }
};

}  // namespace engine
