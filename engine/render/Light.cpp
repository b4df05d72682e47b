/*
 * Lights join their world's ActiveSet when enabled and leave it when disabled, so Main just
 * returns the front of that set, or null if it is empty.
 */
#include "engine/render/Light.h"

#include "engine/camera/ActiveSet.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_COMPONENT(Light);

void Light::VisitFields(FieldVisitor& v) {
  Field(v, "color", color);
  Field(v, "intensity", intensity);
}

void Light::OnEnable() { ActiveSet<Light>::Of(world()).Add(this); }
void Light::OnDisable() { ActiveSet<Light>::Of(world()).Remove(this); }

Light* Light::Main(World& world) {
  const auto& items = ActiveSet<Light>::Of(world).Items();
  return items.empty() ? nullptr : items.front();
}

}  // namespace engine
