/*
 * Builds meshes from shape descriptions and shares them through a per-world cache. Generators
 * compose a few primitives (grids, quads, discs, fins) and care about positions and normals, not
 * winding. BuildMesh limits the input, runs one generator, then orients the triangles and computes
 * bounds, in that order, once all parts are joined. MeshLibrary calls it on a cache miss and hands
 * out the shared result.
 */
#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/World.h"

namespace engine {

namespace {

constexpr float kTwoPi = math::Pi * 2.0f;

// Makes every triangle wind counter-clockwise about its vertices' normals, so that generators
// only need to get the normals right.
void OrientTriangles(Mesh& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex3D& a = m.vertices[m.indices[i]];
    const Vertex3D& b = m.vertices[m.indices[i + 1]];
    const Vertex3D& c = m.vertices[m.indices[i + 2]];
    // The cross product points to the side from which the triangle winds counter-clockwise; if it
    // opposes the summed normals, swapping two indices turns it over. Collapsed triangles, as at a
    // sphere's pole, give zero and are left alone.
    const Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(n, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

// A (cols + 1) x (rows + 1) grid of vertices from a surface function of (u, v) in [0, 1].
void AddGrid(Mesh& m, int cols, int rows, const std::function<void(float u, float v, Vertex3D&)>& surface) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  // Both ends of a row are generated, so a closed surface has two vertices at its seam, one with u
  // = 0 and one with u = 1, and the texture does not run backwards across the last column.
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) {
      Vertex3D vx;
      const float u = static_cast<float>(c) / cols, v = static_cast<float>(r) / rows;
      vx.uv = {u, v};
      surface(u, v, vx);
      m.vertices.push_back(vx);
    }
  const uint32_t stride = static_cast<uint32_t>(cols + 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // With 4 columns the stride is 5, so the cell at row 1, column 2 uses vertices 7 and 8 above
      // and 12 and 13 below, plus the base.
      const uint32_t i0 = base + r * stride + c, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
    }
}

// Here right and up are half extents, from the centre to the edges. The winding is left to
// OrientTriangles.
void AddQuad(Mesh& m, const Vector3& center, const Vector3& right, const Vector3& up, const Vector3& normal,
             const Color& color = Color{}) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  // Corners from the top-left, uvs with v = 0 at the top.
  const Vector3 p[4] = {center - right + up, center + right + up, center + right - up, center - right - up};
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) m.vertices.push_back({p[i], normal, uv[i], color});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Faces share no vertices, because each corner needs a different normal and uv on each of its
// three faces.
Mesh Box(const Vector3& size) {
  Mesh m;
  const Vector3 h = size * 0.5f;
  const Vector3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
  AddQuad(m, {0, 0, -h.z}, X * h.x, Y * h.y, -Z);  // front, seen from -Z
  AddQuad(m, {0, 0, h.z}, -X * h.x, Y * h.y, Z);
  AddQuad(m, {h.x, 0, 0}, Z * h.z, Y * h.y, X);
  AddQuad(m, {-h.x, 0, 0}, -Z * h.z, Y * h.y, -X);
  AddQuad(m, {0, h.y, 0}, X * h.x, Z * h.z, Y);
  AddQuad(m, {0, -h.y, 0}, X * h.x, -Z * h.z, -Y);
  return m;
}

// An ellipsoid with radii r around `center`.
Mesh Ellipsoid(const Vector3& r, int segments, const Vector3& center = Vector3{0.0f}) {
  Mesh m;
  // At least two rings, so that there is one between the poles to give the shape its width.
  const int rings = std::max(2, segments / 2);
  AddGrid(m, segments, rings, [&](float u, float v, Vertex3D& vx) {
    const float theta = u * kTwoPi, phi = v * math::Pi;  // v = 0 at the top
    const Vector3 unit{std::sin(phi) * std::sin(theta), std::cos(phi), -std::sin(phi) * std::cos(theta)};
    vx.position = center + unit * r;
    // Dividing by the radii, not multiplying, keeps the normal perpendicular on a stretched shape.
    // The radii must not be zero, which BuildMesh ensures by its minimum size.
    vx.normal = glm::normalize(unit / r);
  });
  return m;
}

// A surface of revolution about Y: profile(v) gives (radius, y, normal in the r-y plane).
Mesh Lathe(int segments, int rows, const std::function<void(float v, float& radius, float& y, Vector2& n)>& profile) {
  Mesh m;
  AddGrid(m, segments, rows, [&](float u, float v, Vertex3D& vx) {
    // Left unset here: the profile must write the radius, y and normal on every call.
    float radius, y;
    Vector2 n;
    profile(v, radius, y, n);
    const float theta = u * kTwoPi;
    const Vector3 dir{std::sin(theta), 0, -std::cos(theta)};
    vx.position = dir * radius + Vector3{0, y, 0};
    vx.normal = glm::normalize(dir * n.x + Vector3{0, n.y, 0});
  });
  return m;
}

// A fan around a centre vertex. Its rim repeats positions of the cylinder's side but with vertical
// normals, which keeps the edge sharp under lighting.
void AddDisc(Mesh& m, float radius, float y, bool up, int segments) {
  const uint32_t center = static_cast<uint32_t>(m.vertices.size());
  const Vector3 n{0, up ? 1.0f : -1.0f, 0};
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}, {}});
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / segments * kTwoPi;
    m.vertices.push_back({{std::sin(t) * radius, y, -std::cos(t) * radius}, n,
                          {0.5f + 0.5f * std::sin(t), 0.5f + 0.5f * std::cos(t)}, {}});
  }
  for (int i = 0; i < segments; ++i) m.indices.insert(m.indices.end(), {center, center + 1 + i, center + 2 + i});
}

