/*
 * Keeps one world's navigation mesh in step with its sources and obstacles, and passes queries and
 * agent requests on to the query and crowd objects. Adding or removing a source only marks the
 * mesh dirty. Sync does the work before each query, warp and step: it rebuilds if dirty and
 * autoBuild is set, then carves obstacles and flushes the tile cache. The query and the crowd
 * point into the mesh held by data_, so a rebuild clears both before replacing it.
 */
#include "engine/nav/NavMeshSurface.h"


#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

namespace {

// Bounds FlushTiles, so a cache that never reports itself up to date cannot hang a frame; what is
// left over goes on at the next flush.
constexpr int kMaxTileUpdates = 4096;

}  // namespace

NavMeshSurface& NavMeshSurface::Of(World& world) {
  if (NavMeshSurface* s = world.GetService<NavMeshSurface>()) return *s;
  return world.Emplace<NavMeshSurface>(world);
}

NavMeshSurface* NavMeshSurface::Find(World& world) { return world.GetService<NavMeshSurface>(); }

NavMeshSurface::NavMeshSurface(World& world) : world_(world) { world_.AddSystem(this); }

NavMeshSurface::~NavMeshSurface() {
  // Obstacles can outlive the surface, and a zero ref_ makes IsCarved false for them.
  for (NavMeshObstacle* o : obstacles_) o->ref_ = 0;
  world_.RemoveSystem(this);
  if (world_.GetService<NavMeshSurface>() == this) world_.SetService<NavMeshSurface>(nullptr);
}

// --- building ---

bool NavMeshSurface::Build() {
  // Cleared before the work, so a failed build is not tried again at every Sync, only once
  // something marks the mesh dirty again.
  dirty_ = false;
  NavGeometry geometry;
  int used = 0;
  for (NavMeshSource* s : sources_)
    if (s->Collect(geometry, settings.agentMaxClimb)) ++used;
  // Same geometry and settings keep the current mesh, so agents and carves are left alone. Empty
  // geometry never takes this way out.
  if (data_ && data_->geometryHash == geometry.Hash() && data_->settings == settings && !geometry.Empty()) return true;

  const auto start = std::chrono::steady_clock::now();
  NavBuildResult result = BuildNavMesh(geometry, settings);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  ++buildCount_;

  // The crowd and the query must let go of the old mesh before the assignment to data_ frees it.
  crowd_.Clear();
  for (NavMeshObstacle* o : obstacles_) o->ref_ = 0, o->placedVersion_ = 0;  // they lived in the old tile cache
  query_.Clear();
  data_ = std::move(result.data);
  polygons_ = result.polygons;

  if (!data_) {
    // Set before ReportNoMesh, since it also hands the crowd the reason that agents are told.
    SetBuildError(result.error);
    Log::Warning("[NavMesh] No navigation mesh: " + result.error + " (" + std::to_string(used) +
                 " sources); agents cannot move");
    crowd_.ReportNoMesh();
    return false;
  }
  SetBuildError("");
  char line[160];
  std::snprintf(line, sizeof(line), "[NavMesh] Built %d tiles, %d polygons from %d sources in %.1f ms", result.tiles,
                result.polygons, used, ms);
  Log::Info(line);
  if (!result.warning.empty()) Log::Warning("[NavMesh] " + result.warning);

  if (!query_.Init(data_->mesh)) {
    Log::Error("[NavMesh] Could not set up mesh queries; agents cannot move");
    data_.reset();
    SetBuildError("queries could not be set up");
    return false;
  }
  crowd_.Create(data_->mesh);
  // Obstacles are carved and flushed before PlaceAll, so agents are placed on the carved mesh and
  // not on ground about to be cut away.
  UpdateObstacles();
  FlushTiles();
  crowd_.PlaceAll();
  return true;
}

void NavMeshSurface::SetBuildError(std::string why) {
  buildError_ = why;
  crowd_.SetMeshProblem(std::move(why));
}

void NavMeshSurface::Sync() {
  if (dirty_ && autoBuild) Build();
  if (!data_) return;
  UpdateObstacles();
  FlushTiles();
}

void NavMeshSurface::FlushTiles() {
  if (!data_) return;
  bool upToDate = false;
  // One update call rebuilds at most one tile, hence the loop until the cache says it is done.
  for (int i = 0; i < kMaxTileUpdates && !upToDate; ++i)
    if (dtStatusFailed(data_->cache->update(0, data_->mesh, &upToDate))) break;
}

// --- obstacles ---

