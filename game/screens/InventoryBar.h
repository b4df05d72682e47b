#pragma once
// InventoryBar: a bar showing the stock of one inventory item; items won fly into it as icons.
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/animation/GetPointBar.h"
#include "game/profile/InventoryData.h"

namespace engine {
class Text;
}

class InventoryBar : public engine::Component {
 public:
  using Callback = std::function<void()>;
  static constexpr int FlyingIcons = 5;

  // Five icons fly from `position` (canvas units) into the bar; when the last lands the sound
  // plays, `complete` runs and the stock is shown. The stock itself is the caller's to change.
  void Get(const engine::Vector3& position, int quantities, Callback complete = {});
  void ShowQuantity();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::AssetRef<InventoryData> data;
  engine::Ref<engine::Text> quantityText;
  engine::Ref<KeloExtension::Animation::GetPointBar> getPointBar;
  engine::AssetRef<engine::AudioClip> getSound;

 protected:
  void Start() override;
  void OnDestroy() override { quantityChange_.Reset(); }

 private:
  engine::Subscription quantityChange_;
};
