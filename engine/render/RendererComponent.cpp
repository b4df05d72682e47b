/*
 * Enabled renderers enter the world's ActiveSet and leave it when disabled. MaterialItem gathers
 * the material, fade and sorting order into a DrawItem, which has no mesh or index range until the
 * caller fills one in.
 */
#include "engine/render/RendererComponent.h"

#include "engine/camera/ActiveSet.h"
#include "engine/core/World.h"
#include "engine/render/TextureResolver.h"

namespace engine {

void RendererComponent::OnEnable() { ActiveSet<RendererComponent>::Of(world()).Add(this); }
void RendererComponent::OnDisable() { ActiveSet<RendererComponent>::Of(world()).Remove(this); }

void RendererComponent::VisitRendererFields(FieldVisitor& v) {
  Field(v, "material", material);
  Field(v, "sortingOrder", sortingOrder);
}

DrawItem RendererComponent::MaterialItem(const RenderContext& context, bool defaultTransparent) const {
  DrawItem item;
  item.color = material.color;
  item.color.a *= fade;
  if (context.textures) item.texture = context.textures->Resolve(material.texture, *this);
  item.textureST = {material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                    material.textureOffset.y};
  item.emission = material.emission;
  item.rim = material.rim;
  item.lit = !material.unlit;
  // The alpha tested here already includes the fade, so alpha 1 faded by 0.5 sends an otherwise
  // opaque draw to the transparent list.
  item.transparent = material.transparent || defaultTransparent || material.additive || item.color.a < 0.999f;
  item.additive = material.additive;
  item.sortingOrder = sortingOrder;
  return item;
}

}  // namespace engine
