/*
 * Shows one item's stock as text and plays the arrival of won units. Start draws the number and
 * listens for stock changes; Get passes a landing callback to the point bar, which sounds, runs
 * the caller's code and redraws. The stock is read here, not written.
 */
#include "game/screens/InventoryBar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"

ENGINE_COMPONENT(InventoryBar);

void InventoryBar::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "data", data);
  engine::Field(v, "quantityText", quantityText);
  engine::Field(v, "getPointBar", getPointBar);
  engine::Field(v, "getSound", getSound);
}

void InventoryBar::Start() {
  if (!data) engine::Log::Warning("[InventoryBar] " + gameObject()->Path() + ": no data; the bar stays blank");
  ShowQuantity();
  // The event is shared by the whole InventoryData class, so another item's change also redraws
  // this text.
  quantityChange_ = InventoryData::OnChangeQuantity.Listen([this](InventoryData*, bool) { ShowQuantity(); });
}

void InventoryBar::ShowQuantity() {
  if (quantityText && data) quantityText->SetText(std::to_string(data->Quantity()));
}

void InventoryBar::Get(const engine::Vector3& position, int quantities, Callback complete) {
  (void)quantities;  // the flight is the same whatever the amount
  engine::Ref<InventoryBar> self = this;
  auto landed = [self, done = std::move(complete)] {
    if (self && self->getSound)
      if (auto* audio = KeloExtension::AudioManager::Ins()) audio->PlaySFX(self->getSound.Shared());
    if (done) done();
    // Tested again because `done` may destroy the bar; drawn last so that stock added in `done`
    // shows.
    if (self) self->ShowQuantity();
  };
  if (!getPointBar) {
    engine::Log::Warning("[InventoryBar] " + gameObject()->Path() + ": no getPointBar; nothing flies");
    return landed();
  }
  getPointBar->Get(FlyingIcons, position, {}, std::move(landed));
}
