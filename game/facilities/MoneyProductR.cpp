/*
 * Turns a pooled item into money the player can walk into. The trigger reports the player,
 * OnPlayerEnter() shuts the trigger and hands over to the base's CollectBy(), and that calls back
 * OnPlayerCollect() to credit the value and schedule a sound. OnSpawn() opens the trigger again
 * for the item's next use.
 */
#include "game/facilities/MoneyProductR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "game/player/PlayerR.h"
#include "game/player/PlayerTrigger.h"
#include "game/profile/DataManagerR.h"

ENGINE_COMPONENT(MoneyProductR);

using KeloExtension::Animation::TransformerR;

void MoneyProductR::VisitFields(engine::FieldVisitor& v) {
  ProductR::VisitFields(v);
  engine::Field(v, "collectSound", collectSound);
  engine::Field(v, "trigger", trigger);
}

void MoneyProductR::Start() {
  if (trigger) enter_ = trigger->OnEnter.Listen([this](PlayerR* player) { OnPlayerEnter(player); });
}

void MoneyProductR::OnSpawn() {
  ProductR::OnSpawn();
  if (trigger) trigger->Active(true);
}

void MoneyProductR::Init(const engine::Vector3& startPosition, const engine::Vector3& startRotation) {
  engine::Transform* t = transform();
  t->SetPosition(startPosition);
  t->SetLocalEulerAngles(startRotation);
  t->SetLocalScale(engine::Vector3(1.0f));
  if (TransformerR* motion = Transformer()) motion->ResetGraphicScale();
}

void MoneyProductR::OnPlayerEnter(PlayerR* player) {
  if (trigger) trigger->Active(false);  // taken once, until the pool hands it out again
  CollectBy(player);
}

void MoneyProductR::OnPlayerCollect() {
  // Credited as the collect begins, before the jump to the player; an item without value still
  // makes its sound.
  if (value > 0) DataManagerR::EarnMoney(value);
  if (collectSound.empty()) return;
  const int pick = world().random.Range(0, static_cast<int>(collectSound.size()));
  // The delayed call holds the clip and not the item, which may be back in the pool before the
  // sound plays.
  std::shared_ptr<engine::AudioClip> clip = collectSound[static_cast<size_t>(pick)].Shared();
  if (!clip) return;
  engine::Tweens::DelayedCall(CollectSoundDelay, [clip] {
    if (auto* audio = KeloExtension::AudioManager::Ins()) audio->PlaySFX(clip);
  }, false);
}
