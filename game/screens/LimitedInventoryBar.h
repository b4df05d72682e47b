#pragma once
// LimitedInventoryBar: the bar of an item that refills over time ("hearts"): "stock/maximum", and
// while below the maximum a plus button and a countdown to the next unit.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/animation/GetPointBar.h"
#include "game/profile/LimitedInventory.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class LimitedInventoryBar : public engine::Component {
 public:
  // Pays out the refills due, then shows the stock; below the maximum the plus icon, the timer and
  // the button show and the timer counts down to the next unit, then this runs again.
  void CalculateHeart();
  void OnAddHeart() { CalculateHeart(); }
  bool IsCountingDown() const { return countingDown_; }
  float SecondsToNextUnit() const { return secondsLeft_; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::AssetRef<LimitedInventory> inventoryData;
  engine::Ref<engine::Button> getButton;
  engine::Ref<engine::Transform> spawnPos;
  engine::Ref<engine::Text> quantityText;
  engine::Ref<engine::GameObject> plusIcon;
  engine::Ref<KeloExtension::Animation::GetPointBar> getPointBar;
  engine::Ref<engine::Text> HeartTimer;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowTimer();

  engine::Subscription quantityChange_, focus_;
  bool countingDown_ = false;
  float secondsLeft_ = 0;
};
