#pragma once
// TransformFollowerManager: the scene's layer of screen followers; spawns them from the pool and
// turns world positions into positions inside that layer.
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/common/PoolObjects.h"
#include "foundation/common/Singleton.h"

namespace KeloExtension::UI {

class TransformFollowerManager : public Singleton<TransformFollowerManager> {
 public:
  static const engine::LogChannel& Log();

  // A follower from the pool under the layer, following `followTarget` from now on. Null, with
  // a log line, without a template or a pool.
  template <class T>
  T* SpawnControlPositionUI(T* followerTemplate, engine::Transform* followTarget) {
    engine::Transform* layer = Layer();
    PoolObjects* pool = PoolObjects::Ins();
    if (!followerTemplate || !pool) {
      Log().Error(std::string("SpawnControlPositionUI: ") + (pool ? "the follower template is missing" : "no PoolObjects in the scene"));
      return nullptr;
    }
    T* follower = pool->Spawn(followerTemplate, layer);
    if (!follower) return nullptr;
    follower->SetFollowTarget(followTarget)->SetParent(worldFollowerParent.Get())->ResetTransform()->ResetPos();
    return follower;
  }

  // The point of `UIElementParent` (in its own rectangle space) under the screen projection of
  // the world `position`. Nothing is tested for visibility: a point behind the camera or off the
  // screen still gives a place. (0, 0), with a log line, without a camera or a rectangle.
  engine::Vector2 GetAnchorPos(engine::RectTransform* UIElementParent, const engine::Vector3& position);
  // UIElementParent's world position plus that local point.
  engine::Vector3 GetWorldPos(engine::RectTransform* UIElementParent, const engine::Vector3& position);
  // The held camera, or the scene's main camera taken now.
  engine::Camera* TryGetCamera();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::RectTransform> worldFollowerParent;
  engine::Ref<engine::Canvas> mainCavas;
  engine::Ref<engine::Camera> _mCamera;

 private:
  engine::Transform* Layer() const;
  bool warnedNoCamera_ = false;
};

}  // namespace KeloExtension::UI
