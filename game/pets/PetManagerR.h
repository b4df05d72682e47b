#pragma once
// PetManagerR: makes the pet the first time one is chosen and swaps its look when the choice
// changes; the pet object is kept for the rest of the map.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class PetR;

class PetManagerR : public engine::Component {
 public:
  // The profile's chosen pet, shown at petSpawn; nothing changes while none is chosen.
  void OnChangeUsingPet();
  void OnDataLoaded() { OnChangeUsingPet(); }
  // Makes the pet from its template when there is none yet; it follows the player.
  void CheckSpawnCurrentPet();
  PetR* CurrentPet() const { return currentPet.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<PetR> petTemplate;
  engine::Ref<engine::Transform> petSpawn;
  engine::Ref<PetR> currentPet;

 protected:
  void Awake() override;
  void Start() override { OnChangeUsingPet(); }
  void OnDestroy() override { onChange_.Reset(); }

 private:
  engine::Subscription onChange_;
};
