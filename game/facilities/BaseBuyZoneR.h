#pragma once
// BaseBuyZoneR: a square on the floor that sells a feature. While the player stands still on it,
// each stay pulse pays a step of the money price (a tenth) and of the creatures asked; what is
// still owed is saved after every step, and the feature unlocks when nothing is owed.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/resources/Sprite.h"
#include "game/facilities/ProductR.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/player/PlayerTriggers.h"
#include "game/profile/MarinerDataR.h"
#include "game/profile/QuantityData.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

class RequirementFPR;
class RequirementUIR;

class BaseBuyZoneR : public LockedFeatureR, public IPlayerEnterTrigger, public IPlayerStayTrigger, public IPlayerExitTrigger {
 public:
  static inline const std::string MONEY_REQUIRED_QUANTITY_KEY = "BUY_ZONE_REMAINNING_PRICE_COUNT";
  static inline const std::string COLLECTION_REQUIRED_QUANTITY_KEY = "BUY_ZONE_COLLECTION_REQUIRED_QUANTITY_KEY";
  // Paying starts this long after the player steps on.
  static constexpr float EnterDelay = 0.5f;
  // Below this share of the price still owed, an empty purse brings the more-money offer.
  static constexpr float GetMoreMoneyShare = 0.2f;
  static constexpr float InputJumpTime = 0.3f;
  static constexpr float InputJumpForce = 2;
  static constexpr float ShrinkTime = 0.5f;

  using Finish = std::function<void()>;

  void VisitFields(engine::FieldVisitor& v) override;

  LockedFeatureR* Feature() const { return needUnlockFeature.Get(); }
  MarinerDataR* CollectionData() const { return collectionRequirement.Data.Get(); }

  int MoneyRequiredQuantity();
  void SetMoneyRequiredQuantity(int value);
  int CollectionRequiredQuantity();
  void SetCollectionRequiredQuantity(int value);
  // What still has to be paid; a zone that asks for nothing owes nothing.
  bool OwesMoney();
  bool OwesCollection();

  void SetIcon(std::shared_ptr<engine::Sprite> icon);
  // One money step from the profile's coins; true when a step was paid.
  bool CalculateMoney();
  // One creature step from the player's collection; true when a step was paid.
  bool CalculateCollection(PlayerR* player);
  // Flies an item of `itemTemplate` from above the player to `inputPoint`; `finish` when it lands.
  void Input(PlayerR* player, ProductR* itemTemplate, engine::Transform* inputPoint, Finish finish = {});
  void CheckBuy(PlayerR* player);
  virtual void FirstBuy();
  void GetMoreMoney();
  void GetMoreMariner();
  // A tenth of the full amount (1 below 10), then at most what is required and what is there;
  // 0 for a full amount of 0 or less.
  static int GetCurrencyStep(int oriPrice, int availableQuantity, int requireQuantity);

  void OnPlayerEnter(PlayerR* player) override;
  void OnPlayerStay(PlayerR* player) override;
  void OnPlayerExit(PlayerR* player) override;

  bool IsShowGetMore() const { return isShowGetMore; }

  // Editor fields.
  engine::Ref<LockedFeatureR> needUnlockFeature;
  int originalPrice = 0;
  QuantityData<MarinerDataR> collectionRequirement;
  bool addForceWhenUnlock = false;
  engine::Ref<engine::SpriteRenderer> bgIcon;
  engine::AssetRef<engine::Sprite> bgIconSprite;
  engine::Ref<RequirementFPR> requirementFP;
  engine::Ref<ProductR> moneyItem;
  engine::Ref<engine::Transform> moneyInput;
  engine::Ref<engine::Transform> collectionInput;
  engine::AssetRef<engine::AudioClip> buyAudio;

  engine::Event<> OnDropMaterial;
  engine::Event<> OnFirstBuy;
  // The offers a zone makes when the player runs short: the money still owed, or the kind and
  // how many units are offered. The bonus items answer them with a popup.
  static inline engine::Event<BaseBuyZoneR*, int> OnGetMoreMoney;
  static inline engine::Event<BaseBuyZoneR*, MarinerDataR*, int> OnGetMoreMariner;

 protected:
  void SetUpState() override;
  void Show(bool withAnim) override;
  virtual void OnFirstSpendMoney() {}

  float timePlayerEnter = 0;
  bool isShowGetMore = false;

 private:
  engine::Subscription onFeatureUnlock_;
  bool buying_ = false;
  bool fillingBubble_ = false;

  std::string MoneyKey() { return MONEY_REQUIRED_QUANTITY_KEY + UniqueID(); }
  std::string CollectionKey() { return COLLECTION_REQUIRED_QUANTITY_KEY + UniqueID(); }
  bool IsSelling() const;
  float Now() const;
  void OnFeatureUnlocked();
  // The price bubble; every call is skipped while the zone has none.
  void RefreshBubble();
  RequirementUIR* Bubble();
  void SetBubbleMoney(int owed);
  void SetBubbleCollection(int owed);
  void ScaleBubble(bool up);
  void RemoveBubble();
};
