#pragma once
// AnimationSystem: steps every enabled Animator and SimpleAnimation of its world once a frame in
// game time, after the components' Update (so parameters set there count the same frame).
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animator;
class SimpleAnimation;

class AnimationSystem final : public System {
 public:
  static constexpr int kOrder = 100;  // after routines and tweens of the frame

  static AnimationSystem& Of(World& world);  // installed on first use
  static AnimationSystem* Find(World& world);

  explicit AnimationSystem(World& world);
  ~AnimationSystem() override;

  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(SimpleAnimation* a);
  void Remove(SimpleAnimation* a);
  // Advances everything by dt seconds; OnUpdate passes the frame's game delta.
  void Step(float dt);

  int Order() const override { return kOrder; }
  void OnUpdate() override;

 private:
  World& world_;
  // Slots are nulled on removal and compacted after a step: events may switch animators off.
  std::vector<Animator*> animators_;
  std::vector<SimpleAnimation*> simple_;
  int stepping_ = 0;
};

}  // namespace engine