void NavMeshSurface::UpdateObstacles() {
  dtTileCache* cache = data_ ? data_->cache : nullptr;
  if (!cache) return;
  const float r = settings.agentRadius;
  for (NavMeshObstacle* o : obstacles_) {
    const Transform& t = *o->transform();
    const uint64_t version = t.Version();
    // An obstacle without a carve never skips, so one that could not be added is tried again at
    // each Sync.
    if (o->ref_ && version == o->placedVersion_) continue;
    // Removal is only queued in the tile cache and fails when that queue is full; flushing drains
    // it and makes room for the second try.
    if (o->ref_ && dtStatusFailed(cache->removeObstacle(o->ref_))) {
      FlushTiles();
      cache->removeObstacle(o->ref_);
    }
    o->ref_ = 0;
    o->placedVersion_ = version;
    const Vector3 scale = glm::abs(t.LossyScale());
    const Vector3 c = t.TransformPoint(o->center);
    // Carved wider by the agent radius: the mesh is already eroded that much elsewhere.
    auto add = [&](dtObstacleRef* ref) -> dtStatus {
      if (o->shape == NavObstacleShape::Capsule) {
        // A cylinder stays round, so the larger horizontal scale wins: radius 0.5, scale 2 by 1
        // and agent radius 0.5 carve 1.5.
        const float radius = std::abs(o->radius) * std::max(scale.x, scale.z) + r;
        const float h = std::abs(o->height) * scale.y;
        // Detour takes the foot of the cylinder, not its middle. With height 2 and climb 0.4 the
        // foot is 1.4 below the centre and the carve 2.4 tall, so the top stays 1 above it and the
        // extra depth goes downwards.
        const Vector3 base = c - Vector3(0, h * 0.5f + settings.agentMaxClimb, 0);
        return cache->addObstacle(V(base), radius, h + settings.agentMaxClimb, ref);
      }
      const Vector3 half = glm::abs(o->size) * scale * 0.5f + Vector3(r, settings.agentMaxClimb, r);
      const Vector3 right = t.TransformDirection(math::Right);
      // Only the turn about the vertical axis is kept; tilt is dropped. A right axis of (0, 0, -1)
      // gives atan2(1, 0), a quarter turn.
      const float yaw = std::atan2(-right.z, right.x);
      return cache->addBoxObstacle(V(c), V(half), yaw, ref);
    };
    dtObstacleRef ref = 0;
    dtStatus st = add(&ref);
    // This status means the request queue is full, which a flush cures; running out of obstacle
    // slots gives another one and goes straight to the warning.
    if (dtStatusFailed(st) && dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
      FlushTiles();
      st = add(&ref);
    }
    if (dtStatusFailed(st)) {
      if (!warnedObstacles_)
        Log::Warning("[NavMesh] More than " + std::to_string(settings.maxObstacles) + " obstacles: '" +
                     o->gameObject()->Path() + "' is not carved");
      warnedObstacles_ = true;
      continue;
    }
    o->ref_ = ref;
  }
}

void NavMeshSurface::AddObstacle(NavMeshObstacle* o) {
  if (std::find(obstacles_.begin(), obstacles_.end(), o) == obstacles_.end()) obstacles_.push_back(o);
  o->placedVersion_ = 0;
}

void NavMeshSurface::RemoveObstacle(NavMeshObstacle* o) {
  std::erase(obstacles_, o);
  if (o->ref_ && data_) {
    if (dtStatusFailed(data_->cache->removeObstacle(o->ref_))) {
      FlushTiles();
      data_->cache->removeObstacle(o->ref_);
    }
  }
  o->ref_ = 0;
}

// --- sources ---

void NavMeshSurface::AddSource(NavMeshSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
  // The build waits for the next Sync, so adding many sources in a row costs one build.
  dirty_ = true;
}

void NavMeshSurface::RemoveSource(NavMeshSource* s) {
  std::erase(sources_, s);
  dirty_ = true;
}

// --- queries ---

bool NavMeshSurface::SamplePosition(const Vector3& p, NavMeshHit* hit, float maxDistance, int areaMask) {
  Sync();
  return query_.SamplePosition(p, hit, maxDistance, areaMask);
}

bool NavMeshSurface::Raycast(const Vector3& source, const Vector3& target, NavMeshHit* hit, int areaMask) {
  Sync();
  return query_.Raycast(source, target, hit, areaMask);
}

bool NavMeshSurface::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath* path) {
  // Tested before Sync, so a call without a path never sets off a rebuild.
  if (!path) return false;
  Sync();
  return query_.CalculatePath(source, target, areaMask, path);
}

// --- agents ---

void NavMeshSurface::AddAgent(NavMeshAgent* a) { crowd_.Add(a, data_ && !dirty_); }

void NavMeshSurface::RemoveAgent(NavMeshAgent* a) { crowd_.Remove(a); }

// Without autoBuild no build is coming, so the crowd is not told to wait for one.
bool NavMeshSurface::AgentSetDestination(NavMeshAgent& a) { return crowd_.SetDestination(a, dirty_ && autoBuild); }

bool NavMeshSurface::AgentWarp(NavMeshAgent& a, const Vector3& position) {
  if (!a.IsActiveAndEnabled()) return false;
  Sync();
  return crowd_.Warp(a, position);
}

void NavMeshSurface::AgentResetPath(NavMeshAgent& a) { crowd_.ResetPath(a); }

void NavMeshSurface::AgentSetStopped(NavMeshAgent& a) { crowd_.SetStopped(a, dirty_); }

void NavMeshSurface::OnUpdate() { Step(world_.time.deltaTime); }

void NavMeshSurface::Step(float dt) {
  // Must come before the crowd's step, so that agents move on the rebuilt and carved mesh.
  Sync();
  crowd_.Step(dt);
}

}  // namespace engine
