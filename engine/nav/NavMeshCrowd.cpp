/*
 * Walks agents over the navigation mesh with a Detour crowd. A step places agents that have no
 * slot, pushes changed settings, requests wanted destinations, updates the crowd once and then
 * copies the results to the transforms. A negative crowdIndex_ means the agent has no slot;
 * wantsPath_ marks a destination still to be requested, and following_ one the crowd is walking.
 * When a crowd is discarded, following turns back into wanting, so routes are asked for again on
 * the next one. Comparing a transform with lastPosition_ reveals moves made by others.
 */
#include "engine/nav/NavMeshCrowd.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshQuery.h"

namespace engine {

namespace {

// Destinations off the mesh go to the nearest mesh point; the search widens up to this.
constexpr float kDestinationReach[] = {2.0f, 8.0f, 32.0f, 128.0f};
constexpr float kArrivalEpsilon = 0.05f;  // the crowd slows down near the end and creeps the rest
// The crowd is initialised for agents up to this radius, so PushParams clamps larger ones to it.
constexpr float kCrowdMaxRadius = 2.0f;
constexpr int kFirstCrowdCapacity = 64;  // the map's own bots, with room to spare
constexpr const float* kPlaceExtents = NavMeshQuery::kPlaceExtents;

std::string Format(const Vector3& p) {
  char buf[96];
  std::snprintf(buf, sizeof(buf), "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}

// True between asking for a path and getting an answer; a valid or failed target is no longer
// pending.
bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Non-finite values take the fallback, finite ones are clamped: as a radius, NaN becomes 0.5 and 5
// becomes 2.
float Sane(float v, float fallback, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

}  // namespace

NavMeshCrowd::NavMeshCrowd(NavMeshQuery& query) : query_(query) {}

// An agent that outlives the crowd would otherwise still claim to be on the mesh.
NavMeshCrowd::~NavMeshCrowd() {
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  dtFreeCrowd(crowd_);
}

// Doubles the capacity until the known agents fit: 150 agents give 64, 128, 256, which CreateCrowd
// then caps at maxAgents. An existing crowd is not freed here, so Clear() has to come first.
// Agents get their slots later, from PlaceAll() or Step().
void NavMeshCrowd::Create(dtNavMesh* mesh) {
  mesh_ = mesh;
  int capacity = kFirstCrowdCapacity;
  while (capacity < static_cast<int>(agents_.size())) capacity *= 2;
  CreateCrowd(capacity);
}

void NavMeshCrowd::Clear() {
  DropAgents();
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  mesh_ = nullptr;
}

std::string NavMeshCrowd::NoMeshText() const {
  return "there is no navigation mesh" + (meshProblem_.empty() ? std::string() : " (" + meshProblem_ + ")");
}

// Agents without a waiting destination stay quiet.
void NavMeshCrowd::ReportNoMesh() {
  for (NavMeshAgent* a : agents_)
    if (a->wantsPath_) a->ReportProblem(NoMeshText());
}

void NavMeshCrowd::PlaceAll() {
  for (NavMeshAgent* a : agents_) Place(*a, a->transform()->Position());
}

void NavMeshCrowd::CreateCrowd(int capacity) {
  // The inner max keeps the clamp bounds in order even if maxAgents is below 1.
  capacity_ = std::clamp(capacity, 1, std::max(1, maxAgents));
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(capacity_, kCrowdMaxRadius, mesh_)) {
    Log::Error("[NavMesh] Could not set up the crowd; agents cannot move");
    dtFreeCrowd(crowd_);
    // A null crowd_ is treated by the other methods just like a missing mesh.
    crowd_ = nullptr;
    return;
  }
  // Medium avoidance quality: good enough for bots, cheap enough for hundreds of them.
  dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  // Goes back to set 0, the one PushParams selects with obstacleAvoidanceType.
  crowd_->setObstacleAvoidanceParams(0, &p);
  if (filterMasks_.empty()) filterMasks_.push_back(NavMesh::AllAreas);
  // The masks outlive the crowd, so a new one gets the same filters at the same indices.
  for (size_t i = 0; i < filterMasks_.size(); ++i)
    crowd_->getEditableFilter(static_cast<int>(i))->setIncludeFlags(IncludeFlags(filterMasks_[i]));
}

// Replaces the crowd by one of twice the capacity, up to maxAgents: 64 with a limit of 100 becomes
// 100. Called from Place(), whose own agent has no slot at that moment; it is therefore not in
// `placed` and is added by Place() afterwards.
bool NavMeshCrowd::Grow() {
  if (capacity_ >= maxAgents) return false;
  // The agents lose their speed and ask for their paths again, as after a rebuild.
  std::vector<NavMeshAgent*> placed;
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0) placed.push_back(a);
  // Noted before DropAgents() and Place() clear following_.
  std::vector<bool> resume;
  for (NavMeshAgent* a : placed) resume.push_back(a->following_ || a->wantsPath_);
  DropAgents();
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  CreateCrowd(capacity_ * 2);
  if (!crowd_) return false;
  Log::Info("[NavMesh] The crowd grows to " + std::to_string(capacity_) + " agents");
  for (size_t i = 0; i < placed.size(); ++i) {
    Place(*placed[i], placed[i]->transform()->Position());
    placed[i]->wantsPath_ = resume[i] && placed[i]->crowdIndex_ >= 0;
  }
  return true;
}

// Gives no slots back to the crowd, because its callers free the whole crowd next.
void NavMeshCrowd::DropAgents() {
  for (NavMeshAgent* a : agents_) {
    if (a->following_) a->wantsPath_ = true;  // asked again on the new mesh
    a->crowdIndex_ = -1;
    a->following_ = false;
    a->velocity_ = Vector3(0.0f);
  }
}

// Adding an agent twice keeps one entry. Clearing tried_ makes the next step try to place it even
// if it has not moved.
void NavMeshCrowd::Add(NavMeshAgent* a, bool placeNow) {
  if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
  a->crowdIndex_ = -1;
  a->tried_ = false;
  // Placed at the next step, once a pending build is done; at once when the mesh is current.
  if (placeNow && crowd_) Place(*a, a->transform()->Position());
}

void NavMeshCrowd::Remove(NavMeshAgent* a) {
  Unplace(*a);
  std::erase(agents_, a);
}

int NavMeshCrowd::FilterFor(int areaMask) {
  // There are at most 16 areas, so a mask with all low 16 bits set equals AllAreas and shares
  // filter 0.
  if (areaMask == NavMesh::AllAreas || (areaMask & 0xffff) == 0xffff) return 0;
  for (size_t i = 0; i < filterMasks_.size(); ++i)
    if (filterMasks_[i] == areaMask) return static_cast<int>(i);
  if (static_cast<int>(filterMasks_.size()) >= kMaxFilters) {
    if (!warnedFilters_) Log::Warning("[NavMesh] More than 16 different agent area masks: the rest walk every area");
    warnedFilters_ = true;
    return 0;
  }
  // Index 0 has to belong to AllAreas before any other mask is stored; the first other mask then
  // gets index 1.
  if (filterMasks_.empty()) filterMasks_.push_back(NavMesh::AllAreas);
  filterMasks_.push_back(areaMask);
  if (crowd_)
    crowd_->getEditableFilter(static_cast<int>(filterMasks_.size() - 1))->setIncludeFlags(IncludeFlags(areaMask));
  return static_cast<int>(filterMasks_.size() - 1);
}

// Updates the crowd only when one of the five compared fields changed. `force` is for what they do
// not cover: a fresh slot or a change of finalApproach_. A NaN field never equals itself, so it is
// pushed again at each step, with Sane() replacing it.
void NavMeshCrowd::PushParams(NavMeshAgent& a, bool force) {
  const float now[5] = {a.speed, a.acceleration, a.radius, a.height, static_cast<float>(a.areaMask)};
  if (!force && std::equal(std::begin(now), std::end(now), std::begin(a.pushed_))) return;
  std::copy(std::begin(now), std::end(now), std::begin(a.pushed_));
  if (a.crowdIndex_ < 0) return;
  dtCrowdAgentParams p{};
  p.radius = Sane(a.radius, 0.5f, 0.05f, kCrowdMaxRadius);
  p.height = Sane(a.height, 2.0f, 0.1f, 100.0f);
  p.maxAcceleration = Sane(a.acceleration, 8.0f, 0.0f, 1e4f);
  p.maxSpeed = Sane(a.speed, 3.5f, 0.0f, 1e4f);
  // A radius of 0.5 looks 6 m around for neighbours and optimises the path up to 15 m ahead.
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

// Gives the agent a slot at the mesh point nearest to `at` and snaps its transform there. Any old
// slot is released first, so an agent holds one at most. It leaves wantsPath_ and hasPath_ alone;
// the callers decide whether a route goes on.
bool NavMeshCrowd::Place(NavMeshAgent& a, const Vector3& at) {
  Unplace(a);
  // Recorded before anything can fail, so Step() does not repeat a failed search until the agent
  // moves.
  a.tried_ = true;
  a.lastPosition_ = at;
  if (!crowd_) {
    a.ReportProblem(NoMeshText());
    return false;
  }
  dtPolyRef ref = 0;
  Vector3 p;
  if (!query_.Nearest(at, kPlaceExtents, a.areaMask, &ref, &p)) {
    a.ReportProblem("it is not on the navigation mesh (nothing walkable within 2 m of " + Format(at) + ")");
    return false;
  }
  // Provisional values; the agent's own go in through PushParams() once the slot index is known.
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2.0f;
  int idx = crowd_->addAgent(V(p), &params);
  // A full crowd returns a negative index. Grow() replaces crowd_, so the retry goes to the new
  // crowd.
  if (idx < 0 && Grow()) idx = crowd_->addAgent(V(p), &params);
  if (idx < 0) {
    a.ReportProblem("the crowd is full (" + std::to_string(maxAgents) + " agents)");
    return false;
  }
  a.crowdIndex_ = idx;
  PushParams(a, true);
  a.problem_.clear();
  a.velocity_ = Vector3(0.0f);
  a.transform()->SetPosition(p);
  // Read back from the transform rather than copied from p, since Step() compares against what the
  // transform reports.
  a.lastPosition_ = a.transform()->Position();
  return true;
}

void NavMeshCrowd::Unplace(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
  a.following_ = false;
  a.velocity_ = Vector3(0.0f);
}

// Needs an agent with a slot. Clearing wantsPath_ first means a failed request is not repeated at
// each step.
bool NavMeshCrowd::RequestTarget(NavMeshAgent& a) {
  a.wantsPath_ = false;
  dtPolyRef ref = 0;
  Vector3 p;
  bool found = false;
  for (float reach : kDestinationReach) {
    // Stops at the first reach that finds something: a target 5 m beside the mesh is missed at 2
    // and found at 8. The vertical reach does not drop below the one used for placing.
    const float ext[3] = {reach, std::max(reach, kPlaceExtents[1]), reach};
    if ((found = query_.Nearest(a.destination_, ext, a.areaMask, &ref, &p))) break;
  }
  if (!found) {
    a.hasPath_ = a.pathPending_ = a.following_ = false;
    a.ReportProblem("nothing walkable lies near its destination " + Format(a.destination_));
    return false;
  }
  a.target_ = p;
  a.hasPath_ = true;
  a.problem_.clear();
  // The last stretch of an earlier route switched avoidance off; a new route needs it back.
  if (a.finalApproach_) {
    a.finalApproach_ = false;
    PushParams(a, true);
  }
  // A straight-line estimate until ReadBack() can measure the path itself.
  a.remaining_ = math::Distance(a.lastPosition_, p);
  // A stopped agent keeps its path without walking it; SetStopped() requests it on resuming.
  if (a.stopped_) {
    a.pathPending_ = false;
    return true;
  }
  a.following_ = crowd_->requestMoveTarget(a.crowdIndex_, ref, V(p));
  a.pathPending_ = a.following_;
  return a.following_;
}

// Works from a.destination_, which has to be set beforehand. With a build due, true only means the
// request is queued; a later failure shows up in problem().
bool NavMeshCrowd::SetDestination(NavMeshAgent& a, bool meshDue) {
  a.wantsPath_ = true;
  a.pathPending_ = true;
  if (!a.IsActiveAndEnabled()) {
    a.wantsPath_ = a.pathPending_ = false;
    a.ReportProblem("it is not active and enabled");
    return false;
  }
  if (meshDue) return true;  // asked for once the mesh is built, at the next step
  // If placing fails, wantsPath_ stays set, so the agent sets off once a later step manages to
  // place it.
  if (a.crowdIndex_ < 0 && !Place(a, a.transform()->Position())) {
    a.pathPending_ = false;
    return false;
  }
  return RequestTarget(a);
}

// The transform moves before placing, so the object ends up at `position` even when no mesh is
// near and the result is false.
bool NavMeshCrowd::Warp(NavMeshAgent& a, const Vector3& position) {
  a.hasPath_ = a.wantsPath_ = a.pathPending_ = false;
  a.remaining_ = 0;
  a.transform()->SetPosition(position);
  return Place(a, position);
}

void NavMeshCrowd::ResetPath(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0 && crowd_) crowd_->resetMoveTarget(a.crowdIndex_);
  a.hasPath_ = a.wantsPath_ = a.pathPending_ = a.following_ = false;
  a.remaining_ = 0;
}

// Applies a.stopped_, which the caller has already changed. Without a slot nothing happens here;
// the flag takes effect in RequestTarget().
void NavMeshCrowd::SetStopped(NavMeshAgent& a, bool meshDirty) {
  if (a.crowdIndex_ < 0 || !crowd_) return;
  if (a.stopped_) {
    const float zero[3] = {0, 0, 0};
    // A velocity request replaces the move target, which is why resuming has to ask for the path
    // again. Zeroing the three velocities stops the agent at once instead of letting it brake.
    crowd_->requestMoveVelocity(a.crowdIndex_, zero);
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    std::fill(std::begin(ag->vel), std::end(ag->vel), 0.0f);
    std::fill(std::begin(ag->nvel), std::end(ag->nvel), 0.0f);
    std::fill(std::begin(ag->dvel), std::end(ag->dvel), 0.0f);
    a.velocity_ = Vector3(0.0f);
    a.following_ = false;
  } else if (a.hasPath_) {
    a.wantsPath_ = true;
    // With a build due, wantsPath_ is left for the next step.
    if (!meshDirty) RequestTarget(a);
  }
}

void NavMeshCrowd::ReadBack(NavMeshAgent& a, float dt) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
  if (!ag || !ag->active) return;
  Transform& t = *a.transform();
  t.SetPosition(ToVec(ag->npos));
  a.lastPosition_ = t.Position();
  a.velocity_ = ToVec(ag->vel);