Mesh Cylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  Mesh m = Lathe(segments, 1, [&](float v, float& r, float& y, Vector2& n) {
    r = radius;
    y = h - v * height;
    n = {1, 0};
  });
  AddDisc(m, radius, h, true, segments);
  AddDisc(m, radius, -h, false, segments);
  return m;
}

Mesh Capsule(float radius, float height, int segments) {
  // A capsule cannot be shorter than its two caps: radius 0.5 with height 0.6 becomes radius 0.3
  // and no straight part, which is a sphere.
  radius = std::min(radius, height * 0.5f);
  const float straight = height - 2.0f * radius;
  const int capRows = std::max(2, segments / 4);
  const int rows = capRows * 2 + 1;
  // Rows 0..capRows: top cap; one straight row; then the bottom cap.
  return Lathe(segments, rows, [&](float v, float& r, float& y, Vector2& n) {
    // With 16 segments each cap has 4 rows, 9 in all: rows 0 to 4 curve down to the equator, 4 to
    // 5 run straight, and 5 to 9 close the bottom. Neighbouring branches agree at rows 4 and 5, so
    // rounding there does no harm.
    const float row = v * rows;
    float angle;  // from the top pole, 0..pi
    float yOffset;
    if (row <= capRows) {
      angle = row / capRows * math::Pi * 0.5f;
      yOffset = straight * 0.5f;
    } else if (row <= capRows + 1) {
      angle = math::Pi * 0.5f;
      yOffset = straight * 0.5f - (row - capRows) * straight;
    } else {
      angle = math::Pi * 0.5f + (row - capRows - 1) / capRows * math::Pi * 0.5f;
      yOffset = -straight * 0.5f;
    }
    r = std::sin(angle) * radius;
    y = yOffset + std::cos(angle) * radius;
    n = {std::sin(angle), std::cos(angle)};
  });
}

// The plane lies in x and z, facing up; size.y is not used.
Mesh Plane(const Vector3& size) {
  Mesh m;
  AddQuad(m, Vector3{0.0f}, {size.x * 0.5f, 0, 0}, {0, 0, size.z * 0.5f}, {0, 1, 0});
  return m;
}

// A flat fin seen from both sides: two triangles facing opposite ways.
void AddFin(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
  // The corners must not lie on one line, or there is no normal to normalise.
  const Vector3 n = glm::normalize(glm::cross(b - a, c - a));
  const float gap = 0.002f;
  for (float side : {1.0f, -1.0f}) {
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    const Vector3 nn = n * side;
    // Each side is moved out along its own normal, so the two faces do not coincide and flicker.
    // They share one index order; OrientTriangles later turns over the one that needs it.
    for (const Vector3& p : {a, b, c}) m.vertices.push_back({p + nn * gap, nn, {0.5f, 0.5f}, color});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  }
}

const Color kEye{0.08f, 0.08f, 0.1f, 1.0f};
const Color kFin{0.85f, 0.85f, 0.85f, 1.0f};

