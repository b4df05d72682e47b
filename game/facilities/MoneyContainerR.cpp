#include "game/facilities/MoneyContainerR.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Saturating.h"
#include "game/bonus/BonusItemManagerR.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/flow/Constants.h"
#include "game/player/PlayerR.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/screens/InventoryGUIR.h"

ENGINE_COMPONENT(MoneyContainerR);

void MoneyContainerR::VisitFields(engine::FieldVisitor& v) {
  DynamicPositionProductContainerR::VisitFields(v);
  engine::Field(v, "defaultMoney", defaultMoney);
  engine::Field(v, "defaultMoneyValue", defaultMoneyValue);
}

std::string MoneyContainerR::Key(const std::string& prefix) {
  const std::string id = UniqueID();
  // Callers must test for the empty result; without it, piles that have no identifier would share
  // the bare prefix as one key.
  return id.empty() ? std::string() : prefix + id;
}

int MoneyContainerR::MoneyReceived() {
  const std::string key = Key(MONEY_RECEIVE_KEY);
  return key.empty() ? 0 : SaveStore().GetInt(key, 0);
}

void MoneyContainerR::SetMoneyReceived(int money) {
  const std::string key = Key(MONEY_RECEIVE_KEY);
  if (key.empty()) {
    ProductCountKey();  // says, once, that the pile has no identifier
    return;
  }
  SaveStore().SetInt(key, money);
}

void MoneyContainerR::AddMoney(int money) {
  SetMoneyReceived(engine::CountOf(engine::SaturatingAdd(MoneyReceived(), money)));
}

void MoneyContainerR::Load() {
  DynamicPositionProductContainerR::Load();
  const std::string key = Key(DataKeysR::GENERATE_FIRST_MONEY);
  if (key.empty() || SaveStoreExtension::GetBool(key)) return;
  int laidOut = 0;
  while (laidOut < defaultMoney && GenerateObject()) ++laidOut;
  // The stacks pay what they show; the amount and the flag land in the same save.
  if (laidOut > 0 && defaultMoneyValue > 0)
    AddMoney(static_cast<int>(std::min<long long>(static_cast<long long>(laidOut) * defaultMoneyValue, INT32_MAX)));
  SaveStoreExtension::SetBool(key, true);
}

void MoneyContainerR::OnPlayerEnter(PlayerR* player) {
  DynamicPositionProductContainerR::OnPlayerEnter(player);
  const AquariumRemoteDataManagerR* tuning = AquariumRemoteDataManagerR::Ins();
  const int stackToBonus = tuning ? tuning->MoneyStackToBonus : AquariumRemoteDataManagerR().MoneyStackToBonus;
  if (ProductCount() >= stackToBonus) {
    OnCollectMoney();
    if (BonusItemManagerR* bonus = BonusItemManagerR::Ins()) bonus->BonusMoney(MoneyToPay());
  }
  // The amount leaves the pile only when the flight credits it (however the flight ends), in the
  // same save as the coins; until then it is kept from being paid twice.
  if (const int waiting = MoneyToPay(); waiting > 0) {
    inFlight_ += waiting;
    engine::Ref<MoneyContainerR> self = this;
    InventoryGUIR::Earn(waiting, [self, key = Key(MONEY_RECEIVE_KEY), waiting] {
      engine::PrefsStore& store = SaveStore();
      store.SetInt(key, std::max(0, store.GetInt(key, 0) - waiting));
      if (self) self->inFlight_ -= waiting;
    });
  }
  while (ProductR* item = PopLastObject()) item->CollectBy(player);
}
