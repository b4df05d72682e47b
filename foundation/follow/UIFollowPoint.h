#pragma once
// UIFollowPoint<T>: the part of a world object that owns its one screen follower of type T:
// spawns it on first use, shows and hides it with the object, gives it back to the pool.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "foundation/follow/TransformFollowerManager.h"
#include "foundation/follow/TransformFollowerUI.h"

namespace KeloExtension::UI {

template <class T>
class UIFollowPoint : public engine::Component {
  static_assert(std::is_base_of_v<TransformFollowerUI, T>, "followers derive from TransformFollowerUI");

 public:
  // The live follower, spawned now when there is none (null, with a log line, when it cannot be).
  T* Follower() {
    if (!HasFollower()) RespawnFollower();
    return spawnedFollower.Get();
  }
  // A follower of this point is out and not yet given back, without spawning one.
  bool HasFollower() const {
    T* f = spawnedFollower.Get();
    // Recycled by someone else (and perhaps handed to another point since): not ours any more.
    return f && !f->IsInPool() && f->Target() == transform();
  }
  void RespawnFollower() {
    destroyTween.Kill();
    DestroyFollower();
    TransformFollowerManager* manager = TransformFollowerManager::Ins();
    if (!manager) {
      TransformFollowerManager::Log().Error(gameObject()->Path() + ": no TransformFollowerManager in the scene");
      return;
    }
    spawnedFollower = manager->SpawnControlPositionUI(followerTemplate.Get(), transform());
  }
  void DestroyFollower() {
    if (HasFollower()) spawnedFollower->Recyle();
    spawnedFollower = nullptr;
  }

  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "followerTemplate", followerTemplate); }

  engine::Ref<T> followerTemplate;
  engine::Tween destroyTween;  // killed before a respawn; for the points that fade their follower out
  engine::Ref<T> spawnedFollower;

 protected:
  void OnEnable() override {
    if (HasFollower()) spawnedFollower->gameObject()->SetActive(true);
  }
  void OnDisable() override {
    if (HasFollower()) spawnedFollower->gameObject()->SetActive(false);
  }
  void OnDestroy() override {
    // Outright, not pooled: the pool would hand out a widget whose owner is gone.
    if (HasFollower()) world().Destroy(spawnedFollower->gameObject());
    spawnedFollower = nullptr;
  }
};

}  // namespace KeloExtension::UI
