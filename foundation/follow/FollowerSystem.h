#pragma once
// FollowerSystem: re-places every active screen follower once per frame, after all components'
// late updates (so after the camera has moved), before the canvas lays out and draws.
#include <cstddef>
#include <vector>

#include "engine/core/World.h"

namespace KeloExtension::UI {

class TransformFollowerUI;

class FollowerSystem final : public engine::System {
 public:
  // Registers itself on `world` as the service and as a system.
  explicit FollowerSystem(engine::World& world);
  ~FollowerSystem() override;
  FollowerSystem(const FollowerSystem&) = delete;
  FollowerSystem& operator=(const FollowerSystem&) = delete;

  // The world's follower system, made on first use.
  static FollowerSystem& Of(engine::World& world);

  int Order() const override { return 500; }
  void OnLateUpdate() override;

  // Twice is once; removing during the pass is safe.
  void Add(TransformFollowerUI* follower);
  void Remove(TransformFollowerUI* follower);
  size_t Count() const;

 private:
  engine::World& world_;
  std::vector<TransformFollowerUI*> followers_;  // null holes while a pass runs
  bool stepping_ = false;
};

}  // namespace KeloExtension::UI
