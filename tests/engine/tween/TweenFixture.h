#pragma once
// A world stepped in exact frames, and a journal that tween callbacks write into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/ExpectNear.h"

namespace tweentest {

using namespace engine;
using Lines = std::vector<std::string>;

constexpr float kFrame = 0.125f;  // exact in binary, so that loop ends land on frames

class TweenFixture : public ::testing::Test {
 public:
  Lines journal;
  World world{7};

  TweenCallback Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
  // Every callback but OnUpdate, labelled "name.start" ... "name.kill".
  template <class H>
  H Journaled(H h, const std::string& name) {
    h.OnStart(Note(name + ".start"))
        .OnStepComplete(Note(name + ".step"))
        .OnComplete(Note(name + ".complete"))
        .OnKill(Note(name + ".kill"));
    return h;
  }
  Lines Take() { return std::exchange(journal, {}); }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  Transform* MakeObject(const char* name = "A", const Vector3& at = Vector3(0.0f)) {
    Transform* t = world.CreateGameObject(name)->transform();
    t->SetPosition(at);
    return t;
  }
  TweenSystem& Tweener() { return TweenSystem::Of(world); }
};

using testsupport::ExpectNear;

}  // namespace tweentest