  const Vector3 flat(a.velocity_.x, 0, a.velocity_.z);
  // The limit is a squared speed, so below 0.01 m/s the agent keeps its heading, and normalize()
  // is spared a zero vector. At 120 degrees/s and a dt of 0.02 it turns by at most 2.4 degrees.
  if (glm::dot(flat, flat) > 1e-4f && a.angularSpeed > 0 && dt > 0) {
    const Quaternion want = math::LookRotation(glm::normalize(flat));
    t.SetRotation(math::RotateTowards(t.Rotation(), want, a.angularSpeed * dt));
  }

  if (!a.following_) return;
  a.pathPending_ = Pending(ag->targetState);
  if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    // wantsPath_ is already false, so the failed destination is not tried again by itself.
    a.following_ = a.hasPath_ = false;
    a.ReportProblem("no path leads to its destination " + Format(a.destination_));
    return;
  }
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || a.pathPending_) return;
  // What is left: along the corners the crowd sees, then straight to the end of the corridor.
  float left = 0;
  Vector3 prev = ToVec(ag->npos);
  bool reachedEnd = false;
  // The crowd keeps only the next few corners. With corners 3 m and a further 4 m ahead and the
  // end 5 m beyond them, `left` is 12; on a winding path the straight last part makes it too
  // short.
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vector3 c = ToVec(&ag->cornerVerts[i * 3]);
    left += math::Distance(prev, c);
    prev = c;
    reachedEnd = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
  }
  if (!reachedEnd) left += math::Distance(prev, ToVec(ag->corridor.getTarget()));
  a.remaining_ = left;
  // With a stoppingDistance of 0 and a radius of 0.5 the final approach begins 1 m from the end.
  // Settings are pushed only when this changes.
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
    // hasPath_ and remaining_ keep their values after arrival; later calls return before measuring
    // again.
    a.following_ = false;
  }
}

