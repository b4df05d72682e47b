#pragma once
// The offer bubble over a bonus point: BaseGetBonusFUIR holds the action that gives the bonus;
// GetBonusFUIR shows the offer's icon, title and creature price, with a button that pays by a
// rewarded ad and one that pays with creatures from the collection. GetBonusFollowPointR is the
// point's anchor of its bubble.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/follow/TransformFollowerUI.h"
#include "foundation/follow/UIFollowPoint.h"
#include "game/profile/MarinerDataR.h"
#include "game/profile/QuantityData.h"

class BaseGetBonusFUIR : public KeloExtension::UI::TransformFollowerUI {
 public:
  using Action = std::function<void()>;
  void OnGet(Action callback) { OnGetBonus = std::move(callback); }
  // Gives the bonus, if an action is set.
  virtual void GetBonus();
  // Takes `price` from the map player's collection; short of it, offers more of the kind instead
  // and gives false.
  static bool TrySpend(const QuantityData<MarinerDataR>& price);

  Action OnGetBonus;
};

class GetBonusFUIR : public BaseGetBonusFUIR {
 public:
  static constexpr float kShowTime = 0.25f;

  // The rewarded-ad placement of an offer: "bonus_" + the title in lower case, spaces as "_".
  static std::string Placement(const std::string& title);

  GetBonusFUIR* Open();
  GetBonusFUIR* SetBuyRequire(const QuantityData<MarinerDataR>& require);
  GetBonusFUIR* SetIcon(std::shared_ptr<engine::Sprite> icon);
  GetBonusFUIR* SetTitle(const std::string& title);
  // Shrinks away, then goes back to the pool.
  void Recyle() override;
  void OnClickBuyButton();
  void OnClickAdsButton();

  const std::string& Title() const { return title_; }
  engine::Button* WatchAdsButton() const { return watchAdsButton.Get(); }
  engine::Button* BuyButton() const { return buyButton.Get(); }
  bool IsClosing() const { return closing_; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::UIImage> iconImage;
  engine::Ref<engine::Text> titleText, priceText;
  engine::Ref<engine::Button> watchAdsButton, buyButton;  // either may be absent
  QuantityData<MarinerDataR> buyRequire;

 protected:
  void SetUp() override;
  void OnSpawn() override;

 private:
  std::string title_;
  bool closing_ = false;
  engine::SubscriptionSet buttonSubs_;
};

class GetBonusFollowPointR : public KeloExtension::UI::UIFollowPoint<GetBonusFUIR> {};
