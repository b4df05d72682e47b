/*
 * Turns a placed box or plane into build input: eight transformed corners become a solid, a quad
 * or a hole in the geometry that the surface passes to Collect during a build. Enabling and
 * disabling change the surface's source list and mark it dirty, so the mesh follows at a later
 * sync, not inside these calls.
 */
#include "engine/nav/NavMeshSource.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

ENGINE_COMPONENT(NavMeshSource);

void NavMeshSource::VisitFields(FieldVisitor& v) {
  Field(v, "shape", shape);
  Field(v, "center", center);
  Field(v, "size", size);
  Field(v, "area", area);
}

void NavMeshSource::OnEnable() { NavMeshSurface::Of(world()).AddSource(this); }

void NavMeshSource::OnDisable() {
  if (NavMeshSurface* s = NavMeshSurface::Find(world())) s->RemoveSource(this);
}

void NavMeshSource::MarkChanged() {
  if (NavMeshSurface* s = NavMeshSurface::Find(world())) s->MarkDirty();
}

bool NavMeshSource::Collect(NavGeometry& out, float climb) const {
  const int a = static_cast<int>(area);
  if (a < static_cast<int>(NavArea::NotWalkable) || a >= kNavMaxAreas) {
    Log::Warning("[NavMesh] '" + gameObject()->Path() + "' has area " + std::to_string(a) + ", outside -1.." +
                 std::to_string(kNavMaxAreas - 1) + ": left out of the mesh");
    return false;
  }
  const Transform& t = *transform();
  Vector3 half = size * 0.5f;
  // With bit 1 of the corner index picking y, a zero half height makes corners 0 and 2, 1 and 3
  // and so on coincide, which leaves four distinct points.
  if (shape == NavSourceShape::Plane) half.y = 0;
  Vector3 local[8];
  BoxCorners(half, local);
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    corners[i] = t.TransformPoint(center + local[i]);
    // One NaN or infinite corner rejects the whole source before anything is written to out, so
    // the geometry never receives half a shape.
    if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y) || !std::isfinite(corners[i].z)) {
      Log::Warning("[NavMesh] '" + gameObject()->Path() + "' has a non-finite placement: left out of the mesh");
      return false;
    }
  }
  if (area == NavArea::NotWalkable) {
    std::vector<Vector3> points(std::begin(corners), std::end(corners));
    if (shape == NavSourceShape::Plane)  // a flat hole also takes what lies a step above it
      for (int i = 0; i < 8; ++i) points.push_back(corners[i] + Vector3(0, climb, 0));
    out.AddHole(points, climb);
  } else if (shape == NavSourceShape::Plane) {
    // Corners 0, 1, 5, 4 go round the quad (y = 0 half).
    out.AddQuad({corners[0], corners[1], corners[5], corners[4]}, a);
  } else {
    out.AddBox(corners, a);
  }
  return true;
}

}  // namespace engine
