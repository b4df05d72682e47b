/*
 * Builds a world that tests drive frame by frame, with no window and no saved files. The
 * constructor sets up the services first and then an inactive-scene template of one creature,
 * which MakeSpawner hands to each spawner it creates. Tests then advance time with Frames or
 * Seconds and read the outcome through Lying. All spawners share the one `kind`, so a change to it
 * reaches every creature spawned from the template.
 */
#pragma once
// A headless sea floor in miniature: memory preferences, an object pool, one collectible kind, a
// static creature template (progress point and player trigger on children) and spawners over a
// row of spots.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/common/PoolObjects.h"
#include "game/facilities/ProgressPointR.h"
#include "game/player/ObjectTrigger.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/MarinerDataR.h"
#include "game/seafloor/StaticMarinerContainerR.h"
#include "game/seafloor/StaticMarinerR.h"
#include "game/seafloor/StaticMarinerSpawnerR.h"

class SeaFloorFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  SeaFloorFixture() {
    world.MakeCurrent();
    engine::PhysicsWorld::Of(world);
    engine::TweenSystem::Of(world);
    world.Emplace<engine::PrefsStore>();  // memory only
    engine::Input::Of(world);
    world.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
    kind = std::make_shared<MarinerDataR>();
    kind->ID = "starfish";
    // Components are added and wired inside this bracket, so that their fields are set by the time
    // EndConstruction runs.
    world.BeginConstruction();
    engine::GameObject* t = world.CreateGameObject("Starfish", world.TemplateRoot());
    creatureTemplate = t->AddComponent<StaticMarinerR>();
    creatureTemplate->data = engine::AssetRef<MarinerDataR>(kind);
    engine::GameObject* point = world.CreateGameObject("Point", t->transform());
    point->AddComponent<engine::BoxCollider>()->isTrigger = true;
    creatureTemplate->progressPoint = point->AddComponent<ProgressPointR>();
    engine::GameObject* trigger = world.CreateGameObject("Trigger", t->transform());
    trigger->AddComponent<engine::SphereCollider>()->isTrigger = true;
    trigger->AddComponent<ObjectTrigger>();
    world.EndConstruction();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Rounds to the nearest frame: 0.3 s is 18 frames, and plain truncation could lose one when the
  // division lands just below a whole number.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  // A spawner over `spots` spots a metre apart, spawning every `interval` seconds.
  StaticMarinerSpawnerR* MakeSpawner(int spots, std::vector<int> quotas, float interval = 1) {
    world.BeginConstruction();
    engine::GameObject* g = world.CreateGameObject("Spawner");
    auto* s = g->AddComponent<StaticMarinerSpawnerR>();
    s->quantitiesByLevel = std::move(quotas);
    s->mariner = creatureTemplate;
    // Equal bounds leave nothing random in the delay, so tests can count spawns by time.
    s->delayCaller.timeDelayMin = s->delayCaller.timeDelayMax = interval;
    for (int i = 0; i < spots; ++i) {
      engine::GameObject* c = world.CreateGameObject("Spot", g->transform());
      // Spot 0 lies straight ahead of the origin and each further one is farther from it.
      c->transform()->SetPosition({static_cast<float>(i), -2, 30});
      s->containers.emplace_back(c->AddComponent<StaticMarinerContainerR>());
    }
    world.EndConstruction();
    return s;
  }

  // Lists the creatures in spot order, skipping empty spots. It is a snapshot: collecting one does
  // not change a list already taken.
  std::vector<StaticMarinerR*> Lying(const StaticMarinerSpawnerR& s) const {
    std::vector<StaticMarinerR*> out;
    for (const auto& c : s.containers)
      if (c && c->HasMariner()) out.push_back(c->Mariner());
    return out;
  }

  // Declared first and so destroyed last, after the other members and those of derived fixtures.
  engine::World world;
  std::shared_ptr<MarinerDataR> kind;
  StaticMarinerR* creatureTemplate = nullptr;
};
