#pragma once
// AquariumQuestR: the map's wiring from play to the daily quests — creatures caught, creatures
// released into tanks, coins earned and spent, vehicle rides. One per map.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/daily/DailyQuestDataR.h"

class AquariumQuestR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  void OnBagAddCount(int addCount);
  void OnEarnMoney(int money);
  void OnUseMoney(int money);
  void OnFillFishTank();
  // One vehicle ride begun (a ride bonus started).
  void OnGetBonusVehicle();

  engine::AssetRef<DailyQuestDataR> collectFishQuest, fillFishTankQuest, earnMoneyQuest, useMoneyQuest,
      bonusVehicleQuest;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static void Progress(const engine::AssetRef<DailyQuestDataR>& quest, int num);
  engine::SubscriptionSet subs_;
};
