#include "game/facilities/MoneyContainerR.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Saturating.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/flow/Constants.h"
#include "game/player/PlayerR.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/screens/InventoryGUIR.h"

ENGINE_COMPONENT(MoneyContainerR);

void MoneyContainerR::VisitFields(engine::FieldVisitor& v) {
  DynamicPositionProductContainerR::VisitFields(v);
  engine::Field(v, "defaultMoney", defaultMoney);
}

std::string MoneyContainerR::Key(const std::string& prefix) {
  const std::string id = UniqueID();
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
  for (int i = 0; i < defaultMoney; ++i)
    if (!GenerateObject()) break;
  SaveStoreExtension::SetBool(key, true);
}

void MoneyContainerR::OnPlayerEnter(PlayerR* player) {
  DynamicPositionProductContainerR::OnPlayerEnter(player);
  const AquariumRemoteDataManagerR* tuning = AquariumRemoteDataManagerR::Ins();
  const int stackToBonus = tuning ? tuning->MoneyStackToBonus : AquariumRemoteDataManagerR().MoneyStackToBonus;
  if (ProductCount() >= stackToBonus) OnCollectMoney();
  // The amount leaves the pile before the flight starts; the flight credits it however it ends.
  if (const int waiting = MoneyReceived(); waiting > 0) {
    SetMoneyReceived(0);
    InventoryGUIR::Earn(waiting);
  }
  while (ProductR* item = PopLastObject()) item->CollectBy(player);
}
