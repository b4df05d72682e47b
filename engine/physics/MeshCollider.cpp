/*
 * Describes its mesh by pointer, plus a revision that rises when SetMesh or a load replaces the
 * data.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(MeshCollider);

void MeshCollider::SetMesh(std::vector<Vector3> v, std::vector<int> t) {
  vertices = std::move(v);
  triangles = std::move(t);
  ++revision_;
}

ColliderShape MeshCollider::Shape(const Vector3& scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.scale = scale;
  // Nothing is copied, so the shape must not outlive this component; editing the vectors without
  // SetMesh leaves the revision unchanged.
  s.vertices = &vertices;
  s.triangles = &triangles;
  s.meshRevision = revision_;
  return s;
}

void MeshCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  Field(v, "vertices", vertices);
  Field(v, "triangles", triangles);
  if (v.IsLoading()) ++revision_;
}

}  // namespace engine
