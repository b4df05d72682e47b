/*
 * Grants a bonus in creatures: GetBonus runs the base class's part first and then asks the linked
 * tank for the quantity. The same tank's creature supplies the icon.
 */
#include "game/facilities/AddFishPointR.h"

#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/facilities/FishTankR.h"

ENGINE_COMPONENT(AddFishPointR);

void AddFishPointR::VisitFields(engine::FieldVisitor& v) {
  GetBonusPointR::VisitFields(v);
  engine::Field(v, "quantity", quantity);
  engine::Field(v, "tank", tank);
  engine::Field(v, "avatar", avatar);
}

std::shared_ptr<engine::Sprite> AddFishPointR::IconSprite() const {
  FishTankR* t = tank.Get();
  // Null without a tank or creature data; Start then hands that null to the avatar.
  return t && t->MarinerData() ? t->MarinerData()->GetAvatar() : nullptr;
}

void AddFishPointR::Start() {
  LockedFeatureR::Start();
  if (avatar) avatar->SetSprite(IconSprite());
}

void AddFishPointR::GetBonus(PlayerR* player) {
  GetBonusPointR::GetBonus(player);
  if (FishTankR* t = tank.Get()) t->BonusFish(quantity);
}
