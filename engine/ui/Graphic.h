#pragma once
// Graphic: the base of everything the canvas draws (images, labels, the dimming hole). It keeps
// its quads in its own rectangle's space and builds them again only when something changed.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tweenable.h"
#include "engine/resources/Image.h"

namespace engine {

class Canvas;
class RectTransform;

// One quad in the graphic's local space (corners: top-left, top-right, bottom-right, bottom-left).
struct UiQuad {
  Vector2 p[4];
  Vector2 uv[4];
  Color color{1, 1, 1, 1};
  bool ownColor = false;  // a rich-text colour: replaces the graphic's colour, keeps its alpha
  std::shared_ptr<const Image> texture;
  bool alphaTexture = false;  // a font atlas
};

// What a graphic's geometry depends on besides its own fields.
struct MeshContext {
  float scaleFactor = 1;              // screen pixels per canvas unit
  float referencePixelsPerUnit = 100;  // sprite pixels per canvas unit at a sprite's own 100
  bool operator==(const MeshContext&) const = default;
};

class Graphic : public Component, public IAlphaTarget {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& c);
  float GetAlpha() const override { return color_.a; }
  void SetAlpha(float alpha) override;
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // A multiplier on the colour that leaves the colour itself alone (a button's pressed look).
  const Color& Tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }

  RectTransform* rectTransform() const;
  // The canvas it is drawn on, or null.
  Canvas* canvas() const;
  // The quads are built again before the next draw.
  void SetVerticesDirty() { dirty_ = true; }
  // And the sizes it reports to layout groups changed too: the canvas lays out again.
  void SetLayoutDirty();
  // The quads for the current rectangle, built again when stale.
  const std::vector<UiQuad>& Mesh(const MeshContext& ctx);
  // The same for a rectangle the caller already knows (the canvas, walking down the tree).
  const std::vector<UiQuad>& Mesh(const MeshContext& ctx, const Rect& rect);

  void VisitFields(FieldVisitor& v) override;

 protected:
  virtual void BuildMesh(std::vector<UiQuad>& out, const Rect& rect, const MeshContext& ctx) = 0;
  // For geometry that follows something other than its own fields (the hole of a HoleMask).
  virtual bool MeshStale() { return false; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Color color_{1, 1, 1, 1};
  bool raycastTarget_ = true;

 private:
  Color tint_{1, 1, 1, 1};
  std::vector<UiQuad> mesh_;
  bool dirty_ = true;
  Rect meshRect_;
  MeshContext meshContext_;
  mutable RectTransform* rect_ = nullptr;
};

// Adds a quad whose uvs follow its position inside `uvRect` (a rectangle of the local space
// that maps onto the sprite region uvMin..uvMax, v from the top).
void AddMappedQuad(std::vector<UiQuad>& out, Vector2 min, Vector2 max, const Rect& uvRect, Vector2 uvMin, Vector2 uvMax,
                   const std::shared_ptr<const Image>& texture);
// A convex polygon of three or four corners (counter-clockwise), with mapped uvs.
void AddMappedPolygon(std::vector<UiQuad>& out, const Vector2* corners, int count, const Rect& uvRect, Vector2 uvMin,
                      Vector2 uvMax, const std::shared_ptr<const Image>& texture);

}  // namespace engine
