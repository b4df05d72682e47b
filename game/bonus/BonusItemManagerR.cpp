/*
 * Decides when to offer the player a bonus item, extra mariners or extra coins, and resumes saved
 * bonuses at start. The handlers for the player's moves, picks and collects check for an open
 * popup and a minimum delay, while the buy zones ask for their offers directly. Vehicles and the
 * glass tank go through OpenBonusItem, where the popup starts the bonus; mariners and coins go
 * through OpenCoinReward with a callback that pays out here. Delayed offers hold a Ref to the
 * manager and are linked to it, so none reaches a destroyed one.
 */
#include "game/bonus/BonusItemManagerR.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "foundation/gui/GUIController.h"
#include "game/facilities/BaseBuyZoneR.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/flow/Constants.h"
#include "game/flow/GameManagerR.h"
#include "game/player/EnvirontmentCheckerR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/ProfileAccess.h"
#include "game/profile/MarinerDataR.h"
#include "game/screens/InventoryGUIR.h"

ENGINE_COMPONENT(BonusItemManagerR);

using KeloExtension::GUI::BasePopupGUI;
using KeloExtension::GUI::GUIController;

namespace {
const engine::LogChannel kLog("[BonusItemManagerR] ");

const AquariumRemoteDataManagerR& Tuning() {
  static const AquariumRemoteDataManagerR defaults;
  const AquariumRemoteDataManagerR* remote = AquariumRemoteDataManagerR::Ins();
  return remote ? *remote : defaults;
}

void Arm(KeloExtension::DelayCaller& caller, float interval) {
  caller.SetTimeDelay(interval);
  caller.ResetNextTime();
}
}  // namespace

void BonusItemManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "configs", configs);
  engine::Field(v, "moneyAvatar", moneyAvatar);
  engine::Field(v, "bonusGlassTankCaller", bonusGlassTankCaller);
  engine::Field(v, "bonusMarinerCaller", bonusMarinerCaller);
  engine::Field(v, "bonusMoneyCaller", bonusMoneyCaller);
  engine::Field(v, "timeDelayGetBonusVehicle", timeDelayGetBonusVehicle);
}

void BonusItemManagerR::SetUp() {
  Singleton::SetUp();
  // The delays held in the fields are overwritten here by the tuning, so the tuning is the place
  // to change them.
  const AquariumRemoteDataManagerR& tuning = Tuning();
  Arm(bonusGlassTankCaller, tuning.TimeDelayGetGlassTank);
  timeDelayGetBonusVehicle = tuning.TimeDelayGetBonusVehicle;
  Arm(bonusMarinerCaller, tuning.TimeDelayBonusMariner);
  Arm(bonusMoneyCaller, tuning.TimeDelayBonusMoney);
  subscriptions_ += PlayerR::OnDivePickMariner.Listen([this](MarinerDataR* data) { OnPlayerPick(data); });
  subscriptions_ += PlayerR::OnMove.Listen([this] { OnPlayerMove(); });
  // The buy zones ask for their offers through these.
  subscriptions_ += BaseBuyZoneR::OnGetMoreMoney.Listen([this](BaseBuyZoneR*, int owed) { GetMoreMoney(owed); });
  subscriptions_ += BaseBuyZoneR::OnGetMoreMariner.Listen(
      [this](BaseBuyZoneR*, MarinerDataR* data, int units) { GetMoreMariner(data, units); });
}

void BonusItemManagerR::Start() {
  if (PlayerR* player = BonusItemDataR::Player(); player && player->MainBagData())
    bagCollect_ = player->MainBagData()->OnCollect.Listen(
        [this](MarinerBagData* mariner, engine::Transform* point) { OnPlayerCollect(mariner, point); });
  const BonusItemConfigsR* c = Configs();
  if (!c) {
    kLog.Warning(gameObject()->Path() + ": no configs; no bonus is offered or resumed");
    return;
  }
  // Only the item that was started last for its type takes the saved time back.
  for (const auto& ref : c->AllBonusItems) {
    BonusItemDataR* item = ref.Get();
    if (!item) continue;
    // Items of one type read the same saved time, so left is above zero for all of them and the
    // ActivingID test picks one. Passing left rather than TimeBonus resumes the bonus: 20 seconds
    // of 60 go on as 20.
    const float left = item->TimeRemain();
    if (left > 0 && item->ActivingID() == item->ID) item->Bonus(left);
  }
}

