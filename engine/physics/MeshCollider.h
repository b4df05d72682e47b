#pragma once
// MeshCollider: a static triangle mesh, for ground and shores that boxes fit badly.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
 public:
  std::vector<Vector3> vertices;  // local space
  std::vector<int> triangles;     // three vertex indices per triangle

  // Replaces the mesh; the physics world rebuilds it at its next sync.
  void SetMesh(std::vector<Vector3> v, std::vector<int> t);
  // After editing vertices or triangles in place.
  void MarkMeshChanged() { ++revision_; }

  ColliderShape Shape(const Vector3& scale) const override;
  void VisitFields(FieldVisitor& v) override;

 private:
  uint64_t revision_ = 1;
};

}  // namespace engine
