#pragma once
// FishTankModelR: one look of a tank, with its whole and broken views and the obstacles that keep
// walkers out of it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class NavMeshObstacle;
}

class FishTankModelR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void SetBroken(bool isBroken);
  // Enables every obstacle after `delayTime` seconds.
  void ActiveObstacles(float delayTime);

  std::vector<engine::Ref<engine::NavMeshObstacle>> obstacles;
  engine::Ref<engine::GameObject> normalModel;
  engine::Ref<engine::GameObject> brokenModel;

 private:
  engine::Routine IEActiveObstacles(float delayTime);
};
