#pragma once
// MeshRenderer: draws a procedural shape (or a mesh set from code) with its material, posed by a
// cheap procedural motion — bobbing, swimming or walking — that an animator can switch.
#include <memory>

#include "engine/render/ProceduralMesh.h"
#include "engine/render/RendererComponent.h"

namespace engine {

enum class MeshMotion { None, Bob, Swim, Walk };

class MeshRenderer : public RendererComponent {
 public:
  MeshKind mesh = MeshKind::Box;
  Vector3 size{1, 1, 1};
  int segments = 16;
  bool doubleSided = false;
  MeshMotion motion = MeshMotion::None;
  float motionSpeed = 1.0f;   // cycles per second
  float motionAmount = 0.1f;  // bob height, sway or tail swing, in units of the mesh
  float motionPhase = 0.0f;   // 0..1, so that a crowd does not move in step

  void VisitFields(FieldVisitor& v) override;
  void Collect(const RenderContext& context, RenderList& out) override;
  bool LocalBounds(Vector3& min, Vector3& max) override;

  // A mesh made in code replaces the procedural shape; null goes back to it.
  void SetMesh(std::shared_ptr<const Mesh> custom) { custom_ = std::move(custom); }
  // The mesh drawn (built on first use).
  const std::shared_ptr<const Mesh>& SharedMesh();
  // Curved shapes smaller than this on screen (pixels across) are drawn with half the segments.
  static constexpr float kDetailPixels = 48.0f;

 private:
  std::shared_ptr<const Mesh> custom_;
  const std::shared_ptr<const Mesh>& CoarseMesh();
  std::shared_ptr<const Mesh> built_, coarse_;
  MeshShape builtShape_{}, coarseShape_{};
};

}  // namespace engine
