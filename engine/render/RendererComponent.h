#pragma once
// RendererComponent: the base of everything drawn in the world (meshes, lines, particles,
// trails, sprites, world text). Each has a material and adds its draws for every camera; its
// alpha can be faded like any other graphic.
#include "engine/core/Component.h"
#include "engine/core/Tweenable.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RendererComponent : public Component, public IAlphaTarget {
 public:
  Material material;
  int sortingOrder = 0;  // transparent draws with a higher order come later (on top)
  // A see-through factor laid over the material's alpha by whoever needs it (the occlusion
  // fader); run-time state, never saved. Below 1 the renderer draws as transparent.
  float fade = 1.0f;

  // Adds this renderer's draws for one camera.
  virtual void Collect(const RenderContext& context, RenderList& out) = 0;

  // The box the renderer's drawing fills, in its own object space; false when it has none.
  virtual bool LocalBounds(Vector3& /*min*/, Vector3& /*max*/) { return false; }

  Material& GetMaterial() { return material; }
  float GetAlpha() const override { return material.color.a; }
  void SetAlpha(float alpha) override { material.color.a = alpha; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void VisitRendererFields(FieldVisitor& v);
  // A draw carrying this renderer's material (texture resolved) for dynamic geometry.
  DrawItem MaterialItem(const RenderContext& context, bool defaultTransparent) const;
};

}  // namespace engine
