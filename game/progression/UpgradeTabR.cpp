/*
 * Handles tab selection and fills in upgrade rows. A tap on an unselected tab marks it and raises
 * OnSelectTab with itself; the mark stays until Deselect is called, and only then can the same tab
 * fire again. A row gets its level and price list through OnReset, which stores the price in cost
 * for ResetStatus to write.
 */
#include "game/progression/UpgradeTabR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

ENGINE_COMPONENT(UpgradeTabR);
ENGINE_COMPONENT(UpgradeUIItemR);

namespace {
void SetShown(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void UpgradeTabR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "BGSprite", BGSprite);
  engine::Field(v, "ItemBGSprite", ItemBGSprite);
  engine::Field(v, "Index", Index);
  engine::Field(v, "button", button);
}

void UpgradeTabR::Start() {
  if (!button) button = GetComponent<engine::Button>();
  if (engine::Button* b = button.Get()) click_ = b->onClick.Listen([this] { OnClick(); });
}

void UpgradeTabR::OnClick() {
  if (isSelected_) return;
  // Marked before the event goes out, so listeners already see IsSelected() true and a nested
  // OnClick stops at the guard.
  isSelected_ = true;
  OnSelectTab(this);
}

void UpgradeUIItemR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "statusText", statusText);
  engine::Field(v, "coinText", coinText);
  engine::Field(v, "adsButton", adsButton);
  engine::Field(v, "coinButton", coinButton);
  engine::Field(v, "maxObject", maxObject);
}

void UpgradeUIItemR::SetObj(UpgradeDataR* obj) {
  currentData = obj;
  ResetStatus();
}

void UpgradeUIItemR::ResetStatus() {
  // -1 is also the starting value, so SetObj before the first OnReset leaves the price text alone.
  if (cost == -1) return;
  if (engine::Text* t = coinText.Get()) t->SetText(std::to_string(cost));
}

void UpgradeUIItemR::LockedStatus() {
  SetShown(adsButton.Get(), false);
  SetShown(coinButton.Get(), false);
  if (engine::GameObject* m = maxObject.Get()) m->SetActive(false);
  if (engine::Text* t = statusText.Get()) t->SetText("???");
}

void UpgradeUIItemR::OnReset(int currentLevel, const std::vector<UpgradeLevel>& levels, const std::string& LvText) {
  if (engine::Text* t = statusText.Get()) t->SetText(LvText + std::to_string(currentLevel));
  // The sign is tested first because a negative int cast to size_t would look past the end. With 3
  // levels, 2 still has an entry and 3 is the top; -1 is the top only for an empty list.
  const bool top = currentLevel < 0 ? levels.empty() : static_cast<size_t>(currentLevel) >= levels.size();
  if (top) {
    SetShown(adsButton.Get(), false);
    SetShown(coinButton.Get(), false);
    if (engine::GameObject* m = maxObject.Get()) m->SetActive(true);
    return;
  }
  if (engine::GameObject* m = maxObject.Get()) m->SetActive(false);
  cost = levels[static_cast<size_t>(currentLevel < 0 ? 0 : currentLevel)].Cost;
  SetShown(adsButton.Get(), cost == -1);
  SetShown(coinButton.Get(), cost != -1);
  ResetStatus();
}
