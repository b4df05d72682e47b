#pragma once
// WorkerManagerR: the workers of one part of the map and the point on the shore from which they
// jump into the sea.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class FishManagerR;
class FishTankR;
class WorkerBotR;

class WorkerManagerR : public engine::Component {
 public:
  engine::Transform* DivePoint() const { return divePoint.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  // What the area holds, for the editor; the workers read only the dive point.
  std::vector<engine::Ref<WorkerBotR>> workers;
  std::vector<engine::Ref<FishTankR>> tanks;
  std::vector<engine::Ref<FishManagerR>> fishManagers;
  engine::Ref<engine::Transform> root;
  engine::Ref<engine::Transform> divePoint;
};
