#pragma once
// ShoppingTankR: the small tank a buyer carries home. A bought creature jumps into it, shrinking
// on the way, and the tank plays its animation as the creature lands; the counter charges the
// prices of what it holds, and at the end of the visit its creatures go back to their pools.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class SimpleAnimation;
}
class FishR;

class ShoppingTankR : public engine::Component {
 public:
  static constexpr float JumpTime = 0.3f;
  static constexpr float JumpForce = 5;
  static constexpr float FishScale = 0.5f;

  // The creature stops swimming, becomes the tank's child and jumps to its origin while it
  // shrinks to FishScale; tankAnim plays when it lands.
  void GetFish(FishR* fish);
  // The sum of the prices of the kinds held; 0 for an empty tank.
  int GetTotalValue() const;
  // Every creature back to its pool, the list emptied.
  void Clear();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::SimpleAnimation> tankAnim;
  std::vector<engine::Ref<FishR>> fishes;

 protected:
  void OnDestroy() override;

 private:
  void KillShrinks();

  std::vector<engine::Tween> shrinks_;  // a recycled creature must not keep shrinking
};
