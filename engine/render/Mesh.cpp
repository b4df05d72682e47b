/*
 * Recomputes bounds from the vertices, with an empty mesh collapsing to the origin, and joins
 * meshes; Append refreshes the bounds and raises the version itself.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vector3{0.0f};
    return;
  }
  boundsMin = boundsMax = vertices[0].position;
  for (const Vertex3D& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

void Mesh::Append(const Mesh& other, const Color& tint) {
  // Taken before copying: with 4 vertices already present, the other mesh's index 0 becomes 4.
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  for (Vertex3D v : other.vertices) {
    v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
    vertices.push_back(v);
  }
  for (uint32_t i : other.indices) indices.push_back(base + i);
  RecalculateBounds();
  ++version;
}

}  // namespace engine
