#pragma once
// GetRandomVehiclePointR: a spot in the world showing a ride of one kind (ground or sea) that the
// player may borrow for a rewarded ad. Standing on it shows a bubble; tapping it plays the ad, and
// when the ad pays the player rides that vehicle for lendTime seconds. While nobody stands there
// the offer changes every caller interval, never to the player's default ride of that kind nor to
// the one just shown.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "foundation/common/Caller.h"
#include "game/facilities/BaseInteractionPointR.h"
#include "game/profile/VehicleDataR.h"

class ActionBubbleFPR;
class PlayerR;

class GetRandomVehiclePointR : public BaseInteractionPointR {
 public:
  engine::Ref<engine::Transform> modelParent;
  KeloExtension::DelayCaller caller;  // how long one vehicle stays on offer
  VehicleType type = VehicleType::Ground;
  engine::Ref<ActionBubbleFPR> bubble;
  std::string title = "Free Ride";  // names the ad placement
  float lendTime = 90;

  VehicleDataR* bonusData = nullptr;  // on offer now; null when there is nothing to offer
  engine::Ref<engine::GameObject> currentModel;

  // The catalog's rides of this point's kind that may be offered after the current one.
  std::vector<VehicleDataR*> Candidates() const;
  void PickNewItem();
  // Puts the player on the vehicle on offer for lendTime, then offers another.
  void GetBonus(PlayerR* player);
  std::string AdPlacement() const;
  bool IsLending() const { return lendEnd_.IsActive(); }

  void OnPlayerEnter(PlayerR* player) override;
  void OnPlayerExit(PlayerR* player) override;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnChangeDefaultVehicle(VehicleType changed, VehicleDataR* data);
  void ShowModel();
  void ShowBubble(PlayerR* player);
  void HideBubble();

  engine::Ref<PlayerR> stayingPlayer_;
  engine::Subscription defaultChange_;
  engine::Tween lendEnd_;
};
