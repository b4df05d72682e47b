/*
 * Builds a fresh world for each test, with one creature kind and the templates for it, and lets
 * the test move time by hand. The constructor makes the world current, adds the services, then
 * fills the kind and the movement settings before it builds the templates. A test then makes a
 * pool and puts creatures in it, or makes a pool with a manager, and steps frames to see what
 * happens. MakeFish and MakeManager share the same kind and creature template, so a test that
 * needs different settings changes those before calling them.
 */
#pragma once
// A headless sea in miniature: physics, tweens, routines, memory preferences, an object pool, one
// creature kind with its model and movement settings, and helpers to make pools and creatures.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/animation/TransformerR.h"
#include "foundation/common/PoolObjects.h"
#include "game/player/FisherManR.h"
#include "game/player/ObjectTrigger.h"
#include "game/profile/DataManagerR.h"
#include "game/sealife/FishManagerR.h"
#include "game/sealife/FishPoolR.h"
#include "game/sealife/FishR.h"

class SeaLifeFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  // The centre is an offset from the pool's own position, not a place in the world.
  struct Box {
    engine::Vector3 center;
    engine::Vector3 size;
  };

  SeaLifeFixture() {
    world.MakeCurrent();
    engine::PhysicsWorld::Of(world);
    engine::TweenSystem::Of(world);
    world.Emplace<engine::PrefsStore>();  // memory only
    world.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();

    kind = std::make_shared<MarinerDataR>();
    kind->ID = "clownfish";
    kind->CatchTime = 2;
    config = std::make_shared<FishMoverConfigsR>();
    config->FreeMoveConfig = {0.5f, 1.0f, 0.8f, 3.0f};
    config->LimitMoveConfig = {0.2f, 0.5f, 0.3f, 2.0f};
    config->EscapeMovePercent = 0.65f;
    config->EscapeRotationSpeed = 4;
    config->JumpDistance = 4;
    config->SlideTime = 1;
    // Comes last because the model template takes a reference to `config`.
    MakeTemplates();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Rounds to the nearest whole frame: 0.5 s gives 30 frames, 0.01 s gives 1 and 0.005 s gives
  // none.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  // The model (a body child the surface test reads) and the creature: mover, motion helper, own
  // collider, a visual root holding the model, and a player trigger.
  void MakeTemplates() {
    engine::GameObject* m = world.CreateGameObject("FishModel", world.TemplateRoot());
    model = m->AddComponent<FishModelR>();
    model->moveConfig = engine::AssetRef<FishMoverConfigsR>(config);
    engine::GameObject* body = world.CreateGameObject("Body", m->transform());
    body->AddComponent<engine::MeshRenderer>();
    auto* anim = m->AddComponent<FishAnimationControllerR>();
    anim->jumpBody = body->transform();

    engine::GameObject* f = world.CreateGameObject("Fish", world.TemplateRoot());
    fishTemplate = f;
    auto* fish = f->AddComponent<FishR>();
    f->AddComponent<FishMoverR>();
    auto* motion = f->AddComponent<KeloExtension::Animation::TransformerR>();
    f->AddComponent<engine::SphereCollider>()->isTrigger = true;
    engine::GameObject* mainRoot = world.CreateGameObject("Main", f->transform());
    engine::GameObject* trigger = world.CreateGameObject("PlayerTrigger", f->transform());
    trigger->AddComponent<engine::SphereCollider>()->isTrigger = true;
    trigger->AddComponent<ObjectTrigger>();
    // One transform serves as the motion helper's graphic, the creature's main part and the parent
    // for its model.
    motion->graphic = mainRoot->transform();
    fish->main = mainRoot->transform();
    fish->modelParent = mainRoot->transform();
    fish->defaultModel = model;
  }

  FishPoolR* MakePool(engine::Vector3 at, std::vector<Box> boxes, float surfaceY = 0) {
    engine::GameObject* g = world.CreateGameObject("Sea Pool");
    g->transform()->SetPosition(at);
    for (const Box& b : boxes) {
      auto* c = g->AddComponent<engine::BoxCollider>();
      c->center = b.center;
      c->size = b.size;
    }
    engine::GameObject* s = world.CreateGameObject("Surface", g->transform());
    // Set as a world position after parenting, so `surfaceY` is an absolute height that does not
    // depend on `at.y`.
    s->transform()->SetPosition({at.x, surfaceY, at.z});
    auto* pool = g->AddComponent<FishPoolR>();
    pool->surface = s->transform();
    return pool;
  }

  // A creature of `kind` at `at`, put into `pool` and switched on.
  FishR* MakeFish(FishPoolR* pool, engine::Vector3 at, bool free = true) {
    FishR* fish = FishR::Spawn(fishTemplate, nullptr, kind.get(), at);
    // The pool is given first, so the creature already belongs to it when it becomes active.
    fish->SetPool(pool, free);
    fish->Active(true);
    return fish;
  }

  engine::GameObject* MakeFisherman(engine::Vector3 at) {
    engine::GameObject* g = world.CreateGameObject("Fisherman");
    g->transform()->SetPosition(at);
    g->AddComponent<FisherManR>();
    return g;
  }

  // A sea pool with its manager, which wakes with its fields set (set the level first).
  FishManagerR* MakeManager(engine::Vector3 at, std::vector<Box> boxes, int activeLevel, std::vector<int> quotas) {
    // Holds back the waking of the components until EndConstruction. Otherwise the manager would
    // wake before its level, quotas, kind and template are set.
    world.BeginConstruction();
    FishPoolR* pool = MakePool(at, std::move(boxes), -0.45f);
    auto* m = pool->gameObject()->AddComponent<FishManagerR>();
    m->activeLevel = activeLevel;
    m->quantitiesByLevel = std::move(quotas);
    m->fishData = engine::AssetRef<MarinerDataR>(kind);
    m->fishTemplate = fishTemplate;
    world.EndConstruction();
    return m;
  }

  // Declared first, so it is destroyed last, after the fixture has let go of `kind` and `config`.
  engine::World world;
  std::shared_ptr<MarinerDataR> kind;
  std::shared_ptr<FishMoverConfigsR> config;
  FishModelR* model = nullptr;
  engine::GameObject* fishTemplate = nullptr;
};
