// Navigation costs on a map-sized mesh: building it, path queries, a crowd step, carving.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

using namespace engine;

namespace {

void AddSource(World& w, Vector3 position, Vector3 size, NavArea area) {
  GameObject* g = w.CreateGameObject("Source");
  g->transform()->SetPosition(position);
  auto* s = g->AddComponent<NavMeshSource>();
  s->size = size;
  s->area = area;
}

// A square map `size` metres wide: land with a strip of sea, a grid of tank holes (one every
// 12 m) and a door obstacle by every fourth one.
std::vector<NavMeshObstacle*> MakeMap(World& w, float size) {
  AddSource(w, {0, -0.5f, -size * 0.125f}, {size, 1, size * 0.75f}, NavArea::Land);
  AddSource(w, {0, -0.5f, size * 0.375f}, {size, 1, size * 0.25f}, NavArea::Sea);
  std::vector<NavMeshObstacle*> doors;
  int n = 0;
  for (float x = -size / 2 + 8; x < size / 2 - 4; x += 12)
    for (float z = -size / 2 + 8; z < size * 0.25f - 4; z += 12, ++n) {
      AddSource(w, {x, 1, z}, {4, 2, 4}, NavArea::NotWalkable);
      if (n % 4) continue;
      GameObject* g = w.CreateGameObject("Door");
      g->transform()->SetPosition({x + 4, 1, z});
      auto* o = g->AddComponent<NavMeshObstacle>();
      o->size = {1, 2, 3};
      doors.push_back(o);
    }
  return doors;
}

Vector3 RandomPoint(World& w, float size) {
  return {w.random.Range(-size / 2, size / 2), 0, w.random.Range(-size / 2, size / 2)};
}

void BM_BuildMapMesh(benchmark::State& state) {
  const float size = static_cast<float>(state.range(0));
  LogCapture quiet;
  World w;
  MakeMap(w, size);
  NavMeshSurface& surface = NavMeshSurface::Of(w);
  for (auto _ : state) {
    surface.settings.agentMaxClimb = surface.settings.agentMaxClimb == 0.4f ? 0.41f : 0.4f;  // defeats the cache
    benchmark::DoNotOptimize(surface.Build());
  }
  state.counters["polygons"] = surface.PolygonCount();
}
BENCHMARK(BM_BuildMapMesh)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);

// 1,000 path queries between random points of the map.
void BM_ThousandPaths(benchmark::State& state) {
  const float size = static_cast<float>(state.range(0));
  LogCapture quiet;
  World w;
  MakeMap(w, size);
  std::vector<std::pair<Vector3, Vector3>> pairs;
  for (int i = 0; i < 1000; ++i) pairs.emplace_back(RandomPoint(w, size), RandomPoint(w, size));
  NavMeshPath path;
  NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, &path);  // builds the mesh
  size_t corners = 0;
  for (auto _ : state) {
    for (auto& [a, b] : pairs) {
      NavMesh::CalculatePath(a, b, NavMesh::AllAreas, &path);
      corners += path.corners.size();
    }
  }
  benchmark::DoNotOptimize(corners);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandPaths)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);

// One frame's crowd step with N agents walking between random points of a 120 m map.
void BM_CrowdStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr float kSize = 120;
  LogCapture quiet;
  World w;
  MakeMap(w, kSize);
  NavMeshSurface& surface = NavMeshSurface::Of(w);
  surface.Build();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < n; ++i) {
    GameObject* g = w.CreateGameObject("Bot");
    NavMeshHit hit;
    NavMesh::SamplePosition(RandomPoint(w, kSize), &hit, 20, NavMesh::AllAreas);
    g->transform()->SetPosition(hit.position);
    agents.push_back(g->AddComponent<NavMeshAgent>());
    agents.back()->SetDestination(RandomPoint(w, kSize));
  }
  for (int i = 0; i < 120; ++i) surface.Step(1.0f / 60.0f);  // paths planned, everyone walking
  for (auto _ : state) {
    surface.Step(1.0f / 60.0f);
    for (NavMeshAgent* a : agents)
      if (!a->pathPending() && a->velocity() == Vector3(0.0f)) a->SetDestination(RandomPoint(w, kSize));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CrowdStep)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// A door opening and closing: two carves with their tile rebuilds.
void BM_ToggleObstacle(benchmark::State& state) {
  LogCapture quiet;
  World w;
  std::vector<NavMeshObstacle*> doors = MakeMap(w, 120);
  NavMeshSurface& surface = NavMeshSurface::Of(w);
  surface.Build();
  for (auto _ : state) {
    doors[0]->SetEnabled(false);
    surface.Step(0);
    doors[0]->SetEnabled(true);
    surface.Step(0);
  }
}
BENCHMARK(BM_ToggleObstacle)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
