/*
 * Turns triangles and hole outlines into a tiled Detour navigation mesh backed by a tile cache.
 * NavGeometry gathers the input; BuildNavMesh checks it and the settings, marks the walkable
 * triangles, rasterizes the grid tile by tile into compressed height layers, gives those to the
 * cache and has the cache build the mesh tiles. NavMeshData holds the cache, the mesh and the
 * helpers the cache points at, so they share one lifetime. A failure sets result.error and hands
 * over no data; tiles that fail in the last step give a warning instead.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/nav/NavMeshData.h"

namespace engine {

void NavBuildSettings::VisitFields(FieldVisitor& v) {
  Field(v, "agentRadius", agentRadius);
  Field(v, "agentHeight", agentHeight);
  Field(v, "agentMaxClimb", agentMaxClimb);
  Field(v, "agentMaxSlope", agentMaxSlope);
  Field(v, "cellSize", cellSize);
  Field(v, "cellHeight", cellHeight);
  Field(v, "tileSize", tileSize);
  Field(v, "maxEdgeError", maxEdgeError);
  Field(v, "maxObstacles", maxObstacles);
}

// The bits of the index choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary
// 101) is (+x, -y, +z). AddBox relies on this numbering.
void BoxCorners(const Vector3& h, Vector3 (&out)[8]) {
  for (int i = 0; i < 8; ++i) out[i] = Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
}

namespace {

// Recast's own normal (v1 - v0) x (v2 - v0) decides what is walkable.
Vector3 RecastNormal(const Vector3& a, const Vector3& b, const Vector3& c) { return glm::cross(b - a, c - a); }

// Returns the index of the new vertex, counted in points, not floats. Vertices are not shared
// between triangles.
int AddVertex(NavGeometry& g, const Vector3& p) {
  g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
  return static_cast<int>(g.vertices.size() / 3) - 1;
}

// Adds triangle a, b, c facing away from `inside`, or upwards when `inside` is null.
void AddTriangle(NavGeometry& g, const Vector3& a, const Vector3& b, const Vector3& c, int area,
                 const Vector3* inside) {
  const Vector3 n = RecastNormal(a, b, c);
  // Swapping b and c turns the normal round. For (0,0,0), (1,0,0), (0,0,1) the normal is (0,-1,0),
  // so without an inside point the triangle is flipped to face up.
  const bool flip = inside ? glm::dot(n, (a + b + c) / 3.0f - *inside) < 0 : n.y < 0;
  const int ia = AddVertex(g, a), ib = AddVertex(g, flip ? c : b), ic = AddVertex(g, flip ? b : c);
  g.triangles.insert(g.triangles.end(), {ia, ib, ic});
  // NavArea::NotWalkable (-1) is stored as 255, which BuildNavMesh later rejects because it is not
  // below kNavMaxAreas.
  g.areas.push_back(static_cast<unsigned char>(area));
}

constexpr uint64_t kFnvPrime = 1099511628211ull;
// One FNV-1a round per byte: xor first, then multiply. The running value is passed in and out, so
// several arrays can be chained into one hash.
void HashBytes(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * kFnvPrime;
}

}  // namespace

// The corners must be numbered as BoxCorners gives them but may be rotated or moved. Their average
// is the inside point from which AddTriangle turns all twelve triangles outwards, so the winding
// in kFaces doesn't matter.
void NavGeometry::AddBox(const Vector3 (&c)[8], int area) {
  Vector3 centre(0.0f);
  for (const Vector3& p : c) centre += p / 8.0f;
  // The six faces as corner quads (see BoxCorners for the numbering).
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : kFaces) {
    AddTriangle(*this, c[f[0]], c[f[1]], c[f[2]], area, &centre);
    AddTriangle(*this, c[f[0]], c[f[2]], c[f[3]], area, &centre);
  }
}

// The corners must run round the edge, as the quad is split along the diagonal from c[0] to c[2].
// Both halves are turned upwards.
void NavGeometry::AddQuad(const Vector3 (&c)[4], int area) {
  AddTriangle(*this, c[0], c[1], c[2], area, nullptr);
  AddTriangle(*this, c[0], c[2], c[3], area, nullptr);
}

void NavGeometry::AddHole(const std::vector<Vector3>& points, float climbBelow) {
  if (points.empty()) return;
  // Convex hull of the footprint (monotone chain).
  std::vector<Vector2> pts;
  Hole hole;
  hole.minY = hole.maxY = points[0].y;
  for (const Vector3& p : points) {
    // Seen from above: the y of these 2D points is the world's z. Heights survive only as minY and
    // maxY.
    pts.emplace_back(p.x, p.z);
    hole.minY = std::min(hole.minY, p.y);
    hole.maxY = std::max(hole.maxY, p.y);
  }
  std::sort(pts.begin(), pts.end(),
            [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Each of the two passes pushes a point at most once, so twice the point count is always enough
  // room.
  std::vector<Vector2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The second pass walks back along the other side, starting at the last point but one. `t` keeps
  // it from popping the chain that the first pass made.
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The walk ends on the point it began with, so that repeat is cut. The eight corners of an
  // upright box fall on four points, leave k at 5 and give an outline of 4. Points on one line, or
  // all in one place, leave fewer than 3.
  hull.resize(k > 1 ? k - 1 : k);
  if (hull.size() < 3) return;  // no footprint
  hole.outline = std::move(hull);
  // A hole standing on a floor must still reach the floor's voxels.
  hole.minY -= climbBelow;
  holes.push_back(std::move(hole));
}

// Covers the raw bytes of triangles, areas and holes in the order they were added, so the same
// shapes added in another order normally give another hash. The build settings are not part of it.
uint64_t NavGeometry::Hash() const {
  uint64_t h = 14695981039346656037ull;
  HashBytes(h, vertices.data(), vertices.size() * sizeof(float));
  HashBytes(h, triangles.data(), triangles.size() * sizeof(int));
  HashBytes(h, areas.data(), areas.size());
  for (const Hole& hole : holes) {
    HashBytes(h, hole.outline.data(), hole.outline.size() * sizeof(Vector2));
    HashBytes(h, &hole.minY, sizeof(float));
    HashBytes(h, &hole.maxY, sizeof(float));
  }
  return h;
}

// --- the build ---

namespace {

// Recast's messages end up in the build's error line.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string lastError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Copied, because the message belongs to Recast and is gone after the call. A later error
    // replaces an earlier one, and lesser categories are dropped.
    if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(len));
  }
};

struct TileLayers {
  std::vector<std::pair<unsigned char*, int>> layers;  // owned until handed to the tile cache
};

constexpr int kMaxLayersPerTile = 32;
constexpr int kMaxTiles = 1 << 14;  // tile and polygon ids share 22 bits of a polygon reference

// One NaN or infinite coordinate would spoil the bounds, and with them the size of the whole grid.
bool Finite(const std::vector<float>& v) {
  return std::all_of(v.begin(), v.end(), [](float f) { return std::isfinite(f); });
}

// Rasterizes the geometry overlapping tile (tx, ty) and cuts it into height layers.
bool BuildTileLayers(BuildContext& ctx, const NavGeometry& g, const std::vector<unsigned char>& triAreas,
                     const rcConfig& base, const float* orig, int tx, int ty, TileLayers& out,
                     dtTileCacheCompressor& comp) {
  rcConfig cfg = base;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  // The tile is widened by the border on all sides so that its edge cells see their neighbours'
  // geometry. With 64 cells of 0.25 m and a border of 5, tile 1 covers 16 to 32 m from the origin
  // and is rasterized from 14.75 to 33.25 m.
  cfg.bmin[0] = orig[0] + static_cast<float>(tx) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[2] = orig[2] + static_cast<float>(ty) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[0] = orig[0] + static_cast<float>(tx + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[2] = orig[2] + static_cast<float>(ty + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;

  std::vector<int> tris;
  std::vector<unsigned char> areas;
  const size_t triCount = g.triangles.size() / 3;
  for (size_t t = 0; t < triCount; ++t) {
    float mnx = 1e30f, mxx = -1e30f, mnz = 1e30f, mxz = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.vertices[static_cast<size_t>(g.triangles[t * 3 + k]) * 3];
      mnx = std::min(mnx, v[0]), mxx = std::max(mxx, v[0]);
      mnz = std::min(mnz, v[2]), mxz = std::max(mxz, v[2]);
    }
    // A triangle is skipped when its bounding box misses the widened tile. The kept ones still
    // index the full vertex array, and `areas` must stay in step with `tris`.
    if (mxx < cfg.bmin[0] || mnx > cfg.bmax[0] || mxz < cfg.bmin[2] || mnz > cfg.bmax[2]) continue;
    tris.insert(tris.end(), &g.triangles[t * 3], &g.triangles[t * 3] + 3);
    areas.push_back(triAreas[t]);
  }
  if (tris.empty()) return true;

  // Frees the three Recast objects on every way out of the function, including the early failures
  // below.
  struct Guard {
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
    ~Guard() {
      rcFreeHeightField(hf);
      rcFreeCompactHeightfield(chf);
      rcFreeHeightfieldLayerSet(lset);
    }
  } m;
  if (!m.hf || !m.chf || !m.lset) return false;
  if (!rcCreateHeightfield(&ctx, *m.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  if (!rcRasterizeTriangles(&ctx, g.vertices.data(), static_cast<int>(g.vertices.size() / 3), tris.data(), areas.data(),
                            static_cast<int>(areas.size()), *m.hf, cfg.walkableClimb))
    return false;
  // The order matters: the first filter makes low steps beside walkable ground walkable again, and
  // the ledge filter must come after it, or spans at a drop it had cleared could be restored. The
  // last one removes floors without headroom for the agent.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *m.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *m.hf);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.hf, *m.chf)) return false;
  // Holes go in before erosion, so that agents keep their radius away from them too.
  for (const NavGeometry::Hole& hole : g.holes) {
    std::vector<float> verts;
    for (const Vector2& p : hole.outline) verts.insert(verts.end(), {p.x, hole.minY, p.y});
    // Clears the area of the cells inside the outline whose height lies between minY and maxY;
    // floors above or below the hole stay walkable.
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(hole.outline.size()), hole.minY, hole.maxY, RC_NULL_AREA,
                         *m.chf);
  }
  if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *m.chf)) return false;
  if (!rcBuildHeightfieldLayers(&ctx, *m.chf, cfg.borderSize, cfg.walkableHeight, *m.lset)) return false;

  // Layers past the limit are left out of the mesh.
  for (int i = 0; i < std::min(m.lset->nlayers, kMaxLayersPerTile); ++i) {
    const rcHeightfieldLayer& layer = m.lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    std::memcpy(header.bmin, layer.bmin, sizeof(header.bmin));
    std::memcpy(header.bmax, layer.bmax, sizeof(header.bmax));
    // These fit in a byte because a layer is tileSize cells wide without its border, and
    // BuildNavMesh refuses a tileSize above 250. In a layer, "y" counts cells along the world's z.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    // Allocates `data`, which passes to `out`. If a later layer fails, the ones already in `out`
    // stay there for the caller to free.
    if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
      return false;
    out.layers.emplace_back(data, size);
  }
  return true;
}

// The smallest power of two that is at least v: 5 gives 8, while 0 and 1 give 1.
unsigned NextPow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Rounds down, so it is exact for the powers of two that NextPow2 returns: 8 gives 3.
int Log2(unsigned v) {
  int r = 0;
  while (v > 1) v >>= 1, ++r;
  return r;
}

}  // namespace

void NavMeshDataDeleter::operator()(NavMeshData* d) const { delete d; }

NavMeshData::~NavMeshData() {
  // Also releases the layer buffers that the cache took over in BuildNavMesh.
  dtFreeTileCache(cache);  // before the allocator, compressor and processor it uses
  dtFreeNavMesh(mesh);
}

dtNavMesh* MeshOf(NavMeshData& data) { return data.mesh; }
dtTileCache* TileCacheOf(NavMeshData& data) { return data.cache; }

NavBuildResult BuildNavMesh(const NavGeometry& g, const NavBuildSettings& s) {
  NavBuildResult result;
  if (g.Empty()) {
    result.error = "no walkable geometry";
    return result;
  }
  if (!Finite(g.vertices)) {
    result.error = "the geometry has non-finite coordinates";
    return result;
  }
  // Written as negated comparisons so that NaN fails as well. A radius of 0 is allowed and means
  // no erosion.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0) || s.tileSize < 8 ||
      s.tileSize > 250) {
    result.error = "the build settings are out of range";
    return result;
  }

  float bmin[3], bmax[3];
  rcCalcBounds(g.vertices.data(), static_cast<int>(g.vertices.size() / 3), bmin, bmax);
  int gw = 0, gh = 0;
  const double cellsX = std::ceil((bmax[0] - bmin[0]) / s.cellSize),
               cellsZ = std::ceil((bmax[2] - bmin[2]) / s.cellSize);
  // Counted in doubles, before any conversion to int, so that a huge extent is refused here and
  // doesn't overflow the grid size. 100 m at 0.25 m per cell is 400 cells, or 7 tiles of 64.
  const double tilesX = std::ceil(std::max(cellsX, 1.0) / s.tileSize),
               tilesZ = std::ceil(std::max(cellsZ, 1.0) / s.tileSize);
  if (tilesX * tilesZ > kMaxTiles || (bmax[1] - bmin[1]) / s.cellHeight > RC_SPAN_MAX_HEIGHT) {
    result.error = "the geometry spans " + std::to_string(static_cast<int>(bmax[0] - bmin[0])) + " x " +
                   std::to_string(static_cast<int>(bmax[1] - bmin[1])) + " x " +
                   std::to_string(static_cast<int>(bmax[2] - bmin[2])) + " m, more than one mesh can cover";
    return result;
  }
  rcCalcGridSize(bmin, bmax, s.cellSize, &gw, &gh);
  // Integer division rounded up, matching the check above: (400 + 63) / 64 = 7. Even a flat or
  // tiny extent gets one tile.
  const int tw = (std::max(gw, 1) + s.tileSize - 1) / s.tileSize;
  const int th = (std::max(gh, 1) + s.tileSize - 1) / s.tileSize;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounded against the agent, so that it fits wherever the mesh says it does. With 0.25 m voxels
  // and cells, a height of 1.8 needs 8 voxels, a climb of 0.4 allows 1 and a radius of 0.3 takes 2
  // cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxSimplificationError = s.maxEdgeError;
  cfg.tileSize = s.tileSize;
  // Wide enough for erosion to give the same result on both sides of a tile edge, with a few cells
  // to spare.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  // Recast puts a flat surface one voxel above a voxel boundary; an origin just above a boundary
  // brings surfaces at whole multiples of cellHeight (ground at 0) back to their own height.
  cfg.bmin[1] = (std::floor(bmin[1] / s.cellHeight) - 1.0f) * s.cellHeight + 0.01f * s.cellHeight;
  cfg.bmax[1] = bmax[1] + s.cellHeight;

  // Triangles steeper than the slope limit carry no area.
  const float walkableY = std::cos(s.agentMaxSlope * math::Deg2Rad);
  std::vector<unsigned char> triAreas(g.areas.size());
  for (size_t t = 0; t < g.areas.size(); ++t) {
    const float* a = &g.vertices[static_cast<size_t>(g.triangles[t * 3]) * 3];
    const float* b = &g.vertices[static_cast<size_t>(g.triangles[t * 3 + 1]) * 3];
    const float* c = &g.vertices[static_cast<size_t>(g.triangles[t * 3 + 2]) * 3];
    const Vector3 n = RecastNormal({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, {c[0], c[1], c[2]});
    const float len = glm::length(n);
    // The length test keeps a triangle without area from dividing by zero. With a limit of 45
    // degrees, walkableY is about 0.707: a 30 degree slope (0.866) passes, while a 60 degree slope
    // (0.5) and faces pointing down do not.
    const bool walkable = len > 0 && n.y / len > walkableY && g.areas[t] < kNavMaxAreas;
    // Shifted by one because 0 is RC_NULL_AREA: Land becomes 1 and Sea 2. Triangles with the null
    // area are still rasterized, so walls and steep slopes go on blocking space.
    triAreas[t] = walkable ? static_cast<unsigned char>(g.areas[t] + 1) : RC_NULL_AREA;
  }

  // Made before the tiles because they are compressed with its compressor, the same one the cache
  // later reads them with.
  auto data = NavMeshDataPtr(new NavMeshData());
  data->settings = s;
  BuildContext ctx;
  std::vector<TileLayers> tiles(static_cast<size_t>(tw) * static_cast<size_t>(th));
  int layerCount = 0;
  for (int ty = 0; ty < th; ++ty)
    for (int tx = 0; tx < tw; ++tx) {
      TileLayers& t = tiles[static_cast<size_t>(ty) * static_cast<size_t>(tw) + static_cast<size_t>(tx)];
      const bool ok = BuildTileLayers(ctx, g, triAreas, cfg, bmin, tx, ty, t, data->compressor);
      // On failure the buffers of all tiles so far, including the partly filled one, still belong
      // to this function and are freed here.
      layerCount += static_cast<int>(t.layers.size());
      if (!ok) {
        for (auto& tl : tiles)
          for (auto& l : tl.layers) dtFree(l.first);
        result.error = "Recast failed on tile " + std::to_string(tx) + "," + std::to_string(ty) +
                       (ctx.lastError.empty() ? std::string() : ": " + ctx.lastError);
        return result;
      }
    }
  if (layerCount == 0) {
    for (auto& tl : tiles)
      for (auto& l : tl.layers) dtFree(l.first);
    result.error = "no surface is walkable (too steep, too small, too low or covered by holes)";
    return result;
  }

  dtTileCacheParams tcp{};
  std::memcpy(tcp.orig, bmin, sizeof(tcp.orig));
  tcp.cs = s.cellSize;
  tcp.ch = s.cellHeight;
  tcp.width = s.tileSize;
  tcp.height = s.tileSize;
  // In metres, unlike the cell and voxel counts in cfg.
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentMaxClimb;
  tcp.maxSimplificationError = s.maxEdgeError;
  // Counts layers, not grid squares: a bridge over ground needs two places at the same tx, ty.
  tcp.maxTiles = static_cast<int>(NextPow2(static_cast<unsigned>(layerCount)));
  tcp.maxObstacles = std::max(1, s.maxObstacles);

  // Tiles and polygons share the 22 bits: 60 layers round up to 64, which takes 6 bits and leaves
  // 16, or 65536 polygons per tile. At the cap of 14 bits, 256 are left.
  const int tileBits = std::min(Log2(NextPow2(static_cast<unsigned>(layerCount))), 14);
  const int polyBits = 22 - tileBits;
  dtNavMeshParams nmp{};
  std::memcpy(nmp.orig, bmin, sizeof(nmp.orig));
  nmp.tileWidth = static_cast<float>(s.tileSize) * s.cellSize;
  nmp.tileHeight = static_cast<float>(s.tileSize) * s.cellSize;
  nmp.maxTiles = 1 << tileBits;
  nmp.maxPolys = 1 << polyBits;

  data->cache = dtAllocTileCache();
  data->mesh = dtAllocNavMesh();
  bool ok = data->cache && data->mesh &&
            dtStatusSucceed(data->cache->init(&tcp, &data->allocator, &data->compressor, &data->process)) &&
            dtStatusSucceed(data->mesh->init(&nmp));
  for (auto& tl : tiles)
    for (auto& l : tl.layers) {
      // With the FREE_DATA flag the cache owns a buffer once it has accepted it. After the first
      // refusal `ok` stays false, so the remaining buffers are freed here and not added.
      if (ok && dtStatusSucceed(data->cache->addTile(l.first, l.second, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
        continue;
      ok = false;
      dtFree(l.first);
    }
  if (!ok) {
    result.error = "Detour could not hold " + std::to_string(layerCount) + " tile layers";
    return result;
  }
  int failedTiles = 0;
  // Layers must all be in the cache by now, as this call builds the mesh from them. A failed
  // square adds 1 to the count and the others are still built.
  for (int ty = 0; ty < th; ++ty)
    for (int tx = 0; tx < tw; ++tx) failedTiles += dtStatusFailed(data->cache->buildNavMeshTilesAt(tx, ty, data->mesh));
  if (failedTiles > 0)
    result.warning = std::to_string(failedTiles) + " tiles are too intricate to mesh and were left out";

  const dtNavMesh* mesh = data->mesh;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // getMaxTiles gives the capacity, so slots without a header are unused and skipped.
    if (!tile || !tile->header) continue;
    ++result.tiles;
    result.polygons += tile->header->polyCount;
  }
  if (result.polygons == 0) {
    result.error = "no surface is walkable (too steep, too small, too low or covered by holes)";
    return result;
  }
  // Lets a finished mesh be matched with the geometry it was built from; the settings used are
  // kept beside it in the data.
  data->geometryHash = g.Hash();
  result.data = std::move(data);
  return result;
}

}  // namespace engine
