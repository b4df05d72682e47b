#pragma once
// Mesh: triangles on the CPU side (positions, normals, uvs with v = 0 at the image's top,
// vertex colours). Front faces wind counter-clockwise about their outward normal; renderers
// upload a mesh once and again when `version` changes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex3D {
  Vector3 position{0.0f};
  Vector3 normal{0, 1, 0};
  Vector2 uv{0.0f};
  Color color{1, 1, 1, 1};
};

struct Mesh {
  std::string name;
  std::vector<Vertex3D> vertices;
  std::vector<uint32_t> indices;  // triangles
  Vector3 boundsMin{0.0f};
  Vector3 boundsMax{0.0f};
  uint64_t version = 1;

  void RecalculateBounds();
  Vector3 BoundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
  float BoundsRadius() const { return glm::length(boundsMax - boundsMin) * 0.5f; }
  size_t TriangleCount() const { return indices.size() / 3; }
  // Appends another mesh (its indices shifted), optionally tinted.
  void Append(const Mesh& other, const Color& tint = Color{});
};

}  // namespace engine
