#pragma once
// BonusItemGUIR: the popup offering one timed bonus item — its name, what it does, how long it
// lasts — for a rewarded ad.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/gui/BaseGUI.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine
class BonusItemDataR;

class BonusItemGUIR : public KeloExtension::GUI::BasePopupGUI {
 public:
  static inline const std::string Placement = "bonus_item";

  // Parameter: the BonusItemDataR on offer.
  void Open(const KeloExtension::GUI::GuiParams* initParams) override;
  void OnClickGetButton();
  // The ad has paid: the bonus starts for its TimeBonus and the popup closes.
  void OnGet();

  BonusItemDataR* BonusData() const { return bonusData.get(); }
  engine::Button* GetButton() const { return getButton.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Text> titleText, descriptionText, timeText;
  engine::Ref<engine::UIImage> iconImage;
  engine::Ref<engine::Button> getButton;

 protected:
  void SetUp() override;

 private:
  std::shared_ptr<BonusItemDataR> bonusData;
  engine::Subscription getSub_;
};
