#include "engine/nav/NavMeshSurface.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

static_assert(std::is_same_v<dtPolyRef, unsigned>, "polygon references are 32-bit here");

namespace {

// How far round a point to look for the mesh when placing agents and snapping path ends.
constexpr float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};
// Destinations off the mesh go to the nearest mesh point; the search widens up to this.
constexpr float kDestinationReach[] = {2.0f, 8.0f, 32.0f, 128.0f};
constexpr float kMaxReach = 1000.0f;
constexpr float kArrivalEpsilon = 0.05f;  // the crowd slows down near the end and creeps the rest
constexpr float kCrowdMaxRadius = 2.0f;
constexpr int kFirstCrowdCapacity = 64;  // the map's own bots, with room to spare
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kMaxTileUpdates = 4096;

const float* V(const Vector3& v) { return &v.x; }
Vector3 ToVec(const float* f) { return {f[0], f[1], f[2]}; }

std::string Format(const Vector3& p) {
  char buf[96];
  std::snprintf(buf, sizeof(buf), "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}

bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float Sane(float v, float fallback, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

}  // namespace

NavMeshSurface& NavMeshSurface::Of(World& world) {
  if (NavMeshSurface* s = world.GetService<NavMeshSurface>()) return *s;
  NavMeshSurface& s = world.Emplace<NavMeshSurface>(world);
  world.AddSystem(&s);
  return s;
}

NavMeshSurface* NavMeshSurface::Find(World& world) { return world.GetService<NavMeshSurface>(); }

NavMeshSurface::NavMeshSurface(World& world) : world_(world), filter_(std::make_unique<dtQueryFilter>()) {}

NavMeshSurface::~NavMeshSurface() {
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  for (NavMeshObstacle* o : obstacles_) o->ref_ = 0;
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  world_.RemoveSystem(this);
  if (world_.GetService<NavMeshSurface>() == this) world_.SetService<NavMeshSurface>(nullptr);
}

// --- building ---

bool NavMeshSurface::Build() {
  dirty_ = false;
  NavGeometry geometry;
  int used = 0;
  for (NavMeshSource* s : sources_)
    if (s->Collect(geometry, settings.agentMaxClimb)) ++used;
  if (data_ && data_->geometryHash == geometry.Hash() && data_->settings == settings && !geometry.Empty()) return true;

  const auto start = std::chrono::steady_clock::now();
  NavBuildResult result = BuildNavMesh(geometry, settings);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  ++buildCount_;

  DropAgents();
  for (NavMeshObstacle* o : obstacles_) o->ref_ = 0, o->placedVersion_ = 0;  // they lived in the old tile cache
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  dtFreeNavMeshQuery(query_);
  query_ = nullptr;
  data_ = std::move(result.data);
  polygons_ = result.polygons;

  if (!data_) {
    buildError_ = result.error;
    Log::Warning("[NavMesh] No navigation mesh: " + result.error + " (" + std::to_string(used) +
                 " sources); agents cannot move");
    for (NavMeshAgent* a : agents_)
      if (a->wantsPath_) a->ReportProblem("there is no navigation mesh (" + buildError_ + ")");
    return false;
  }
  buildError_.clear();
  char line[160];
  std::snprintf(line, sizeof(line), "[NavMesh] Built %d tiles, %d polygons from %d sources in %.1f ms", result.tiles,
                result.polygons, used, ms);
  Log::Info(line);
  if (!result.warning.empty()) Log::Warning("[NavMesh] " + result.warning);

  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(data_->mesh, kQueryNodes))) {
    Log::Error("[NavMesh] Could not set up mesh queries; agents cannot move");
    data_.reset();
    buildError_ = "queries could not be set up";
    return false;
  }
  int capacity = kFirstCrowdCapacity;
  while (capacity < static_cast<int>(agents_.size())) capacity *= 2;
  CreateCrowd(capacity);
  UpdateObstacles();
  FlushTiles();
  for (NavMeshAgent* a : agents_) Place(*a, a->transform()->Position());
  return true;
}

