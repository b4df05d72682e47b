#pragma once
// ShipR: the fishing boat the player takes out to sea. While a trip runs it is the active
// fisherman: it takes the player's main bag with a few extra places, is steered by the same
// joystick and catches with its own catcher.
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/player/FisherManR.h"
#include "game/ship/ShipMoverR.h"


class ShipR : public FisherManR {
 public:
  static constexpr float DockTime = 0.5f;

  engine::Ref<ShipMoverR> mover;
  engine::Ref<engine::GameObject> playerModel;  // the skipper on deck during a trip
  engine::AssetRef<engine::AudioClip> activeSound;
  int bonusCapacity = 3;
  float reduceTimeCatch = 0.2f;

  ShipMoverR* Mover() const { return mover.Get(); }
  void Active(bool value, bool withEffect) override;
  // Glides onto the dock: to its x and z (keeping the boat's height), turned as the dock is.
  void SetDock(engine::Transform* dock);
  void BonusCapacity();
  void RemoveBonusCapacity();
  bool HasBonusCapacity() const { return bonusGiven_; }

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void RegisterEvents() override;
  void UnregisterEvents() override;
  void Start() override;
  void Update() override;

 private:
  engine::Subscription inputSub_;
  engine::Tween dockMove_, dockTurn_;
  bool bonusGiven_ = false;
};
