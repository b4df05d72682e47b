/*
 * Copies a component's sky, ambient and fog fields into the world's one RenderSettings object,
 * created on first use, when the component is enabled or Apply is called; disabling resets that
 * whole object, including anything another Environment wrote.
 */
#include "engine/render/Environment.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_COMPONENT(Environment);

namespace {
RenderSettings& SettingsOf(World& world) {
  if (RenderSettings* s = world.GetService<RenderSettings>()) return *s;
  return world.Emplace<RenderSettings>();
}
}  // namespace

void Environment::VisitFields(FieldVisitor& v) {
  Field(v, "ambientLight", ambientLight);
  Field(v, "groundAmbient", groundAmbient);
  Field(v, "sky", sky);
  Field(v, "skyZenith", skyZenith);
  Field(v, "skyHorizon", skyHorizon);
  Field(v, "fog", fog);
  Field(v, "fogColor", fogColor);
  Field(v, "fogStart", fogStart);
  Field(v, "fogEnd", fogEnd);
}

void Environment::Apply() {
  RenderSettings& s = SettingsOf(world());
  s.ambientLight = ambientLight;
  s.groundAmbient = groundAmbient;
  s.sky = sky;
  s.skyZenith = skyZenith;
  s.skyHorizon = skyHorizon;
  s.fog = fog;
  s.fogColor = fogColor;
  // A fog that ends before it starts would divide by nothing: keep at least a metre of fade.
  s.fogStart = std::max(0.0f, fogStart);
  // Measured from the start already clamped above, so the order matters: fogStart -5 with fogEnd 0
  // gives 0 and 1.
  s.fogEnd = std::max(s.fogStart + 1.0f, fogEnd);
}

void Environment::OnEnable() { Apply(); }
void Environment::OnDisable() { SettingsOf(world()) = RenderSettings{}; }

}  // namespace engine
