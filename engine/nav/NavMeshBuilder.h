#pragma once
// NavMeshBuilder: turns walkable geometry (triangles with areas, hole volumes) into a tiled Detour
// mesh with a tile cache, so that obstacles can be carved in and out later without a full build.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

class dtNavMesh;
class dtTileCache;

namespace engine {

// One bake for every agent: the mesh is eroded by agentRadius, so agent centres stay that far
// from walls, holes and obstacles; agents with a different radius only use theirs to keep apart.
struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;     // clearance needed under ceilings
  float agentMaxClimb = 0.4f;   // steps up to this height are walkable
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.25f;       // horizontal voxel: half the radius keeps 1 m gaps open
  float cellHeight = 0.2f;
  int tileSize = 96;          // cells per tile side (24 m): fewer polygons make paths cheaper,
                              // smaller tiles make carving cheaper
  float maxEdgeError = 1.3f;  // cells a simplified border may stray from the voxels
  int maxObstacles = 256;
  void VisitFields(FieldVisitor& v);
  bool operator==(const NavBuildSettings&) const = default;
};

struct NavGeometry {
  struct Hole {
    std::vector<Vector2> outline;  // convex, on the x-z plane
    float minY = 0, maxY = 0;
  };
  std::vector<float> vertices;       // x, y, z
  std::vector<int> triangles;        // three vertex indices each
  std::vector<unsigned char> areas;  // NavArea of each triangle
  std::vector<Hole> holes;

  // A solid box (its top is the walkable part) given by its eight corners, in the order of
  // BoxCorners().
  void AddBox(const Vector3 (&corners)[8], int area);
  // A quad, corners in order around it.
  void AddQuad(const Vector3 (&corners)[4], int area);
  // A hole through whatever lies within the convex footprint of these points.
  void AddHole(const std::vector<Vector3>& points, float climbBelow);
  bool Empty() const { return triangles.empty(); }
  uint64_t Hash() const;
};

// Corners of an axis-aligned box around the origin: bit 0 of the index picks +x, bit 1 +y, bit 2 +z.
void BoxCorners(const Vector3& halfSize, Vector3 (&out)[8]);

// The built mesh. Holds the Recast/Detour objects; only the nav module looks inside.
struct NavMeshData;
struct NavMeshDataDeleter {
  void operator()(NavMeshData* d) const;
};
using NavMeshDataPtr = std::unique_ptr<NavMeshData, NavMeshDataDeleter>;

struct NavBuildResult {
  NavMeshDataPtr data;  // null when the build failed
  std::string error;    // why, when it failed
  std::string warning;  // tiles left out of a mesh that was built
  int tiles = 0;
  int polygons = 0;
};

NavBuildResult BuildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);

dtNavMesh* MeshOf(NavMeshData& data);
dtTileCache* TileCacheOf(NavMeshData& data);

}  // namespace engine
