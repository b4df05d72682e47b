/*
 * Offers one bonus item and starts it once a rewarded ad pays out. Open takes the item from the
 * first parameter and fills the texts; the button's click asks AdManager for the ad, whose
 * callback leads to OnGet or, if the popup has moved on, straight to the item's Bonus. bonusData
 * is the state they share, and without it the button is disabled and a click does nothing.
 */
#include "game/bonus/BonusItemGUIR.h"

#include <any>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/bonus/BonusItemDataR.h"
#include "game/profile/DateTimeExtension.h"
#include "services/ads/AdManager.h"

ENGINE_COMPONENT(BonusItemGUIR);

void BonusItemGUIR::VisitFields(engine::FieldVisitor& v) {
  BasePopupGUI::VisitFields(v);
  engine::Field(v, "titleText", titleText);
  engine::Field(v, "descriptionText", descriptionText);
  engine::Field(v, "timeText", timeText);
  engine::Field(v, "iconImage", iconImage);
  engine::Field(v, "getButton", getButton);
}

void BonusItemGUIR::SetUp() {
  BasePopupGUI::SetUp();
  if (getButton) getSub_ = getButton->onClick.Listen(this, &BonusItemGUIR::OnClickGetButton);
}

namespace {
// The parameter as the item it names: any of the bonus kinds, held as itself or as its base.
BonusItemDataR* ItemOf(const std::any& p) {
  // any_cast matches the exact stored type and knows nothing of inheritance, so a stored
  // BonusVehicleDataR* is not found as a BonusItemDataR*. A new bonus kind passed as its own
  // pointer type needs a line here.
  if (auto* d = std::any_cast<BonusItemDataR*>(&p)) return *d;
  if (auto* d = std::any_cast<BonusMoveSpeedDataR*>(&p)) return *d;
  if (auto* d = std::any_cast<BonusSpecialBagDataR*>(&p)) return *d;
  if (auto* d = std::any_cast<BonusDiveStyleDataR*>(&p)) return *d;
  if (auto* d = std::any_cast<BonusVehicleDataR*>(&p)) return *d;
  return nullptr;
}
}  // namespace

void BonusItemGUIR::Open(const KeloExtension::GUI::GuiParams* initParams) {
  BasePopupGUI::Open(initParams);
  bonusData = SharedRecord(initParams && !initParams->empty() ? ItemOf((*initParams)[0]) : nullptr);
  BonusItemDataR* data = bonusData.get();
  if (!data) engine::Log::Warning("[BonusItemGUIR] " + gameObject()->Path() + ": opened without a bonus item; nothing to get");
  if (engine::Text* t = titleText.Get()) t->SetText(data ? data->Name : "");
  // The cap keeps the cast to int in range.
  const int seconds = data && data->TimeBonus > 0 ? static_cast<int>(std::min(data->TimeBonus, 1e9f)) : 0;
  if (engine::Text* t = timeText.Get()) t->SetText(DateTimeExtension::GetMinuteFormat(seconds));
  if (engine::Text* t = descriptionText.Get()) t->SetText(data ? data->Usage() : "");
  if (engine::UIImage* icon = iconImage.Get()) {
    icon->SetSprite(data ? data->GetAvatar() : nullptr);
    icon->SetNativeSize();
  }
  if (getButton) getButton->SetInteractable(data != nullptr);
}

void BonusItemGUIR::OnClickGetButton() {
  AdManager* ads = AdManager::Ins();
  if (!ads || !bonusData) return;
  engine::Ref<BonusItemGUIR> self = this;
  // The callback owns a share of the item and holds the popup only through a Ref, so the reward
  // survives the popup's destruction.
  std::shared_ptr<BonusItemDataR> offered = bonusData;
  ads->ShowRewardedAd(Placement, [self, offered](int) {
    // The item paid for, even if the popup has been opened for another one meanwhile.
    if (BonusItemGUIR* gui = self.Get(); gui && gui->bonusData == offered) {
      gui->OnGet();
      return;
    }
    offered->Bonus(offered->TimeBonus);
  });
}

void BonusItemGUIR::OnGet() {
  // The local copy keeps the item alive through Bonus, whatever happens to bonusData.
  if (std::shared_ptr<BonusItemDataR> data = bonusData) data->Bonus(data->TimeBonus);
  Close();
}
