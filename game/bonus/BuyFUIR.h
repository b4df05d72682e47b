#pragma once
// BuyFUIR: the buy bubble over a point that sells a feature for creatures of the collection —
// what is sold, its price in one kind, and a button that pays; BuyFPR is the point's anchor.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/bonus/GetBonusFUIR.h"

class BuyFUIR : public BaseGetBonusFUIR {
 public:
  BuyFUIR* SetUp(const QuantityData<MarinerDataR>& require, std::shared_ptr<engine::Sprite> itemAvatar,
                 const std::string& title);
  // Pays from the collection, and only then gives.
  void OnClickBuyButton();
  engine::Button* BuyButton() const { return buyButton.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::UIImage> itemAvatarImage, currencyAvatarImage;
  engine::Ref<engine::Text> priceText, titleText;
  engine::Ref<engine::Button> buyButton;
  QuantityData<MarinerDataR> buyRequire;

 protected:
  void SetUp() override;

 private:
  engine::Subscription buySub_;
};

class BuyFPR : public KeloExtension::UI::UIFollowPoint<BuyFUIR> {};
