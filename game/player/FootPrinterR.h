#pragma once
// FootPrinterR: sits on a foot of an animated character and leaves a pooled print at each step
// event of the model's animations, at most as often as its throttle lets it.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/common/Caller.h"
#include "game/flow/AnimationEventTriggerR.h"
#include "game/player/FootPrintR.h"

class FootPrinterR : public engine::Component {
 public:
  std::string eventKey = "FootStep";
  engine::Ref<engine::Transform> printPos;  // this object when left empty
  engine::Ref<FootPrintR> footPrint;        // the template
  KeloExtension::RandomDelayCaller caller;
  engine::Ref<AnimationEventTriggerR> trigger;  // found among the parents when left empty
  bool isActiving = false;

  void Print();
  void Active(bool on) { isActiving = on; }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::EventToken token_{};
};
