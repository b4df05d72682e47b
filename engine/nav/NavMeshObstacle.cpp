/*
 * Enabling an obstacle enters it with the world's surface, creating that service when absent,
 * while disabling only looks for one, since the surface may already be gone.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

ENGINE_COMPONENT(NavMeshObstacle);

void NavMeshObstacle::VisitFields(FieldVisitor& v) {
  Field(v, "shape", shape);
  Field(v, "center", center);
  Field(v, "size", size);
  Field(v, "radius", radius);
  Field(v, "height", height);
}

void NavMeshObstacle::OnEnable() { NavMeshSurface::Of(world()).AddObstacle(this); }

void NavMeshObstacle::OnDisable() {
  if (NavMeshSurface* s = NavMeshSurface::Find(world())) s->RemoveObstacle(this);
}

}  // namespace engine
