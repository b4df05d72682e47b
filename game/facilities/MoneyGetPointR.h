#pragma once
// MoneyGetPointR: a money point in the map — the player steps on it and receives a sum that grows
// with the level; the point then hides and comes back after a cool-down. A bonus point of its own
// kind: with an offer bubble it asks for an ad (or collectibles) first, without one it is free.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "game/bonus/GetBonusPointR.h"
#include "game/facilities/ProductR.h"
#include "game/player/PlayerTriggers.h"

class MoneyGetPointR : public GetOtherBonusPointR, public IPlayerEnterTrigger, public IPlayerExitTrigger {
 public:
  static constexpr int FlyingItems = 5;
  static constexpr float ItemInterval = 0.05f;

  // moneyReward = baseMoneyReward x the level; the title shows "+{moneyReward}".
  void OnChangeLevel();
  // Pays moneyReward through the coin bar, flies five money items from the point to the player,
  // hides the point and shows it again after timeCoolDown seconds.
  void GetBonus(PlayerR* player) override;
  // From the player's own trigger dispatch, not a PlayerTrigger of the point.
  void OnPlayerEnter(PlayerR* player) override;
  void OnPlayerExit(PlayerR* player) override { GetOtherBonusPointR::OnPlayerExit(player); }
  bool IsCoolingDown() const { return coolDown.IsActive(); }

  void VisitFields(engine::FieldVisitor& v) override;

  int baseMoneyReward = 10;
  float timeCoolDown = 5;
  engine::Ref<ProductR> moneyTemplate;     // the items that fly to the player (no value of their own)
  engine::Ref<engine::TextMesh> titleText;  // shows the title
  int moneyReward = 0;
  engine::Tween coolDown;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FlyItemsTo(PlayerR* player);

  engine::Subscription levelUp_;
};