void NavMeshSurface::CreateCrowd(int capacity) {
  crowdCapacity_ = std::clamp(capacity, 1, std::max(1, maxAgents));
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(crowdCapacity_, kCrowdMaxRadius, data_->mesh)) {
    Log::Error("[NavMesh] Could not set up the crowd; agents cannot move");
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  // Medium avoidance quality: good enough for bots, cheap enough for hundreds of them.
  dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &p);
  if (filterMasks_.empty()) filterMasks_.push_back(NavMesh::AllAreas);
  for (size_t i = 0; i < filterMasks_.size(); ++i)
    crowd_->getEditableFilter(static_cast<int>(i))->setIncludeFlags(IncludeFlags(filterMasks_[i]));
}

bool NavMeshSurface::GrowCrowd() {
  if (crowdCapacity_ >= maxAgents) return false;
  // The agents lose their speed and ask for their paths again, as after a rebuild.
  std::vector<NavMeshAgent*> placed;
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0) placed.push_back(a);
  std::vector<bool> resume;
  for (NavMeshAgent* a : placed) resume.push_back(a->following_ || a->wantsPath_);
  DropAgents();
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  CreateCrowd(crowdCapacity_ * 2);
  if (!crowd_) return false;
  Log::Info("[NavMesh] The crowd grows to " + std::to_string(crowdCapacity_) + " agents");
  for (size_t i = 0; i < placed.size(); ++i) {
    Place(*placed[i], placed[i]->transform()->Position());
    placed[i]->wantsPath_ = resume[i] && placed[i]->crowdIndex_ >= 0;
  }
  return true;
}

void NavMeshSurface::DropAgents() {
  for (NavMeshAgent* a : agents_) {
    if (a->following_) a->wantsPath_ = true;  // asked again on the new mesh
    a->crowdIndex_ = -1;
    a->following_ = false;
    a->velocity_ = Vector3(0.0f);
  }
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
    if (o->ref_ && version == o->placedVersion_) continue;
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
        const float radius = std::abs(o->radius) * std::max(scale.x, scale.z) + r;
        const float h = std::abs(o->height) * scale.y;
        const Vector3 base = c - Vector3(0, h * 0.5f + settings.agentMaxClimb, 0);
        return cache->addObstacle(V(base), radius, h + settings.agentMaxClimb, ref);
      }
      const Vector3 half = glm::abs(o->size) * scale * 0.5f + Vector3(r, settings.agentMaxClimb, r);
      const Vector3 right = t.TransformDirection(math::Right);
      const float yaw = std::atan2(-right.z, right.x);
      return cache->addBoxObstacle(V(c), V(half), yaw, ref);
    };
    dtObstacleRef ref = 0;
    dtStatus st = add(&ref);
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
  dirty_ = true;
}

void NavMeshSurface::RemoveSource(NavMeshSource* s) {
  std::erase(sources_, s);
  dirty_ = true;
}

// --- queries ---

