#pragma once
// Procedural meshes: the primitive shapes and the simple creature and character shapes the
// world is drawn with, built from a kind and a size, and shared through the MeshLibrary.
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/Mesh.h"

namespace engine {

class World;

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Fish, Character };

// Sizes are full extents. Box, Sphere (an ellipsoid), Fish (head towards +Z) are centred;
// Capsule and Cylinder stand along Y, centred, radius size.x / 2; Plane lies in XZ facing +Y;
// Character stands on its origin, head at size.y, facing +Z.
struct MeshShape {
  MeshKind kind = MeshKind::Box;
  Vector3 size{1, 1, 1};
  int segments = 16;  // around curved shapes
};

std::shared_ptr<Mesh> BuildMesh(const MeshShape& shape);

// Identical shapes share one mesh (a world service).
class MeshLibrary {
 public:
  static MeshLibrary& Of(World& world);
  std::shared_ptr<const Mesh> Get(const MeshShape& shape);
  size_t Size() const { return meshes_.size(); }

 private:
  using Key = std::tuple<int, int, int, int, int>;
  std::map<Key, std::shared_ptr<const Mesh>> meshes_;
};

}  // namespace engine
