#pragma once
// NavMeshData: the Recast/Detour objects behind a built mesh (nav module only).
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include <cstring>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

// Tile layers are small; keeping them uncompressed makes carving cheaper.
struct PlainTileCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed, const int maxSize,
                    int* compressedSize) override {
    if (bufferSize > maxSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Recast stores area + 1 (0 is "nothing"); polygons get the area back and its bit as flags,
// so an area mask is the query filter's include flags.
struct AreaFlagsProcess : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      const int stored = polyAreas[i];
      const int area = (stored == 0 || stored == DT_TILECACHE_WALKABLE_AREA || stored > kNavMaxAreas) ? 0 : stored - 1;
      polyAreas[i] = static_cast<unsigned char>(area);
      polyFlags[i] = static_cast<unsigned short>(1u << area);
    }
  }
};

struct NavMeshData {
  ~NavMeshData();
  dtNavMesh* mesh = nullptr;
  dtTileCache* cache = nullptr;
  dtTileCacheAlloc allocator;
  PlainTileCompressor compressor;
  AreaFlagsProcess process;
  NavBuildSettings settings;
  uint64_t geometryHash = 0;
};

inline unsigned short IncludeFlags(int areaMask) { return static_cast<unsigned short>(areaMask & 0xffff); }

// Detour takes and gives points as three floats.
inline const float* V(const Vector3& v) { return &v.x; }
inline Vector3 ToVec(const float* f) { return {f[0], f[1], f[2]}; }

}  // namespace engine
