/*
 * Keeps a graphic's colour, its cached quads and its link to the canvas tree. Setters mark the
 * quads dirty or report a layout change through ui::Changed, and Mesh rebuilds them through the
 * subclass's BuildMesh when they are next asked for. The free functions at the end help build
 * quads with mapped uvs.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {

void Graphic::VisitFields(FieldVisitor& v) {
  Field(v, "color", color_);
  Field(v, "raycastTarget", raycastTarget_);
  // Loading writes the fields without the setters, so the change is reported here.
  if (v.IsLoading()) SetLayoutDirty();
}

void Graphic::SetColor(const Color& c) {
  if (c == color_) return;
  color_ = c;  // applied when drawing: the quads stay
}

void Graphic::SetAlpha(float alpha) {
  Color c = color_;
  c.a = alpha;
  SetColor(c);
}

// Looked up once and then kept; the cached pointer is not refreshed later.
RectTransform* Graphic::rectTransform() const {
  if (!rect_) rect_ = &RectTransform::Ensure(*gameObject());
  return rect_;
}

// The search starts at the graphic's own rectangle, so a canvas on the same object wins over one
// above.
Canvas* Graphic::canvas() const {
  for (const RectTransform* r = rectTransform(); r; r = r->ParentRect())
    if (Canvas* c = r->Parts().canvas) return c;
  return nullptr;
}

void Graphic::SetLayoutDirty() {
  dirty_ = true;
  ui::Changed(*this);
}

const std::vector<UiQuad>& Graphic::Mesh(const MeshContext& ctx) { return Mesh(ctx, rectTransform()->GetRect()); }

const std::vector<UiQuad>& Graphic::Mesh(const MeshContext& ctx, const Rect& r) {
  // The rectangle and context of the last build serve as the cache key. The returned reference
  // holds the new quads after a rebuild, so callers should not keep it.
  if (dirty_ || !(r == meshRect_) || !(ctx == meshContext_) || MeshStale()) {
    mesh_.clear();
    BuildMesh(mesh_, r, ctx);
    meshRect_ = r;
    meshContext_ = ctx;
    dirty_ = false;
  }
  return mesh_;
}

void Graphic::Awake() { rectTransform(); }
void Graphic::OnEnable() { ui::Changed(*this); }
void Graphic::OnDisable() { ui::Changed(*this); }
void Graphic::OnDestroy() { ui::PartsGone(*this); }

namespace {
// With y from 0 to 100 and v from 0.2 to 0.6, y = 25 gives 0.6 - 0.4 * 0.25 = 0.5. A side of zero
// length gives fraction 0 instead of a division by zero.
Vector2 MapUv(Vector2 p, const Rect& r, Vector2 uvMin, Vector2 uvMax) {
  const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
  const float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
  // Local y grows upwards, texture v downwards: the rectangle's bottom is the region's uvMax.y.
  return {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMax.y + (uvMin.y - uvMax.y) * fy};
}
}  // namespace

void AddMappedQuad(std::vector<UiQuad>& out, Vector2 min, Vector2 max, const Rect& uvRect, Vector2 uvMin, Vector2 uvMax,
                   const std::shared_ptr<const Image>& texture) {
  // Empty or inverted pieces add nothing, so callers may pass slices that shrank to zero.
  if (max.x <= min.x || max.y <= min.y) return;
  UiQuad q;
  q.p[0] = {min.x, max.y};
  q.p[1] = {max.x, max.y};
  q.p[2] = {max.x, min.y};
  q.p[3] = {min.x, min.y};
  for (int i = 0; i < 4; ++i) q.uv[i] = MapUv(q.p[i], uvRect, uvMin, uvMax);
  q.texture = texture;
  out.push_back(std::move(q));
}

void AddMappedPolygon(std::vector<UiQuad>& out, const Vector2* corners, int count, const Rect& uvRect, Vector2 uvMin,
                      Vector2 uvMax, const std::shared_ptr<const Image>& texture) {
  if (count < 3) return;
  UiQuad q;
  for (int i = 0; i < 4; ++i) {
    q.p[i] = corners[i < count ? i : count - 1];  // a triangle repeats its last corner
    q.uv[i] = MapUv(q.p[i], uvRect, uvMin, uvMax);
  }
  q.texture = texture;
  out.push_back(std::move(q));
}

}  // namespace engine
