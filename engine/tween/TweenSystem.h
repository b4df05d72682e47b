#pragma once
// TweenSystem: the world service that steps every tween once per frame, after the components'
// Update and the routines. Game code reaches it through the Tweens:: functions.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
class TweenCore;
}

class TweenSystem final : public System {
 public:
  // Registers itself on `world` as the service and as a system.
  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The world's tween system, made on first use.
  static TweenSystem& Of(World& world);

  int Order() const override { return 200; }  // after the routines
  void OnUpdate() override;
  // Steps game-time tweens by `deltaTime` and real-time ones by `unscaledDeltaTime`. Tweens made
  // during the step wait for the next one.
  void Step(float deltaTime, float unscaledDeltaTime);

  void Add(std::shared_ptr<detail::TweenCore> t);
  // Each returns how many running tweens it ended.
  int Kill(const void* targetKey, bool complete);
  int KillById(int64_t id, bool complete);
  int KillById(std::string_view id, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const void* targetKey) const;
  size_t ActiveCount() const;  // running tweens and sequences, not counting what sequences hold

  World& world() const { return world_; }
  Ease defaultEase = Ease::OutQuad;

 private:
  template <class Match>
  int KillWhere(Match match, bool complete);

  World& world_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  std::vector<std::shared_ptr<detail::TweenCore>> pending_;  // made since the last step
  bool stepping_ = false;
};

}  // namespace engine
