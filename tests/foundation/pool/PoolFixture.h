#pragma once
// A world with the scene's pool, templates kept under the template root, and a fixed 1/60 step.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/common/PoolObjects.h"
#include "foundation/common/RecylableObject.h"

namespace pooltest {

using namespace engine;
using KeloExtension::PoolObjects;
using KeloExtension::RecylableObject;

constexpr float kStep = 1.0f / 60.0f;

// A pooled item that counts its spawns and notes the game time of each recycle.
class PoolTestCoin : public RecylableObject {
 public:
  int spawns = 0;
  std::vector<float> recycledAt;

  void OnSpawn() override {
    ++spawns;
    RecylableObject::OnSpawn();
  }
  void Recyle() override {
    recycledAt.push_back(world().time.time);
    RecylableObject::Recyle();
  }
};

class PoolFixture : public ::testing::Test {
 public:
  World world{5};
  PoolObjects* pool = nullptr;

  PoolFixture() { pool = world.CreateGameObject("Pool")->AddComponent<PoolObjects>(); }

  template <class T = PoolTestCoin>
  T* MakeTemplate(const char* name, const Vector3& at = Vector3(0.0f)) {
    GameObject* g = world.CreateGameObject(name, world.TemplateRoot());
    g->transform()->SetLocalPosition(at);
    return g->AddComponent<T>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kStep);
  }
};

inline bool Spawned(const RecylableObject* o) { return o->gameObject()->ActiveInHierarchy() && !o->IsInPool(); }
inline bool Parked(const RecylableObject* o) { return !o->gameObject()->ActiveSelf() && o->IsInPool(); }

}  // namespace pooltest
