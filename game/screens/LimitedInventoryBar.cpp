/*
 * Shows the stock of a refilling item and counts down to its next unit. CalculateHeart is the one
 * place that pays refills and sets the widgets; it runs at start, on a change of this item, when
 * focus returns and when the countdown ends. Between those, Update subtracts frame time and
 * ShowTimer prints what is left.
 */
#include "game/screens/LimitedInventoryBar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

ENGINE_COMPONENT(LimitedInventoryBar);

void LimitedInventoryBar::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "inventoryData", inventoryData);
  engine::Field(v, "getButton", getButton);
  engine::Field(v, "spawnPos", spawnPos);
  engine::Field(v, "quantityText", quantityText);
  engine::Field(v, "plusIcon", plusIcon);
  engine::Field(v, "getPointBar", getPointBar);
  engine::Field(v, "HeartTimer", HeartTimer);
}

void LimitedInventoryBar::Start() {
  CalculateHeart();
  quantityChange_ = InventoryData::OnChangeQuantity.Listen([this](InventoryData* item, bool) {
    if (!item || item != inventoryData.Get()) return;
    engine::Log::Info("Calculate heart");
    CalculateHeart();
  });
  focus_ = engine::Application::Of(world()).onFocusChanged.Listen([this](bool focused) {
    // The countdown moves only with frames, so after time in the background it is taken afresh
    // from the item.
    if (focused) CalculateHeart();
  });
}

void LimitedInventoryBar::OnDestroy() {
  quantityChange_.Reset();
  focus_.Reset();
}

void LimitedInventoryBar::CalculateHeart() {
  LimitedInventory* item = inventoryData.Get();
  if (!item) {
    engine::Log::Warning("[LimitedInventoryBar] " + gameObject()->Path() + ": no inventoryData");
    countingDown_ = false;
    return;
  }
  // Goes before the quantity is read, so that units paid out here are in the numbers shown.
  const int seconds = item->Refill();
  const bool below = item->Quantity() < item->MaxQuantity;
  if (plusIcon) plusIcon->SetActive(below);
  if (HeartTimer) HeartTimer->gameObject()->SetActive(below);
  if (getButton) getButton->SetInteractable(below);
  if (quantityText) quantityText->SetText(std::to_string(item->Quantity()) + "/" + std::to_string(item->MaxQuantity));
  countingDown_ = below && seconds > 0;  // no countdown without a refill time
  secondsLeft_ = below ? static_cast<float>(seconds) : 0;
  ShowTimer();
}

void LimitedInventoryBar::ShowTimer() {
  if (!HeartTimer || !countingDown_) return;
  // Rounded up, so time still left does not read as zero: 0.4 s shows "00:01", and 65.2 s becomes
  // 66, "01:06".
  const int whole = static_cast<int>(std::ceil(secondsLeft_));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
  HeartTimer->SetText(text);
}

void LimitedInventoryBar::Update() {
  if (!countingDown_) return;
  // Unscaled time keeps the countdown running while the game's time scale is 0.
  secondsLeft_ -= world().time.unscaledDeltaTime;
  if (secondsLeft_ > 0) return ShowTimer();
  CalculateHeart();
}
