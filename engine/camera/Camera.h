#pragma once
// Camera: what a view of the world is drawn through, and the conversions between world,
// viewport (0..1, origin bottom-left) and screen pixels (origin bottom-left).
#include <vector>

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // cameras draw in ascending depth
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height, in world units
  int cullingMask = -1;           // layers drawn, one bit per layer

  void VisitFields(FieldVisitor& v) override;

  // The first enabled camera tagged "MainCamera" of the current world, or null.
  static Camera* Main();
  // Every enabled camera of the current world, in ascending depth.
  static std::vector<Camera*> AllCameras();

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  Matrix4 WorldToCameraMatrix() const;  // view space: +X right, +Y up, +Z forward
  Matrix4 ProjectionMatrix() const;     // OpenGL clip space
  Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  // z of the results is the distance in front of the camera along its forward (negative
  // behind it); x and y of a point behind the camera come out mirrored, as the projection does.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // z of the argument is the distance in front of the camera.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // Rays start on the near plane.
  Ray ViewportPointToRay(const Vector2& viewport) const;
  Ray ScreenPointToRay(const Vector2& screen) const;
  bool IsLayerVisible(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
