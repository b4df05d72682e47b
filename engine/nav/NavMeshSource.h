#pragma once
// NavMeshSource: marks a box or a plane, placed by its transform, as walkable ground of one area,
// or (area NotWalkable) as a hole cut through whatever walkable ground lies inside it.
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

struct NavGeometry;

enum class NavSourceShape : int {
  Box = 0,    // a solid: its top is walkable
  Plane = 1,  // a flat quad of size.x by size.z
};

class NavMeshSource final : public Component {
 public:
  NavSourceShape shape = NavSourceShape::Box;
  Vector3 center{0.0f};  // local
  Vector3 size{1.0f};    // local
  NavArea area = NavArea::Land;

  // Adds this source to the build input; false (and a log line naming the object) when its
  // placement is unusable.
  bool Collect(NavGeometry& out, float climb) const;
  // Call after moving it or changing its fields, so that the mesh is rebuilt.
  void MarkChanged();

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
