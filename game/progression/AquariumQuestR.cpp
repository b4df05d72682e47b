/*
 * Turns game events into daily quest progress. Start() subscribes to the player's bag and to four
 * static events, each handler passes an amount for one quest to Progress(), and OnDestroy() drops
 * the subscriptions. Bag and money events bring their own amount, while a tank push or a vehicle
 * bonus counts as one.
 */
#include "game/progression/AquariumQuestR.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/bonus/BonusItemDataR.h"
#include "game/facilities/FishTankR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/player/FisherManR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"

ENGINE_COMPONENT(AquariumQuestR);

void AquariumQuestR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "collectFishQuest", collectFishQuest);
  engine::Field(v, "fillFishTankQuest", fillFishTankQuest);
  engine::Field(v, "earnMoneyQuest", earnMoneyQuest);
  engine::Field(v, "useMoneyQuest", useMoneyQuest);
  engine::Field(v, "bonusVehicleQuest", bonusVehicleQuest);
}

void AquariumQuestR::Start() {
  // The bag is reached through the map and then its player, so both must exist before this runs;
  // otherwise only the other four quests count.
  AquariumManagerR* map = AquariumManagerR::Ins();
  FisherManR* player = map ? map->Player() : nullptr;
  if (BagDataR* bag = player ? player->MainBagData() : nullptr)
    subs_ += bag->OnAdd.Listen(this, &AquariumQuestR::OnBagAddCount);
  else
    engine::Log::Warning("[AquariumQuestR] no player bag: the catching quest does not count");
  subs_ += DataManagerR::OnEarnedMoney.Listen(this, &AquariumQuestR::OnEarnMoney);
  subs_ += DataManagerR::OnUseMoney.Listen(this, &AquariumQuestR::OnUseMoney);
  subs_ += FishTankR::OnPushFishStatic.Listen(this, &AquariumQuestR::OnFillFishTank);
  subs_ += BonusVehicleDataR::OnGetBonus.Listen([this](BonusVehicleDataR*) { OnGetBonusVehicle(); });
}

// The static events outlive this component, so handlers bound to it must not stay registered.
void AquariumQuestR::OnDestroy() { subs_.Clear(); }

void AquariumQuestR::Progress(const engine::AssetRef<DailyQuestDataR>& quest, int num) {
  // A quest reference that gives no record is skipped, so a map can leave a quest out.
  if (DailyQuestDataR* q = quest.Get()) q->IncreaseProgress(num);
}

void AquariumQuestR::OnBagAddCount(int addCount) { Progress(collectFishQuest, addCount); }
void AquariumQuestR::OnEarnMoney(int money) { Progress(earnMoneyQuest, money); }
void AquariumQuestR::OnUseMoney(int money) { Progress(useMoneyQuest, money); }
void AquariumQuestR::OnFillFishTank() { Progress(fillFishTankQuest, 1); }
void AquariumQuestR::OnGetBonusVehicle() { Progress(bonusVehicleQuest, 1); }
