#pragma once
// MoneyProductR: a money item; the player walks over it, it flies to the player and its value
// reaches the profile. It can be taken only once per spawn.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/facilities/ProductR.h"

class PlayerR;
class PlayerTrigger;

class MoneyProductR : public ProductR {
 public:
  static constexpr float CollectSoundDelay = 0.2f;

  void OnSpawn() override;
  // As the base, but the graphic's scale is reset instead of popping in.
  void Init(const engine::Vector3& startPosition, const engine::Vector3& startRotation) override;
  // Adds the value to the profile and plays one of the collect sounds a moment later.
  void OnPlayerCollect() override;
  void OnPlayerEnter(PlayerR* player);

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::AssetRef<engine::AudioClip>> collectSound;
  engine::Ref<PlayerTrigger> trigger;

 protected:
  void Start() override;

 private:
  engine::Subscription enter_;
};