Mesh Fish(const Vector3& size, int segments) {
  const float len = size.z, halfW = size.x * 0.5f, halfH = size.y * 0.5f;
  const float bodyW = halfW, bodyH = halfH * 0.8f;  // the fins reach the full height
  const float bodyLen = len * 0.75f;  // the rest is tail
  const float front = len * 0.5f;
  // Fuller towards the head, closing to a point at both ends.
  auto raw = [](float t) { return std::sin(math::Pi * std::pow(std::max(t, 1e-4f), 0.7f)) * (1.0f - 0.55f * t); };
  // The fullest point is found by sampling, then divided out, so that the profile peaks at about 1
  // and bodyW and bodyH are the true half extents.
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, raw(i / 100.0f));
  auto profile = [&](float t) { return raw(t) / peak; };
  Mesh m;
  const int rows = std::max(6, segments / 2);
  AddGrid(m, segments, rows, [&](float u, float v, Vertex3D& vx) {
    const float t = v;  // 0 at the nose, 1 at the tail root
    const float p = profile(t);
    const float theta = u * kTwoPi;
    const Vector3 dir{std::sin(theta), std::cos(theta), 0};
    vx.position = {dir.x * bodyW * p, dir.y * bodyH * p, front - t * bodyLen};
    // The ellipse's normal across, tilted forward or back by the profile's slope.
    const float t2 = std::min(1.0f, t + 1e-3f);
    // A forward difference of the profile along the body. At the tail root t2 equals t, and the
    // floor on the divisor makes the slope 0 rather than 0/0.
    const float slope = (profile(t2) - p) / (std::max(t2 - t, 1e-6f) * bodyLen);
    Vector3 n = glm::normalize(Vector3{dir.x / bodyW, dir.y / bodyH, 0});
    // Behind the fullest point the slope is negative, which tilts the normal towards the tail at
    // -Z.
    n.z = slope * std::max(bodyW, bodyH);
    vx.normal = glm::normalize(n);
  });
  const float root = front - bodyLen;
  // The tail starts slightly inside the body so no gap shows: for length 1 the body ends at z =
  // -0.25 and the fin begins at -0.21.
  AddFin(m, {0, 0, root + len * 0.04f}, {0, halfH * 0.95f, -front}, {0, -halfH * 0.95f, -front}, kFin);
  AddFin(m, {0, bodyH * 0.9f, front * 0.1f}, {0, halfH, -front * 0.25f}, {0, bodyH * 0.75f, -front * 0.45f}, kFin);
  // Eyes on both sides near the nose.
  const float eye = std::max(0.01f, std::min(bodyW, bodyH) * 0.2f);
  for (float side : {1.0f, -1.0f})
    m.Append(Ellipsoid(Vector3{eye}, 6, {side * bodyW * 0.5f, bodyH * 0.25f, front * 0.62f}), kEye);
  return m;
}

Mesh Character(const Vector3& size, int segments) {
  const float h = size.y, w = size.x;
  // For width 1 and height 2 the head radius is 0.4, its centre is at 1.6 and the body is 1.32
  // tall. The depth, size.z, is not used.
  const float headR = std::min(w * 0.45f, h * 0.2f);
  const float headY = h - headR;
  const float bodyH = headY - headR * 0.7f;  // the head sits a little into the shoulders
  Mesh m = Capsule(w * 0.5f, bodyH, segments);
  // Capsule is centred on the origin; lifting it by half its height puts the feet at y = 0, unlike
  // the other shapes, whose origin is in the middle.
  for (Vertex3D& v : m.vertices) v.position.y += bodyH * 0.5f;
  m.Append(Ellipsoid(Vector3{headR}, segments, {0, headY, 0}));
  // Eyes show which way it faces.
  const float eye = headR * 0.16f;
  for (float side : {1.0f, -1.0f})
    m.Append(Ellipsoid(Vector3{eye}, 6, {side * headR * 0.38f, headY + headR * 0.15f, headR * 0.85f}), kEye);
  return m;
}

}  // namespace

std::shared_ptr<Mesh> BuildMesh(const MeshShape& shape) {
  const int seg = std::clamp(shape.segments, 4, 128);
  // Zero and negative sizes become a tiny positive one, which the divisions in the normals rely
  // on.
  const Vector3 s = glm::max(shape.size, Vector3{1e-4f});
  Mesh m;
  switch (shape.kind) {
    case MeshKind::Box: m = Box(s); m.name = "Box"; break;
    case MeshKind::Sphere: m = Ellipsoid(s * 0.5f, seg); m.name = "Sphere"; break;
    case MeshKind::Capsule: m = Capsule(s.x * 0.5f, s.y, seg); m.name = "Capsule"; break;
    case MeshKind::Cylinder: m = Cylinder(s.x * 0.5f, s.y, seg); m.name = "Cylinder"; break;
    case MeshKind::Plane: m = Plane(s); m.name = "Plane"; break;
    case MeshKind::Fish: m = Fish(s, seg); m.name = "Fish"; break;
    case MeshKind::Character: m = Character(s, seg); m.name = "Character"; break;
  }
  OrientTriangles(m);
  m.RecalculateBounds();
  return std::make_shared<Mesh>(std::move(m));
}

MeshLibrary& MeshLibrary::Of(World& world) {
  if (auto* lib = world.GetService<MeshLibrary>()) return *lib;
  return world.Emplace<MeshLibrary>();
}

std::shared_ptr<const Mesh> MeshLibrary::Get(const MeshShape& shape) {
  // Sizes are compared in thousandths, so 1.0 and 1.0004 both give 1000 and share whichever mesh
  // was built first. Whole numbers also make an exact key, which raw floats would not.
  auto q = [](float f) { return static_cast<int>(std::lround(f * 1000.0f)); };
  const Key key{static_cast<int>(shape.kind), q(shape.size.x), q(shape.size.y), q(shape.size.z), shape.segments};
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  std::shared_ptr<const Mesh> mesh = BuildMesh(shape);
  // The cache holds its own reference, so a mesh outlives the renderers that asked for it and is
  // ready for the next one.
  meshes_.emplace(key, mesh);
  return mesh;
}

}  // namespace engine
