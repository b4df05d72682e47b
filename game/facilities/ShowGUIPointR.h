#pragma once
// ShowGUIPointR: a progress point that opens a screen when the player fills its gauge.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/facilities/LockedFeatureR.h"

namespace engine {
class ParticleSystem;
}
class PlayerR;
class ProgressPointR;

class ShowGUIPointR : public LockedFeatureR {
 public:
  const std::string& GuiName() const { return guiName; }
  // A bot that walked through (no player) opens nothing: the screens are the player's.
  void OnCompleteProgress(PlayerR* agent);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<ProgressPointR> progressPoint;
  engine::Ref<engine::ParticleSystem> shockParticle;
  std::string guiName;
  engine::Event<> OnShow;

 protected:
  void Awake() override;

 private:
  engine::Subscription completeSub_;
};
