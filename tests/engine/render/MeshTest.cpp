// Procedural shapes: closed shapes must wind outwards (a positive volume by the divergence
// theorem, close to the true one) or the renderer's face culling shows their insides; sizes
// are full extents.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ProceduralMesh.h"

using namespace engine;

namespace {

// Checks generated shapes on the CPU, without a window. SignedVolume adds up the tetrahedra
// spanned by the origin and each triangle; a triangle wound the other way counts negative, so an
// inside-out shape sums below zero. The table test compares that sum and the bounds with the ideal
// shape. The plane encloses no volume, so its winding is checked by the direction of each triangle
// instead, and the same test covers how the library shares meshes.
double SignedVolume(const Mesh& m) {
  double v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                     c = m.vertices[m.indices[i + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

struct ShapeCase {
  const char* name;
  MeshShape shape;
  double volume;      // of the ideal shape; 0 where it has no simple formula
  double tolerance;   // relative
  Vector3 boundsMin, boundsMax;
};

constexpr double kPi = 3.14159265358979;

TEST(MeshTest, ShapesWindOutwardsAndSpanTheirSize) {
  // Flat facets cut inside a curved surface, hence 2 to 3 percent of slack for round shapes. The
  // capsule is 2 high and 1 wide: a cylinder of length 1 plus one sphere of radius 0.5, about
  // 0.785 + 0.524 = 1.309. The character stands on y 0, while the others are centred on the
  // origin.
  const ShapeCase cases[] = {
      {"box", {MeshKind::Box, {1, 2, 3}, 16}, 6.0, 1e-6, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
      {"sphere", {MeshKind::Sphere, {2, 2, 2}, 32}, 4.0 / 3.0 * kPi, 0.03, {-1, -1, -1}, {1, 1, 1}},
      {"ellipsoid", {MeshKind::Sphere, {1, 2, 1}, 32}, kPi / 3.0, 0.03, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"cylinder", {MeshKind::Cylinder, {1, 2, 1}, 32}, kPi * 0.25 * 2, 0.02, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"capsule", {MeshKind::Capsule, {1, 2, 1}, 32}, kPi * 0.25 + 4.0 / 3.0 * kPi * 0.125, 0.03, {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f}},
      {"fish", {MeshKind::Fish, {0.4f, 0.6f, 1.2f}, 16}, 0, 0, {-0.2f, -0.3f, -0.6f}, {0.2f, 0.3f, 0.6f}},
      {"character", {MeshKind::Character, {0.6f, 1.8f, 0.6f}, 16}, 0, 0, {-0.3f, 0, -0.3f}, {0.3f, 1.8f, 0.3f}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Mesh> m = BuildMesh(c.shape);
    ASSERT_FALSE(m->indices.empty());
    // Must pass before the volume is summed, since SignedVolume looks up vertices by these indices
    // without a check.
    for (uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size());
    const double v = SignedVolume(*m);
    if (c.volume > 0) EXPECT_NEAR(v, c.volume, c.volume * c.tolerance);
    else EXPECT_GT(v, 0.0);
    // Within the size, and filling it (up to the small slack of eyes and fin edges).
    const Vector3 extent = c.boundsMax - c.boundsMin;
    // For the character's height of 1.8 this allows 0.036 beyond either end and asks for a span
    // above 1.62.
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(m->boundsMin[k], c.boundsMin[k] - extent[k] * 0.02f) << "axis " << k;
      EXPECT_LE(m->boundsMax[k], c.boundsMax[k] + extent[k] * 0.02f) << "axis " << k;
      EXPECT_GT(m->boundsMax[k] - m->boundsMin[k], extent[k] * 0.9f) << "axis " << k;
    }
    for (const Vertex3D& vx : m->vertices) ASSERT_NEAR(glm::length(vx.normal), 1.0f, 1e-3f);
  }
}

TEST(MeshTest, PlaneFacesUpAndLibrarySharesEqualShapes) {
  const std::shared_ptr<Mesh> plane = BuildMesh({MeshKind::Plane, {4, 1, 2}, 4});
  ASSERT_EQ(plane->indices.size(), 6u);
  for (size_t i = 0; i < plane->indices.size(); i += 3) {
    const Vector3 a = plane->vertices[plane->indices[i]].position, b = plane->vertices[plane->indices[i + 1]].position,
                  c = plane->vertices[plane->indices[i + 2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);  // counter-clockwise seen from above
  }
  // The size's y of 1 has no effect: a plane is flat at y 0.
  EXPECT_EQ(plane->boundsMin, (Vector3{-2, 0, -1}));
  EXPECT_EQ(plane->boundsMax, (Vector3{2, 0, 1}));

  World world;
  MeshLibrary& lib = MeshLibrary::Of(world);
  const auto a = lib.Get({MeshKind::Sphere, {1, 1, 1}, 16});
  EXPECT_EQ(lib.Get({MeshKind::Sphere, {1, 1, 1}, 16}), a);
  EXPECT_NE(lib.Get({MeshKind::Sphere, {1, 1, 1}, 24}), a);
  EXPECT_NE(lib.Get({MeshKind::Sphere, {1, 1.5f, 1}, 16}), a);
  // Four requests but three meshes: the repeated sphere is shared, while another segment count or
  // another height makes a new one.
  EXPECT_EQ(lib.Size(), 3u);
}

}  // namespace
