#pragma once
// SpriteRenderer: a sprite drawn as a flat quad in the object's XY plane, sized by its pixels
// per unit and placed by its pivot; always alpha blended and seen from both sides.
#include "engine/render/RendererComponent.h"
#include "engine/resources/Sprite.h"

namespace engine {

class SpriteRenderer : public RendererComponent {
 public:
  AssetRef<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;

  void VisitFields(FieldVisitor& v) override;
  void Collect(const RenderContext& context, RenderList& out) override;

  void SetSprite(std::shared_ptr<Sprite> s) { sprite = AssetRef<Sprite>(std::move(s)); }
  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
  // The quad's size in the object's space.
  Vector2 LocalSize() const;
};

}  // namespace engine