bool NavMeshSurface::Nearest(const Vector3& p, const float* ext, int areaMask, unsigned* ref, Vector3* nearest) {
  *ref = 0;
  if (!query_ || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  filter_->setIncludeFlags(IncludeFlags(areaMask));
  // Detour walks every tile slot a box covers; a map is far smaller than this.
  const float box[3] = {std::min(ext[0], kMaxReach), std::min(ext[1], kMaxReach), std::min(ext[2], kMaxReach)};
  float out[3];
  if (dtStatusFailed(query_->findNearestPoly(V(p), box, filter_.get(), ref, out)) || !*ref) return false;
  *nearest = ToVec(out);
  return true;
}

bool NavMeshSurface::SamplePosition(const Vector3& p, NavMeshHit* hit, float maxDistance, int areaMask) {
  NavMeshHit h;
  h.position = p;
  Sync();
  dtPolyRef ref = 0;
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  bool found = std::isfinite(maxDistance) && maxDistance >= 0 && Nearest(p, ext, areaMask, &ref, &h.position);
  if (found) {
    h.distance = math::Distance(p, h.position);
    found = h.distance <= maxDistance;
  }
  if (found) {
    unsigned char area = 0;
    data_->mesh->getPolyArea(ref, &area);
    h.mask = 1 << area;
    h.normal = math::Up;
    h.hit = true;
  } else {
    h = NavMeshHit{};
    h.position = p;
  }
  if (hit) *hit = h;
  return found;
}

bool NavMeshSurface::Raycast(const Vector3& source, const Vector3& target, NavMeshHit* hit, int areaMask) {
  NavMeshHit h;
  h.position = source;
  h.hit = true;
  Sync();
  dtPolyRef start = 0;
  Vector3 from;
  if (!Nearest(source, kPlaceExtents, areaMask, &start, &from)) {
    if (hit) *hit = h;
    return true;
  }
  float t = 0;
  float normal[3] = {0, 0, 0};
  dtPolyRef path[kMaxPathPolys];
  int n = 0;
  if (dtStatusFailed(query_->raycast(start, V(from), V(target), filter_.get(), &t, normal, path, &n, kMaxPathPolys)) ||
      n == 0) {
    h.position = from;
    if (hit) *hit = h;
    return true;
  }
  const bool blocked = t <= 1.0f;
  Vector3 end = blocked ? from + (target - from) * t : target;
  float y = end.y;
  if (dtStatusSucceed(query_->getPolyHeight(path[n - 1], V(end), &y))) end.y = y;
  h.position = end;
  h.distance = math::Distance(from, end);
  h.normal = blocked ? ToVec(normal) : Vector3(0.0f);
  unsigned char area = 0;
  data_->mesh->getPolyArea(path[n - 1], &area);
  h.mask = 1 << area;
  h.hit = blocked;
  if (hit) *hit = h;
  return blocked;
}

bool NavMeshSurface::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath* path) {
  if (!path) return false;
  path->Clear();
  Sync();
  dtPolyRef startRef = 0, endRef = 0;
  Vector3 from, to;
  if (!Nearest(source, kPlaceExtents, areaMask, &startRef, &from) ||
      !Nearest(target, kPlaceExtents, areaMask, &endRef, &to))
    return false;
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  const dtStatus st = query_->findPath(startRef, endRef, V(from), V(to), filter_.get(), polys, &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  const bool partial = polys[n - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
  if (polys[n - 1] != endRef) {
    float closest[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(polys[n - 1], V(to), closest, nullptr))) to = ToVec(closest);
  }
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int nc = 0;
  if (dtStatusFailed(query_->findStraightPath(V(from), V(to), polys, n, corners, flags, refs, &nc, kMaxCorners)) ||
      nc == 0)
    return false;
  for (int i = 0; i < nc; ++i) path->corners.push_back(ToVec(&corners[i * 3]));
  path->status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return true;
}

// --- agents ---

void NavMeshSurface::AddAgent(NavMeshAgent* a) {
  if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
  a->crowdIndex_ = -1;
  a->tried_ = false;
  // Placed at the next step, once a pending build is done; at once when the mesh is current.
  if (data_ && crowd_ && !dirty_) Place(*a, a->transform()->Position());
}

void NavMeshSurface::RemoveAgent(NavMeshAgent* a) {
  Unplace(*a);
  std::erase(agents_, a);
}

int NavMeshSurface::FilterFor(int areaMask) {
  if (areaMask == NavMesh::AllAreas || (areaMask & 0xffff) == 0xffff) return 0;
  for (size_t i = 0; i < filterMasks_.size(); ++i)
    if (filterMasks_[i] == areaMask) return static_cast<int>(i);
  if (static_cast<int>(filterMasks_.size()) >= kMaxFilters) {
    if (!warnedFilters_) Log::Warning("[NavMesh] More than 16 different agent area masks: the rest walk every area");
    warnedFilters_ = true;
    return 0;
  }
  if (filterMasks_.empty()) filterMasks_.push_back(NavMesh::AllAreas);
  filterMasks_.push_back(areaMask);
  if (crowd_)
    crowd_->getEditableFilter(static_cast<int>(filterMasks_.size() - 1))->setIncludeFlags(IncludeFlags(areaMask));
  return static_cast<int>(filterMasks_.size() - 1);
}

void NavMeshSurface::PushParams(NavMeshAgent& a, bool force) {
  const float now[5] = {a.speed, a.acceleration, a.radius, a.height, static_cast<float>(a.areaMask)};
  if (!force && std::equal(std::begin(now), std::end(now), std::begin(a.pushed_))) return;
  std::copy(std::begin(now), std::end(now), std::begin(a.pushed_));
  if (a.crowdIndex_ < 0) return;
  dtCrowdAgentParams p{};
  p.radius = Sane(a.radius, 0.5f, 0.05f, kCrowdMaxRadius);
  p.height = Sane(a.height, 2.0f, 0.1f, 100.0f);
  p.maxAcceleration = Sane(a.acceleration, 8.0f, 0.0f, 1e4f);
  p.maxSpeed = Sane(a.speed, 3.5f, 0.0f, 1e4f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  // Avoidance also shies from the mesh border, which would keep an agent from a destination on
  // it; on the last stretch pushing apart is enough.
  if (!a.finalApproach_) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  a.filter_ = FilterFor(a.areaMask);
  p.queryFilterType = static_cast<unsigned char>(a.filter_);
  crowd_->updateAgentParameters(a.crowdIndex_, &p);
}

bool NavMeshSurface::Place(NavMeshAgent& a, const Vector3& at) {
  Unplace(a);
  a.tried_ = true;
  a.lastPosition_ = at;
  if (!data_ || !crowd_) {
    a.ReportProblem("there is no navigation mesh" + (buildError_.empty() ? std::string() : " (" + buildError_ + ")"));
    return false;
  }
  dtPolyRef ref = 0;
  Vector3 p;
  if (!Nearest(at, kPlaceExtents, a.areaMask, &ref, &p)) {
    a.ReportProblem("it is not on the navigation mesh (nothing walkable within 2 m of " + Format(at) + ")");
    return false;
  }
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2.0f;
  int idx = crowd_->addAgent(V(p), &params);
  if (idx < 0 && GrowCrowd()) idx = crowd_->addAgent(V(p), &params);
  if (idx < 0) {
    a.ReportProblem("the crowd is full (" + std::to_string(maxAgents) + " agents)");
    return false;
  }
  a.crowdIndex_ = idx;
  PushParams(a, true);
  a.problem_.clear();
  a.velocity_ = Vector3(0.0f);
  a.transform()->SetPosition(p);
  a.lastPosition_ = a.transform()->Position();
  return true;
}

void NavMeshSurface::Unplace(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
  a.following_ = false;
  a.velocity_ = Vector3(0.0f);
}

bool NavMeshSurface::RequestTarget(NavMeshAgent& a) {
  a.wantsPath_ = false;
  dtPolyRef ref = 0;
  Vector3 p;
  bool found = false;
  for (float reach : kDestinationReach) {
    const float ext[3] = {reach, std::max(reach, kPlaceExtents[1]), reach};
    if ((found = Nearest(a.destination_, ext, a.areaMask, &ref, &p))) break;
  }
  if (!found) {
    a.hasPath_ = a.pathPending_ = a.following_ = false;
    a.ReportProblem("nothing walkable lies near its destination " + Format(a.destination_));
    return false;
  }
  a.target_ = p;
  a.hasPath_ = true;
  a.problem_.clear();
  if (a.finalApproach_) {
    a.finalApproach_ = false;
    PushParams(a, true);
  }
  a.remaining_ = math::Distance(a.lastPosition_, p);
  if (a.stopped_) {
    a.pathPending_ = false;
    return true;
  }
  a.following_ = crowd_->requestMoveTarget(a.crowdIndex_, ref, V(p));
  a.pathPending_ = a.following_;
  return a.following_;
}

bool NavMeshSurface::AgentSetDestination(NavMeshAgent& a) {
  a.wantsPath_ = true;
  a.pathPending_ = true;
  if (!a.IsActiveAndEnabled()) {
    a.wantsPath_ = a.pathPending_ = false;
    a.ReportProblem("it is not active and enabled");
    return false;
  }
  if (dirty_ && autoBuild) return true;  // asked for once the mesh is built, at the next step
  if (a.crowdIndex_ < 0 && !Place(a, a.transform()->Position())) {
    a.pathPending_ = false;
    return false;
  }
  return RequestTarget(a);
}

bool NavMeshSurface::AgentWarp(NavMeshAgent& a, const Vector3& position) {
  if (!a.IsActiveAndEnabled()) return false;
  Sync();
  a.hasPath_ = a.wantsPath_ = a.pathPending_ = false;
  a.remaining_ = 0;
  a.transform()->SetPosition(position);
  return Place(a, position);
}

void NavMeshSurface::AgentResetPath(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0 && crowd_) crowd_->resetMoveTarget(a.crowdIndex_);
  a.hasPath_ = a.wantsPath_ = a.pathPending_ = a.following_ = false;
  a.remaining_ = 0;
}

void NavMeshSurface::AgentSetStopped(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0 || !crowd_) return;
  if (a.stopped_) {
    const float zero[3] = {0, 0, 0};
    crowd_->requestMoveVelocity(a.crowdIndex_, zero);
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    std::fill(std::begin(ag->vel), std::end(ag->vel), 0.0f);
    std::fill(std::begin(ag->nvel), std::end(ag->nvel), 0.0f);
    std::fill(std::begin(ag->dvel), std::end(ag->dvel), 0.0f);
    a.velocity_ = Vector3(0.0f);
    a.following_ = false;
  } else if (a.hasPath_) {
    a.wantsPath_ = true;
    if (!dirty_) RequestTarget(a);
  }
}