void NavMeshCrowd::Step(float dt) {
  size_t inCrowd = 0;
  for (NavMeshAgent* a : agents_) {
    if (!crowd_) {
      if (a->wantsPath_)
        a->ReportProblem(NoMeshText());
      continue;
    }
    const Vector3 here = a->transform()->Position();
    if (a->crowdIndex_ >= 0) {
      // Moved by someone else (spawned from a pool, teleported): follow the transform.
      if (math::SqrMagnitude(here - a->lastPosition_) > 1e-6f) {
        // Read before Place(), which clears following_. The squared limit corresponds to a move of
        // 1 mm.
        const bool resume = a->following_ || a->wantsPath_;
        Place(*a, here);
        // A route is given up if the agent was moved to where there is no mesh.
        a->wantsPath_ = resume && a->crowdIndex_ >= 0;
      }
    } else if (!a->tried_ || math::SqrMagnitude(here - a->lastPosition_) > 1e-6f) {
      Place(*a, here);  // retried only when it moved, so a lost agent does not search every frame
    }
    if (a->crowdIndex_ < 0) {
      if (a->wantsPath_ && a->problem_.empty()) a->ReportProblem("it is not on the navigation mesh");
      continue;
    }
    // Comes before the request so that the path is searched with the current area filter.
    PushParams(*a, false);
    if (a->wantsPath_) RequestTarget(*a);
    ++inCrowd;
  }
  // An empty crowd has nothing to step (its update walks every slot of its capacity all the same).
  if (!crowd_ || dt <= 0 || inCrowd == 0) return;
  // One update moves all agents together, so requests and settings have to be in before it and
  // results are read only after it.
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0) ReadBack(*a, dt);
}

}  // namespace engine
