/*
 * Draws a sprite as one quad: four vertices and six indices appended to the frame's shared dynamic
 * geometry, plus a draw item that says where they start. Collect picks the texture and the part of
 * it to show, while LocalSize turns the sprite's pixels into the object's units. The corners are
 * taken to world space here, so the item gets no model matrix.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/TextureResolver.h"

namespace engine {

ENGINE_COMPONENT(SpriteRenderer);

void SpriteRenderer::VisitFields(FieldVisitor& v) {
  Field(v, "sprite", sprite);
  Field(v, "color", color);
  Field(v, "flipX", flipX);
  Field(v, "flipY", flipY);
  VisitRendererFields(v);
}

// A 200 x 50 pixel rect at 100 pixels per unit gives 2 x 0.5. A zero or negative pixelsPerUnit
// counts as 100, which also keeps the division valid; without a sprite the quad is 1 x 1.
Vector2 SpriteRenderer::LocalSize() const {
  const Sprite* s = sprite.Get();
  if (!s) return {1, 1};
  const float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100.0f;
  return {s->rect.width / ppu, s->rect.height / ppu};
}

void SpriteRenderer::Collect(const RenderContext& ctx, RenderList& out) {
  const Sprite* s = sprite.Get();
  // With neither sprite nor path there is nothing to draw. A path whose sprite did not load goes
  // on, so the gap shows up as a 1 x 1 quad.
  if (!s && sprite.Path().empty()) return;
  DrawItem item = MaterialItem(ctx, true);
  Vector2 pivot{0.5f, 0.5f};
  Vector4 uv{0, 0, 1, 1};  // u0, v0 (top), u1, v1
  if (s) {
    AssetRef<Image> image(s->image, s->image ? s->image->path : s->path);
    item.texture = ctx.textures ? ctx.textures->Resolve(image, *this) : nullptr;
    // The rect is in pixels of the real image, so it can't be applied to the placeholder, which
    // has its own size and is shown whole.
    if (s->image && item.texture && !item.texture->placeholder && s->image->width > 0 && s->image->height > 0) {
      const float w = static_cast<float>(s->image->width), h = static_cast<float>(s->image->height);
      uv = {s->rect.x / w, s->rect.y / h, s->rect.xMax() / w, s->rect.yMax() / h};
    }
    pivot = s->pivot;
  } else if (ctx.textures) {
    AssetRef<Image> missing(nullptr, sprite.Path());
    item.texture = ctx.textures->Resolve(missing, *this);
  }
  // Flipping swaps texture coordinates and leaves the corners alone, so the quad keeps its place
  // even with an off-centre pivot.
  if (flipX) std::swap(uv.x, uv.z);
  if (flipY) std::swap(uv.y, uv.w);

  const Vector2 size = LocalSize();
  // A 2 x 1 quad with pivot (0.5, 0) spans x from -1 to 1 and y from 0 to 1, standing on the
  // object's origin.
  const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -pivot.y * size.y, y1 = y0 + size.y;  // y up, pivot from the bottom
  const Matrix4& m = transform()->LocalToWorldMatrix();
  auto world = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
  const Vector3 n = math::Normalized(Vector3(m * Vector4(0, 0, -1, 0)));
  const Color c{color.r, color.g, color.b, color.a};
  // Read before the vertices are pushed, since the quad's indices count from here.
  const uint32_t base = out.dynamic.BaseVertex();
  item.firstIndex = out.dynamic.IndexCount();
  out.dynamic.vertices.push_back({world(x0, y1), n, {uv.x, uv.y}, c});
  out.dynamic.vertices.push_back({world(x1, y1), n, {uv.z, uv.y}, c});
  out.dynamic.vertices.push_back({world(x1, y0), n, {uv.z, uv.w}, c});
  out.dynamic.vertices.push_back({world(x0, y0), n, {uv.x, uv.w}, c});
  out.dynamic.AddQuadIndices(base);
  item.indexCount = 6;
  item.lit = false;
  item.doubleSided = true;
  item.depth = ctx.DepthOf(transform()->Position());
  out.Add(std::move(item));
}

}  // namespace engine