void NavMeshSurface::ReadBack(NavMeshAgent& a, float dt) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
  if (!ag || !ag->active) return;
  Transform& t = *a.transform();
  t.SetPosition(ToVec(ag->npos));
  a.lastPosition_ = t.Position();
  a.velocity_ = ToVec(ag->vel);

  const Vector3 flat(a.velocity_.x, 0, a.velocity_.z);
  if (glm::dot(flat, flat) > 1e-4f && a.angularSpeed > 0 && dt > 0) {
    const Quaternion want = math::LookRotation(glm::normalize(flat));
    t.SetRotation(math::RotateTowards(t.Rotation(), want, a.angularSpeed * dt));
  }

  if (!a.following_) return;
  a.pathPending_ = Pending(ag->targetState);
  if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    a.following_ = a.hasPath_ = false;
    a.ReportProblem("no path leads to its destination " + Format(a.destination_));
    return;
  }
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || a.pathPending_) return;
  // What is left: along the corners the crowd sees, then straight to the end of the corridor.
  float left = 0;
  Vector3 prev = ToVec(ag->npos);
  bool reachedEnd = false;
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vector3 c = ToVec(&ag->cornerVerts[i * 3]);
    left += math::Distance(prev, c);
    prev = c;
    reachedEnd = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
  }
  if (!reachedEnd) left += math::Distance(prev, ToVec(ag->corridor.getTarget()));
  a.remaining_ = left;
  if (const bool near = left <= a.stoppingDistance + 2 * a.radius; near != a.finalApproach_) {
    a.finalApproach_ = near;
    PushParams(a, true);
  }
  if (left <= std::max(a.stoppingDistance, kArrivalEpsilon)) {
    // Arrived: stand still at once rather than braking past the point.
    const float zero[3] = {0, 0, 0};
    crowd_->requestMoveVelocity(a.crowdIndex_, zero);
    std::fill(std::begin(ag->vel), std::end(ag->vel), 0.0f);
    std::fill(std::begin(ag->nvel), std::end(ag->nvel), 0.0f);
    std::fill(std::begin(ag->dvel), std::end(ag->dvel), 0.0f);
    a.velocity_ = Vector3(0.0f);
    a.following_ = false;
  }
}

