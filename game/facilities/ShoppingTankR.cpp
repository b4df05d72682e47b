/*
 * Takes in bought creatures, moves them to the tank's origin, sums their prices and hands them
 * back to their pools. GetFish adds to fishes, which GetTotalValue reads and Clear empties. The
 * shrink tweens it starts are kept beside that list, so that Clear and OnDestroy can stop them.
 */
#include "game/facilities/ShoppingTankR.h"

#include "engine/anim/SimpleAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/animation/TransformerR.h"
#include "game/profile/MarinerDataR.h"
#include "game/sealife/FishR.h"

ENGINE_COMPONENT(ShoppingTankR);

void ShoppingTankR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "tankAnim", tankAnim); }

void ShoppingTankR::GetFish(FishR* fish) {
  if (!fish) return;
  fishes.emplace_back(fish);
  fish->Active(false);
  engine::Transform* t = fish->transform();
  t->SetParent(transform(), true);  // it jumps from where the tank handed it over
  t->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  // The landing comes up to JumpTime later, so the callback holds a Ref it can test instead of a
  // bare this.
  engine::Ref<ShoppingTankR> self = this;
  auto land = [self] {
    if (self && self->tankAnim) self->tankAnim->Play();
  };
  if (KeloExtension::Animation::TransformerR* motion = fish->Transformer())
    motion->LocalJump(engine::Vector3(0.0f), JumpTime, JumpForce, land);
  else {
    t->SetLocalPosition(engine::Vector3(0.0f));
    land();
  }
  // Finished tweens are dropped at each arrival, so the list does not grow with every creature
  // bought.
  std::erase_if(shrinks_, [](const engine::Tween& s) { return !s.IsActive(); });
  shrinks_.push_back(engine::Tweens::Scale(t, FishScale, JumpTime));
}

int ShoppingTankR::GetTotalValue() const {
  int total = 0;
  for (const auto& f : fishes)
    if (FishR* fish = f.Get(); fish && fish->Data()) total += fish->Data()->Price;
  return total;
}

void ShoppingTankR::KillShrinks() {
  for (engine::Tween& s : shrinks_) s.Kill();
  shrinks_.clear();
}

void ShoppingTankR::Clear() {
  KillShrinks();
  std::vector<engine::Ref<FishR>> leaving;
  // Swapped out first, so fishes is already empty while the creatures are being recycled.
  leaving.swap(fishes);
  for (auto& f : leaving)
    if (FishR* fish = f.Get(); fish && !fish->IsInPool()) fish->Recyle();
}

void ShoppingTankR::OnDestroy() { KillShrinks(); }
