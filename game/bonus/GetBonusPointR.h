#pragma once
// Bonus points: places in the world that offer a bonus while the player stands on them, through
// an offer bubble paid by a rewarded ad or with creatures from the collection.
// GetBonusPointR is the base; GetBonusItemPointR starts a timed bonus item, GetOtherBonusPointR
// gives something of its own (a title and an icon of its own), GetRandomVehiclePointR shows a
// vehicle to borrow and changes it every so often.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "foundation/common/Caller.h"
#include "game/bonus/BonusItemDataR.h"
#include "game/bonus/GetBonusFUIR.h"
#include "game/facilities/BaseInteractionPointR.h"
#include "game/profile/MarinerDataR.h"
#include "game/profile/QuantityData.h"

class GetBonusPointR : public BaseInteractionPointR {
 public:
  virtual std::shared_ptr<engine::Sprite> IconSprite() const = 0;
  virtual std::string Title() const = 0;
  // Gives the point's bonus. `player` may be null: the bonus goes to the map's player.
  virtual void GetBonus(PlayerR* player);

  // A bot walking in (no player) is not offered anything.
  void OnPlayerEnter(PlayerR* player) override;
  void OnPlayerExit(PlayerR* player) override;
  // The bubble now over the point, or null.
  GetBonusFUIR* Bubble() const;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<GetBonusFollowPointR> getBonusFollowPoint;
  QuantityData<MarinerDataR> buyRequire;  // creatures that pay instead of an ad
  bool closeWhenBonus = true;

 protected:
  void Awake() override;
  void RemoveBubble();
};

class GetBonusItemPointR : public GetBonusPointR {
 public:
  std::shared_ptr<engine::Sprite> IconSprite() const override;
  std::string Title() const override;
  void GetBonus(PlayerR* player) override;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::AssetRef<BonusItemDataR> bonusData;

 protected:
  // Shows the item's model on the point.
  void Start() override;

 private:
  engine::Ref<engine::GameObject> model_;
};

class GetOtherBonusPointR : public GetBonusPointR {
 public:
  std::shared_ptr<engine::Sprite> IconSprite() const override { return BaseData::LoadSprite(iconSprite); }
  std::string Title() const override { return title; }

  void VisitFields(engine::FieldVisitor& v) override;

  std::string title;
  std::string iconSprite;  // sprite path
};

// Lends a ride of its own type through the bonus that lends it (BonusVehicleDataR): the ride lasts
// the bonus's time and is saved and resumed like any bonus. While nobody stands on it, the offer
// changes every caller interval.
class GetRandomVehiclePointR : public GetBonusPointR {
 public:
  std::shared_ptr<engine::Sprite> IconSprite() const override;
  std::string Title() const override;
  void GetBonus(PlayerR* player) override;
  // Nothing on offer shows no bubble.
  void OnPlayerEnter(PlayerR* player) override;
  // Another vehicle of the point's type on offer: never the one on offer now, never the player's
  // default of that type; nothing left to offer leaves the point empty.
  void PickNewItem();
  void OnChangeDefaultVehicle(VehicleType type, VehicleDataR* data);
  BonusVehicleDataR* Offered() const { return bonusData.get(); }
  engine::GameObject* ShownModel() const { return currentModel.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> modelParent;
  KeloExtension::DelayCaller caller;  // how long one vehicle stays on offer
  VehicleType type = VehicleType::Ground;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<BonusVehicleDataR> bonusData;
  engine::Ref<engine::GameObject> currentModel;
  engine::Subscription defaultChange_;
};
