#pragma once
// AddFishPointR: a bonus point that adds a number of creatures to a tank.
#include <memory>
#include <string>

#include "engine/resources/Sprite.h"
#include "game/bonus/GetBonusPointR.h"

namespace engine {
class SpriteRenderer;
}
class FishTankR;
class PlayerR;

class AddFishPointR : public GetBonusPointR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  // The tank creature's avatar, and "Get x{quantity}".
  std::shared_ptr<engine::Sprite> IconSprite() const override;
  std::string Title() const override { return "Get x" + std::to_string(quantity); }
  void GetBonus(PlayerR* player) override;

  int quantity = 1;
  engine::Ref<FishTankR> tank;
  engine::Ref<engine::SpriteRenderer> avatar;

 protected:
  void Start() override;
};
