#pragma once
// A headless map in miniature for the facilities: memory preferences, routines, tweens, physics,
// input, the object pool, and helpers that make identified features.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/common/PoolObjects.h"
#include "engine/physics/CharacterBody.h"
#include "game/flow/Constants.h"
#include "game/flow/DataIdentifierR.h"
#include "game/player/PlayerMoverR.h"
#include "game/player/PlayerR.h"
#include "game/profile/MarinerDataR.h"
#include "game/profile/SaveStoreExtension.h"

class FacilityFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  FacilityFixture() {
    world.MakeCurrent();
    prefs = &world.Emplace<engine::PrefsStore>();  // memory only
    engine::RoutineSystem::Of(world);
    engine::TweenSystem::Of(world);
    engine::PhysicsWorld::Of(world);
    engine::Input::Of(world);
    world.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Frames until `done` holds, at most `seconds` of game time; whether it came to hold.
  template <class F>
  bool RunUntil(F done, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      world.Frame(kFrame);
    }
    return done();
  }

  // An object named and identified "<id>" with a T on it. Objects made before Build() wake up
  // together there, after their fields are filled, as a loader does.
  template <class T>
  T* Make(const std::string& id, engine::Transform* parent = nullptr) {
    if (!pending_) world.BeginConstruction();
    engine::GameObject* g = world.CreateGameObject(id, parent);
    g->AddComponent<DataIdentifierR>()->UniqueID = id;
    T* t = g->template AddComponent<T>();
    pending_ = true;
    return t;
  }
  engine::GameObject* Child(const std::string& name, engine::Transform* parent) {
    if (!pending_) world.BeginConstruction();
    pending_ = true;
    return world.CreateGameObject(name, parent);
  }
  // A tagged player with its body and mover, at `at`.
  PlayerR* MakePlayer(engine::Vector3 at = {0, 0, 0}) {
    engine::GameObject* g = world.CreateGameObject("Player");
    g->SetTag(TagNamesR::PLAYER);
    g->transform()->SetPosition(at);
    g->AddComponent<engine::CharacterBody>();
    g->AddComponent<PlayerMoverR>();
    return g->AddComponent<PlayerR>();
  }
  // A creature kind of the catalog's shape, owned by the fixture.
  MarinerDataR* Kind(const std::string& id) {
    auto kind = std::make_shared<MarinerDataR>();
    kind->ID = id;
    kind->Name = id;
    kinds_.push_back(kind);
    return kind.get();
  }
  static engine::AssetRef<MarinerDataR> RefTo(MarinerDataR* kind) { return engine::AssetRef<MarinerDataR>(SharedRecord(kind)); }

  // Ends the construction batch begun by Make.
  void Build() {
    if (!pending_) return;
    pending_ = false;
    world.EndConstruction();
  }

  engine::World world;
  engine::PrefsStore* prefs = nullptr;

 private:
  bool pending_ = false;
  std::vector<std::shared_ptr<MarinerDataR>> kinds_;
};
