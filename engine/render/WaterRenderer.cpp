/*
 * Builds a flat water grid whose vertex colours hold depth and foam, and submits it with wave
 * parameters for the shader. The mesh depends only on look: SharedMesh keeps it with the look it
 * was built from and rebuilds when the two differ. Collect culls, then passes the wave settings in
 * the draw item, so changing them costs no rebuild.
 */
#include "engine/render/WaterRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_COMPONENT(WaterRenderer);

namespace {

// Decides whether the cached mesh still fits. A field added to WaterLook that affects the mesh
// must be compared here too, or changing it would leave the old mesh in use.
bool SameLook(const WaterLook& a, const WaterLook& b) {
  return a.size == b.size && a.cells == b.cells && a.stretch == b.stretch && a.shoreMin == b.shoreMin &&
         a.shoreMax == b.shoreMax && a.depthRange == b.depthRange && a.foamWidth == b.foamWidth &&
         a.shallowColor == b.shallowColor && a.deepColor == b.deepColor && a.foamColor == b.foamColor;
}

// -1..1 across the grid to -1..1 in space, cells growing smoothly from the middle so that those
// at the edges are `stretch` times as long as those in the middle.
float Spread(float u, float stretch) {
  // The slope of the curve is 1 + 3k times greater at the edge than in the middle, so this k makes
  // that ratio equal stretch. Stretch 4 gives k = 1, and u = 0.5 moves in to 0.3125 while -1 and 1
  // stay put.
  const float k = (stretch - 1.0f) / 3.0f;
  return u * (1.0f + k * u * u) / (1.0f + k);
}

}  // namespace

float WaterDepthFactor(const WaterLook& look, const Vector2& p) {
  // Sorted per axis, so the two shore corners may be given in either order.
  const Vector2 lo = glm::min(look.shoreMin, look.shoreMax), hi = glm::max(look.shoreMin, look.shoreMax);
  // How far p lies past the rectangle on each axis, zero within it. For land from (0, 0) to (10,
  // 10), p = (13, 14) gives (3, 4), a distance of 5, and a depth range of 30 makes that about
  // 0.17. Points on the land get 0.
  const Vector2 outside = glm::max(glm::max(lo - p, p - hi), Vector2{0.0f});
  return std::clamp(glm::length(outside) / std::max(look.depthRange, 1e-3f), 0.0f, 1.0f);
}

std::shared_ptr<Mesh> BuildWaterMesh(const WaterLook& look) {
  auto m = std::make_shared<Mesh>();
  m->name = "Water";
  // The vertex count grows with the square of this: 48 cells make 49 * 49 = 2401 vertices, and the
  // limit of 256 makes 66049, too many for 16-bit indices.
  const int n = std::clamp(look.cells, 1, 256);
  const float stretch = std::clamp(look.stretch, 1.0f, 20.0f);
  // A negative size would mirror the grid and turn its triangles face down, hence the absolute
  // value.
  const Vector2 half = glm::abs(look.size) * 0.5f;
  m->vertices.reserve(static_cast<size_t>(n + 1) * (n + 1));
  for (int r = 0; r <= n; ++r)
    for (int c = 0; c <= n; ++c) {
      const float u = static_cast<float>(c) / n, v = static_cast<float>(r) / n;
      const Vector2 p{Spread(u * 2 - 1, stretch) * half.x, Spread(v * 2 - 1, stretch) * half.y};
      const float depth = WaterDepthFactor(look, p);
      const float t = depth * depth * (3 - 2 * depth);
      Color col = Color::Lerp(look.shallowColor, look.deepColor, t);
      // The foam band as a share of the depth range: 1.5 / 30 = 0.05. Halfway through it, at depth
      // 0.025, f is 0.5 * 0.8 = 0.4 with the default foam. Alpha takes the larger value, so foam
      // can make clear water more opaque but not thinner.
      const float foamDepth = look.foamWidth / std::max(look.depthRange, 1e-3f);
      if (look.foamWidth > 0 && depth < foamDepth) {
        const float f = (1.0f - depth / foamDepth) * look.foamColor.a;
        col = Color{col.r + (look.foamColor.r - col.r) * f, col.g + (look.foamColor.g - col.g) * f,
                    col.b + (look.foamColor.b - col.b) * f, std::max(col.a, f)};
      }
      m->vertices.push_back({Vector3{p.x, 0, p.y}, Vector3{0, 1, 0}, Vector2{u, v}, col});
    }
  m->indices.reserve(static_cast<size_t>(n) * n * 6);
  // Matches the order of the loops above: row by row, n + 1 vertices in each.
  const auto at = [n](int r, int c) { return static_cast<uint32_t>(r * (n + 1) + c); };
  // Each triangle's corners are ordered so that its cross product points along +Y; swapping two of
  // them would turn it face down.
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      m->indices.insert(m->indices.end(), {at(r, c), at(r + 1, c), at(r, c + 1), at(r, c + 1), at(r + 1, c), at(r + 1, c + 1)});
  m->RecalculateBounds();
  return m;
}

WaterRenderer::WaterRenderer() { sortingOrder = -10; }  // under every other see-through thing

void WaterRenderer::VisitFields(FieldVisitor& v) {
  Field(v, "size", look.size);
  Field(v, "cells", look.cells);
  Field(v, "stretch", look.stretch);
  Field(v, "shoreMin", look.shoreMin);
  Field(v, "shoreMax", look.shoreMax);
  Field(v, "depthRange", look.depthRange);
  Field(v, "foamWidth", look.foamWidth);
  Field(v, "shallowColor", look.shallowColor);
  Field(v, "deepColor", look.deepColor);
  Field(v, "foamColor", look.foamColor);
  Field(v, "waveHeight", waveHeight);
  Field(v, "waveLength", waveLength);
  Field(v, "waveSpeed", waveSpeed);
  VisitRendererFields(v);
}

const std::shared_ptr<const Mesh>& WaterRenderer::SharedMesh() {
  if (!mesh_ || !SameLook(built_, look)) {
    built_ = look;
    mesh_ = BuildWaterMesh(look);
  }
  return mesh_;
}

void WaterRenderer::Collect(const RenderContext& ctx, RenderList& out) {
  const std::shared_ptr<const Mesh>& m = SharedMesh();
  const Matrix4& model = transform()->LocalToWorldMatrix();
  const Vector3 center = Vector3(model * Vector4(m->BoundsCenter(), 1.0f));
  const Vector3 scale = transform()->LossyScale();
  // The largest axis scale keeps the sphere around the mesh under uneven scaling. The wave term is
  // added because the shader moves vertices beyond the flat mesh's own bounds, and water could
  // otherwise be culled while a crest is in view.
  const float radius = m->BoundsRadius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) +
                       std::fabs(waveHeight) * 1.5f;
  if (!ctx.frustum.IntersectsSphere(center, radius)) return;
  DrawItem item = MaterialItem(ctx, true);
  item.mesh = m;
  item.indexCount = static_cast<uint32_t>(m->indices.size());
  item.model = model;
  item.depth = ctx.DepthOf(center);
  // Radians per metre; times the speed it gives radians per second. The defaults give about 0.70
  // and 0.84, one crest every 9 / 1.2 = 7.5 seconds. The floor of 0.1 avoids dividing by zero.
  const float k = 2.0f * math::Pi / std::max(waveLength, 0.1f);
  item.wave = {waveHeight, k, k * waveSpeed, 0.0f};
  out.Add(std::move(item));
}

}  // namespace engine
