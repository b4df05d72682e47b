#pragma once
// TestPool: a debug aid for test scenes — key E spawns the effect through the pool, key G flies
// three icons into the point bar from pointStart.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/animation/GetPointBar.h"
#include "foundation/common/RecylableObject.h"

namespace KeloExtension::Animation {

class TestPool : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<RecylableObject> effect;
  engine::Ref<GetPointBar> pointBar;
  engine::Ref<engine::Transform> pointStart;

 protected:
  void Update() override;
};

}  // namespace KeloExtension::Animation