void NavMeshSurface::OnUpdate() { Step(world_.time.deltaTime); }

void NavMeshSurface::Step(float dt) {
  Sync();
  size_t inCrowd = 0;
  for (NavMeshAgent* a : agents_) {
    if (!crowd_) {
      if (a->wantsPath_)
        a->ReportProblem("there is no navigation mesh" +
                         (buildError_.empty() ? std::string() : " (" + buildError_ + ")"));
      continue;
    }
    const Vector3 here = a->transform()->Position();
    if (a->crowdIndex_ >= 0) {
      // Moved by someone else (spawned from a pool, teleported): follow the transform.
      if (math::SqrMagnitude(here - a->lastPosition_) > 1e-6f) {
        const bool resume = a->following_ || a->wantsPath_;
        Place(*a, here);
        a->wantsPath_ = resume && a->crowdIndex_ >= 0;
      }
    } else if (!a->tried_ || math::SqrMagnitude(here - a->lastPosition_) > 1e-6f) {
      Place(*a, here);  // retried only when it moved, so a lost agent does not search every frame
    }
    if (a->crowdIndex_ < 0) {
      if (a->wantsPath_ && a->problem_.empty()) a->ReportProblem("it is not on the navigation mesh");
      continue;
    }
    PushParams(*a, false);
    if (a->wantsPath_) RequestTarget(*a);
    ++inCrowd;
  }
  // An empty crowd has nothing to step (its update walks every slot of its capacity all the same).
  if (!crowd_ || dt <= 0 || inCrowd == 0) return;
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0) ReadBack(*a, dt);
}

}  // namespace engine