void BonusItemManagerR::OnDestroy() {
  // The listeners capture this, so they go before the base class tears down the rest.
  subscriptions_.Clear();
  bagCollect_.Reset();
  Singleton::OnDestroy();
}

void BonusItemManagerR::Update() {
  using engine::Input;
  // While b is held, 1 offers a vehicle and 2 the glass tank, without the level and delay tests of
  // the usual offers.
  if (!Input::GetKey("b")) return;
  if (Input::GetKeyDown("1")) GetRandomBonus();
  if (Input::GetKeyDown("2") && Configs()) OpenBonusItem(Configs()->BonusGlassTank.Get());
}

void BonusItemManagerR::OnPlayerMove() {
  if (BasePopupGUI::HasOpeningPopup() || DataManagerR::Level() < Tuning().LevelUnlockGetBonusVehicle) return;
  // Adds up only frames in which OnMove comes, no popup is open and the level is reached; with a
  // delay of 60, a minute without moves adds nothing.
  timeRunGetBonusVehicle += world().time.deltaTime;
  if (timeRunGetBonusVehicle < timeDelayGetBonusVehicle) return;
  // Reset before the draw, so a try that finds no vehicle also waits the full delay.
  timeRunGetBonusVehicle = 0;
  GetRandomBonus();
}

void BonusItemManagerR::GetRandomBonus() {
  if (BonusVehicleDataR* vehicle = GetBonusVehicle()) OpenBonusItem(vehicle);
}

// Picks at random among the vehicles for where the player is, water at sea and ground elsewhere.
// CanTurnOn goes by type, so a running bonus rules out each item sharing its TypeID, and the ride
// that is already the default is skipped. Null when nothing remains.
BonusVehicleDataR* BonusItemManagerR::GetBonusVehicle() {
  const BonusItemConfigsR* c = Configs();
  if (!c) return nullptr;
  PlayerR* player = BonusItemDataR::Player();
  const bool atSea = player && player->environtmentChecker() && player->environtmentChecker()->IsOnSea;
  const VehicleType type = atSea ? VehicleType::Water : VehicleType::Ground;
  const auto& list = atSea ? c->BonusWaterVehicles : c->BonusGroundVehicles;
  const ListVehicleDataR* vehicles = ProfileAccess::VehicleCatalog();
  const std::string usingID = vehicles ? vehicles->GetDefaultVehicleID(type) : std::string();
  std::vector<BonusVehicleDataR*> offers;
  for (const auto& ref : list) {
    BonusVehicleDataR* item = ref.Get();
    if (!item || !item->CanTurnOn()) continue;
    if (item->BonusVehicle && item->BonusVehicle->ID == usingID) continue;
    offers.push_back(item);
  }
  if (offers.empty()) return nullptr;
  return offers[static_cast<size_t>(world().random.Range(0, static_cast<int>(offers.size())))];
}

void BonusItemManagerR::OnPlayerCollect(MarinerBagData*, engine::Transform*) {
  PlayerR* player = BonusItemDataR::Player();
  BagDataR* bag = player ? player->MainBagData() : nullptr;
  const BonusItemConfigsR* c = Configs();
  BonusItemDataR* glass = c ? c->BonusGlassTank.Get() : nullptr;
  if (!bag || !glass || bag->IsInfinityCapacity() || bag->GetCount() < bag->Capacity()) return;
  // Call stands last, so a collect that cannot lead to an offer never asks it. The popup test is
  // made here and again after the delay, as another popup may open in between.
  if (!glass->CanTurnOn() || BasePopupGUI::HasOpeningPopup() || !bonusGlassTankCaller.Call()) return;
  std::shared_ptr<BonusItemDataR> item = SharedRecord(glass);
  engine::Ref<BonusItemManagerR> self = this;
  engine::Tweens::DelayedCall(kGlassTankOfferDelay, [self, item] {
    if (self && !BasePopupGUI::HasOpeningPopup()) self->OpenBonusItem(item.get());
  }).SetLink(this);
}

