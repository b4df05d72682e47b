#pragma once
// Workers on a miniature shore: land (z < 10) and sea (z > 10) both walkable and both seen by the
// surface probes, a dive point at the water's edge, a rest point inland, the game's tanks (from
// the tank fixture) on the land and sea pools whose creatures the tests place by hand.
#include <string>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/bots/WorkerBotR.h"
#include "game/bots/WorkerManagerR.h"
#include "game/bots/WorkerStates.h"
#include "game/profile/DataManagerR.h"
#include "game/sealife/FishManagerR.h"
#include "game/sealife/FishPoolR.h"
#include "tests/game/bots/BotTestScene.h"
#include "tests/game/facilities/TankFixture.h"

namespace workertest {

using engine::Vector3;

class WorkerFixture : public TankFixture {
 protected:
  static inline const Vector3 kRest{-4, 0, 0};
  static inline const Vector3 kDive{0, 0, 8};
  static constexpr float kGroundTop = 0, kSeaTop = -0.1f;

  WorkerFixture() {
    botstest::AddSource(world, {0, -0.5f, -5}, {40, 1, 30});
    botstest::AddSource(world, {0, kSeaTop - 0.5f, 25}, {40, 1, 30}, engine::NavArea::Sea);
    Solid("Land", {0, -0.5f, -5}, {40, 1, 30}, 13);
    Solid("Sea", {0, kSeaTop - 0.05f, 25}, {40, 0.1f, 30}, 11);
    blue = Kind("blue_tang");
    manager = world.CreateGameObject("Workers")->AddComponent<WorkerManagerR>();
    manager->divePoint = Point("Dive Point", kDive);
    rest = Point("Rest Point", kRest, engine::math::Euler(0, 90, 0));
  }

  engine::Transform* Point(const std::string& name, Vector3 at, engine::Quaternion rotation = engine::Quaternion(1, 0, 0, 0)) {
    engine::GameObject* g = world.CreateGameObject(name);
    g->transform()->SetPositionAndRotation(at, rotation);
    return g->transform();
  }
  void Solid(const std::string& name, Vector3 at, Vector3 size, int layer) {
    engine::GameObject* g = world.CreateGameObject(name);
    g->SetLayer(layer);
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->size = size;
  }

  // A tank of `kind` at `at` on the land; awake after Build().
  FishTankR* TankAt(const std::string& id, Vector3 at, MarinerDataR* kind = nullptr, bool unlocked = true) {
    FishTankR* t = Tank(id, unlocked, true, kind);
    t->transform()->SetPosition(at);
    return t;
  }
  // A sea pool of `kind` round `at` that spawns nothing by itself.
  FishManagerR* SeaPool(MarinerDataR* kind, Vector3 at) {
    world.BeginConstruction();
    engine::GameObject* g = world.CreateGameObject(kind->ID + " Pool");
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->size = {16, 0.4f, 8};
    engine::GameObject* s = world.CreateGameObject("Surface", g->transform());
    s->transform()->SetPosition({at.x, kSeaTop, at.z});
    g->AddComponent<FishPoolR>()->surface = s->transform();
    auto* m = g->AddComponent<FishManagerR>();
    m->fishData = RefTo(kind);
    m->quantitiesByLevel = {0};
    world.EndConstruction();
    return m;
  }
  // A free creature of the pool's kind at `at`.
  FishR* FishAt(FishManagerR* pool, Vector3 at) {
    FishR* f = map->SpawnFish(pool->MarinerData(), at);
    pool->PushFish(f);
    return f;
  }

  // A worker at the rest point; locked unless `unlocked`. Made after Build(), so it wakes at once.
  WorkerBotR* Worker(bool unlocked, std::vector<FishTankR*> tanks, std::vector<FishManagerR*> pools = {}) {
    engine::GameObject* g = world.CreateGameObject("Worker");
    g->SetActive(false);
    g->transform()->SetPosition(kRest);
    g->AddComponent<DataIdentifierR>()->UniqueID = "worker";
    auto* agent = g->AddComponent<engine::NavMeshAgent>();
    agent->speed = 6;
    agent->acceleration = 60;
    agent->angularSpeed = 720;
    g->AddComponent<BotMoverR>()->targetSpeed = 6;
    g->AddComponent<engine::CharacterBody>()->center = {0, 0.9f, 0};
    g->AddComponent<CharacterJumperR>()->gravityScale = 30;
    engine::GameObject* probe = world.CreateGameObject("Probe", g->transform());
    probe->transform()->SetLocalPosition({0, 0.3f, 0});
    g->AddComponent<EnvirontmentCheckerR>()->raycastPoint = probe->transform();
    g->AddComponent<LockedFeatureR>()->defaultUnlocked = unlocked;
    engine::GameObject* model = world.CreateGameObject("Model", g->transform());
    model->AddComponent<FishermanAnimatorR>();
    world.CreateGameObject("Bag", model->transform())->AddComponent<FishBagR>();
    world.CreateGameObject("Swim Set", model->transform())->AddComponent<SwimSetR>();
    WorkerBotR* w = g->AddComponent<WorkerBotR>();
    w->Caller.SetTime(0.2f, 0.2f);
    w->groundMoveSpeed = 6;
    w->waterMoveSpeed = 5;
    w->Manager = manager;
    w->RestPoint = rest;
    w->CatchFishRange = 2;
    for (FishTankR* t : tanks) w->WorkingTanks.emplace_back(t);
    for (FishManagerR* p : pools) w->WorkingFishPools.emplace_back(p);
    g->SetActive(true);
    return w;
  }

  template <class S>
  static S* State(WorkerBotR* w) {
    return dynamic_cast<S*>(w->StateMachine()->CurrentState());
  }
  static float Flat(WorkerBotR* w, Vector3 at) { return botstest::Flat(w->transform()->Position(), at); }

  WorkerManagerR* manager = nullptr;
  engine::Transform* rest = nullptr;
  MarinerDataR* blue = nullptr;
};

}  // namespace workertest
