#pragma once
// DiveBoardR: a diving board; the player stepping on it dives.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/physics/TriggerReceiver.h"

class DiveBoardR : public engine::Component, public engine::ITriggerReceiver {
 public:
  std::string boardAnimation;  // played by the board's simple animation, when it has one
  engine::AssetRef<engine::AudioClip> diveSound;
  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;
};
