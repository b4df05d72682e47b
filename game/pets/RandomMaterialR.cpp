/*
 * Picks one of the listed materials at random in Awake and puts it on the renderer.
 */
#include "game/pets/RandomMaterialR.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(RandomMaterialR);

void RandomMaterialR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "mRenderer", mRenderer);
  engine::Field(v, "materials", materials);
}

void RandomMaterialR::Awake() {
  // An mRenderer set in the editor wins; otherwise the renderer on this object is used.
  engine::RendererComponent* r = mRenderer ? mRenderer.Get() : GetComponent<engine::RendererComponent>();
  if (!r || materials.empty()) return;  // nothing to choose from: the authored material stays
  r->material = materials[static_cast<size_t>(world().random.Range(0, static_cast<int>(materials.size())))];
}
