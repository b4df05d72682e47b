/*
 * Gives each test a fresh world with physics, filled by helpers and advanced by whole fixed steps.
 * Box and Ball go through Make, which sets place and layer before the collider is added; size or
 * radius and the trigger flag follow on the collider itself. Tests then query the physics directly
 * or run Step and read what it reported.
 */
#pragma once
// A world with physics and a few helpers to place volumes, for the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

// Compares the length of the difference, so the tolerance bounds the whole offset and not each
// axis.
inline ::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float tolerance) {
  if (glm::length(got - want) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
                                       << want.y << ", " << want.z << ")";
}

class PhysicsScene : public ::testing::Test {
 public:  // case tables build their scenes through these
  World world;
  // Has to stay below world: members are initialised in declaration order, and this reference is
  // obtained from the world.
  PhysicsWorld& physics = PhysicsWorld::Of(world);

  GameObject* Make(const std::string& name, const Vector3& at, int layer = 0, Transform* parent = nullptr) {
    GameObject* g = world.CreateGameObject(name, parent);
    g->transform()->SetPosition(at);
    g->SetLayer(layer);
    return g;
  }
  BoxCollider* Box(const std::string& name, const Vector3& at, const Vector3& size, int layer = 0, bool trigger = false) {
    auto* c = Make(name, at, layer)->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  SphereCollider* Ball(const std::string& name, const Vector3& at, float radius, int layer = 0, bool trigger = false) {
    auto* c = Make(name, at, layer)->AddComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  // One frame holding exactly one fixed step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(world.time.fixedDeltaTime);
  }
};

}  // namespace engine::test
