/*
 * Gives a test its own world, whose time moves on when the test calls Frames or Seconds, so
 * results don't depend on the wall clock. The constructor makes that world current and sets up its
 * services before a helper can place an object in it.
 */
#pragma once
// A headless map in miniature: physics, tweens, memory preferences, input, and helpers to place
// a player and volumes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/Constants.h"
#include "game/player/PlayerR.h"

class PlayerFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  PlayerFixture() {
    world.MakeCurrent();
    engine::PhysicsWorld::Of(world);
    engine::TweenSystem::Of(world);
    world.Emplace<engine::PrefsStore>();  // memory only
    engine::Input::Of(world);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Adding a half rounds to the nearest frame, so a quotient that comes out as 29.9999 still gives
  // 30 frames.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  // A tagged player with a body, at `at`.
  PlayerR* MakePlayer(engine::Vector3 at = {0, 0, 0}) {
    engine::GameObject* g = world.CreateGameObject("Player");
    g->SetTag(TagNamesR::PLAYER);
    g->transform()->SetPosition(at);
    g->AddComponent<engine::CharacterBody>();
    return g->AddComponent<PlayerR>();
  }

  // `at` is the centre and `size` the full edge lengths: x = 2 with a width of 6 spans -1 to 5.
  engine::GameObject* MakeBox(const char* name, engine::Vector3 at, engine::Vector3 size, bool trigger, int layer = 0) {
    engine::GameObject* g = world.CreateGameObject(name);
    g->SetLayer(layer);
    g->transform()->SetPosition(at);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return g;
  }

  engine::World world;
};