void BonusItemManagerR::OnPlayerPick(MarinerDataR* data) {
  if (!data || BasePopupGUI::HasOpeningPopup() || !bonusMarinerCaller.Call()) return;
  const GameManagerR* gm = GameManagerR::Ins();
  const int units = gm && gm->Configs() ? gm->Configs()->BaseStaticMarinerUnit : AquariumConfigsR{}.BaseStaticMarinerUnit;
  // Shares ownership, because the offer opens after a delay and the raw pointer may not last that
  // long.
  std::shared_ptr<MarinerDataR> kind = SharedRecord(data);
  engine::Ref<BonusItemManagerR> self = this;
  engine::Tweens::DelayedCall(kMarinerOfferDelay, [self, kind, units] {
    if (self && !BasePopupGUI::HasOpeningPopup()) self->GetMoreMariner(kind.get(), units);
  }).SetLink(this);
}

void BonusItemManagerR::CheckShowGetMoreMariner(MarinerDataR* data, int quantity) {
  if (!BasePopupGUI::HasOpeningPopup()) GetMoreMariner(data, quantity);
}

void BonusItemManagerR::GetMoreMariner(MarinerDataR* marinerData, int quantity) {
  if (!marinerData || quantity <= 0) return;
  std::shared_ptr<MarinerDataR> kind = SharedRecord(marinerData);
  OpenCoinReward("More " + marinerData->Name, marinerData->GetBigAvatar(), "x" + std::to_string(quantity),
                 [kind, quantity](bool rewarded) {
                   if (rewarded) {
                     if (PlayerR* player = BonusItemDataR::Player()) player->Collect(kind.get(), quantity);
                   } else if (GameManagerR* gm = GameManagerR::Ins()) {
                     ++gm->NumCloseMoreMariner;
                   }
                 });
}

void BonusItemManagerR::BonusMoney(int totalMoney) {
  if (!bonusMoneyCaller.Call()) return;
  engine::Ref<BonusItemManagerR> self = this;
  engine::Tweens::DelayedCall(kMoneyOfferDelay, [self, totalMoney] {
    if (self) self->GetMoreMoney(totalMoney);
  }).SetLink(this);
}

// percent is a fraction: 0.5 of 101 is 50.5 and pays 50. The product is taken in double, which
// holds every int exactly, and capped before the cast, as converting a value beyond int is
// undefined. Zero, negative and NaN products pay 0.
int BonusItemManagerR::MoneyReward(int totalMoney, float percent) {
  const double reward = static_cast<double>(percent) * static_cast<double>(totalMoney);
  if (!(reward > 0)) return 0;
  return static_cast<int>(std::min(std::floor(reward), static_cast<double>(std::numeric_limits<int>::max())));
}

void BonusItemManagerR::GetMoreMoney(int totalMoney) {
  const int reward = MoneyReward(totalMoney, Tuning().CollectMoneyBonusPercent);
  if (reward <= 0) return;
  OpenCoinReward("More Coin", BaseData::LoadSprite(moneyAvatar), "+" + std::to_string(reward), [reward](bool rewarded) {
    if (!rewarded) return;
    kLog.Info("Earn money reward");
    InventoryGUIR::Earn(reward);
  });
}

bool BonusItemManagerR::OpenCoinReward(const std::string& title, std::shared_ptr<engine::Sprite> icon,
                                       const std::string& reward, CoinRewardGUIR::ResultAction onResult) {
  GUIController* gui = GUIController::Ins();
  // On this path onResult is never called, so neither a reward nor a refusal is counted; the flag
  // limits the warning to the first drop.
  if (!gui || !gui->GetGUI(GuiNameR::CoinReward)) {
    // The popup may not exist in this build: the offer is dropped, the game goes on.
    if (!warnedNoCoinReward_) kLog.Warning("no " + GuiNameR::CoinReward + " screen; the offer \"" + title + "\" is dropped");
    warnedNoCoinReward_ = true;
    return false;
  }
  // The parameters travel by position and exact type, so the screen must read them as title, icon,
  // reward and callback in this order.
  gui->ShowGUI(GuiNameR::CoinReward, KeloExtension::GUI::GuiParams{title, std::move(icon), reward, std::move(onResult)});
  return true;
}

void BonusItemManagerR::OpenBonusItem(BonusItemDataR* item) {
  if (!item) return;
  // item goes in as a BonusItemDataR*, even for a vehicle, which is the first type ItemOf in the
  // popup tries.
  if (GUIController* gui = GUIController::Ins())
    gui->ShowGUI(GuiNameR::BonusItem, KeloExtension::GUI::GuiParams{item});
  else
    kLog.Warning("no GUIController in the scene; cannot offer " + item->ID);
}
