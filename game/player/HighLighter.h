#pragma once
// HighLighter: shows a spot's highlight while the player stands in its trigger and hides it once
// the player has left (after the trigger's exit delay).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/gui/GraphicAnim.h"
#include "game/player/PlayerR.h"
#include "game/player/PlayerTrigger.h"

class HighLighter : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<PlayerTrigger> trigger;
  engine::Ref<KeloExtension::GUI::BaseGraphicAnim> anim;

 protected:
  void Awake() override;

 private:
  void Play(KeloExtension::GUI::GraphicState state);

  engine::Subscription enterSub_, exitSub_;
};
