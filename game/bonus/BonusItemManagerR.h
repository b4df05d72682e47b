#pragma once
// BonusItemManagerR: the map's bonus offers. It resumes the bonuses a quit interrupted, offers
// the glass tank when the bag is full, a vehicle after a while of walking, more creatures after
// a dive pick and more money after a big money pile or for a buy zone, each gated by its caller
// and never over another popup (the money pile's offer excepted).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/common/Caller.h"
#include "foundation/common/Singleton.h"
#include "game/bonus/BonusItemDataR.h"
#include "game/rewards/CoinRewardGUIR.h"

namespace engine {
class Transform;
}
class MarinerDataR;
struct MarinerBagData;

class BonusItemManagerR : public KeloExtension::Singleton<BonusItemManagerR> {
 public:
  static constexpr float kGlassTankOfferDelay = 2.0f;
  static constexpr float kMarinerOfferDelay = 1.5f;
  static constexpr float kMoneyOfferDelay = 1.0f;

  const BonusItemConfigsR* Configs() const { return configs.Get(); }
  // A vehicle offer, when one is left to make.
  void GetRandomBonus();
  BonusVehicleDataR* GetBonusVehicle();
  void OnPlayerMove();
  void OnPlayerCollect(MarinerBagData* mariner, engine::Transform* point);
  void OnPlayerPick(MarinerDataR* data);
  void CheckShowGetMoreMariner(MarinerDataR* data, int quantity);
  // The coin reward popup offering `quantity` more of the kind for a rewarded ad.
  void GetMoreMariner(MarinerDataR* marinerData, int quantity);
  // A money pile of `totalMoney` was collected: the money offer, at most once per its caller.
  void BonusMoney(int totalMoney);
  // The coin reward popup offering CollectMoneyBonusPercent of `totalMoney` for a rewarded ad.
  void GetMoreMoney(int totalMoney);
  // The money offer's reward for `totalMoney`, truncated.
  static int MoneyReward(int totalMoney, float percent);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::AssetRef<BonusItemConfigsR> configs;
  std::string moneyAvatar;  // sprite path
  KeloExtension::DelayCaller bonusGlassTankCaller, bonusMarinerCaller, bonusMoneyCaller;
  float timeDelayGetBonusVehicle = 150;
  float timeRunGetBonusVehicle = 0;

 protected:
  void SetUp() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Opens the coin reward popup with the four values it reads; false (with one log line) where
  // the screen does not exist.
  bool OpenCoinReward(const std::string& title, std::shared_ptr<engine::Sprite> icon, const std::string& reward,
                      CoinRewardGUIR::ResultAction onResult);
  void OpenBonusItem(BonusItemDataR* item);

  engine::SubscriptionSet subscriptions_;
  engine::Subscription bagCollect_;
  bool warnedNoCoinReward_ = false;
};
