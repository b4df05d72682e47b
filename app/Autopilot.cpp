#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/gui/BaseGUI.h"
#include "game/bots/BuyerBotR.h"
#include "game/bots/WorkerBotR.h"
#include "game/daily/DailyRewardGUIR.h"
#include "game/facilities/BaseBuyZoneR.h"
#include "game/facilities/CashierDeskR.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/facilities/MoneyContainerR.h"
#include "game/facilities/MoneyProductR.h"
#include "game/facilities/ReleaseFishPointR.h"
#include "game/screens/ActionBubbleFUIR.h"
#include "game/facilities/ShowGUIPointR.h"
#include "game/flow/Constants.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/UpgradeDataR.h"
#include "game/progression/UpgradeGUIR.h"
#include "game/sealife/FishManagerR.h"
#include "game/sealife/FishR.h"
#include "services/consent/PopupGDPR.h"
#include "services/sdk/AppOpenSdk.h"
#include "services/sdk/MediationSdk.h"
#include "minigame/GamePlayMiniGameGUI.h"
#include "minigame/MinigameManager.h"
#include "minigame/Pipe.h"
#include "minigame/PipeSolver.h"
#include "minigame/UIWinMiniGame.h"

namespace app {

namespace {

const engine::LogChannel kLog("[Autopilot]");

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

template <class T>
std::vector<T*> Live(engine::World& w) {
  return w.FindObjectsOfType<T>();  // active ones only: hidden zones and parked creatures are not there
}

}  // namespace

const char* Autopilot::GoalName(Goal g) {
  switch (g) {
    case Goal::Wait: return "wait";
    case Goal::Ride: return "ride";
    case Goal::ClosePopup: return "close popup";
    case Goal::Buy: return "buy";
    case Goal::Upgrade: return "upgrade";
    case Goal::Deliver: return "deliver";
    case Goal::Serve: return "serve counter";
    case Goal::Collect: return "collect money";
    case Goal::Catch: return "catch";
    case Goal::Release: return "release";
    case Goal::Explore: return "explore";
    case Goal::Repair: return "repair tank";
    case Goal::PlayPipes: return "play pipes";
    case Goal::Tutorial: return "tutorial";
    case Goal::Shop: return "shop";
    case Goal::Dive: return "dive";
    case Goal::Sail: return "sail";
    case Goal::Bonus: return "take bonus";
  }
  return "?";
}

Autopilot::Autopilot(engine::World& world) : world_(world) {
  world_.AddSystem(this);
  // Only counted, for the run's log: the pilot learns of a sale as a player hears the till.
  upgradeSub_ = UpgradeDataR::OnUpgrade.Listen([this](UpgradeDataR*) { ++upgradesBought_; });
  cashSub_ = CashierDeskR::OnCash.Listen([this](int money) {
    takings_ += money;
    ++buyersServed_;
  });
  WatchShopPurchases();
}

Autopilot::~Autopilot() {
  world_.RemoveSystem(this);
  std::string line = "goals chosen:";
  for (const auto& [name, n] : goalCounts_) line += " " + name + " " + std::to_string(n) + ",";
  if (!goalCounts_.empty()) line.pop_back();
  kLog.Info(line);
  kLog.Info("upgrades bought: " + std::to_string(upgradesBought_));
  kLog.Info("shop purchases: " + std::to_string(shopPurchases_));
  kLog.Info("deep dives: " + std::to_string(dives_) + ", boat trips: " + std::to_string(trips_));
  kLog.Info("bonus ads asked for: " + std::to_string(bonusAdsAsked_));
  kLog.Info("counter takings: " + std::to_string(takings_) + " from " + std::to_string(buyersServed_) + " buyers");
}

void Autopilot::OnFrameStart() {
  engine::Input* input = world_.GetService<engine::Input>();
  if (!input) return;
  if (PickScreenInTheWay() || PickScreenTutorial() || PickUpgradeScreen() || PickShopScreens()) {
    input->SetScriptedJoystick({0, 0});
    return;
  }
  // The player is looked for only while there is none: a scene-wide search every frame costs
  // more than the rest of the pilot.
  if (!player_ || !player_->gameObject()->ActiveInHierarchy()) {
    player_ = nullptr;
    for (PlayerR* p : Live<PlayerR>(world_))
      if (p->IsActiving) player_ = p;
  }
  PlayerR* player = player_.Get();
  // The calendar comes up out at sea too, and so do the level-up and reward popups: answered as
  // ashore, with the boat stopped meanwhile.
  if ((!player || !player->IsActiving) &&
      (PickDailyReward() || (OnBoat() && (PickRewardPopup() || PickBonusPopup() || PickPopup())))) {
    input->SetScriptedJoystick({0, 0});
    return;
  }
  if ((!player || !player->IsActiving) && SailShip(*input)) return;
  if (!player || !player->IsActiving) {
    input->SetScriptedJoystick({0, 0});
    if (!PlayPipes()) goal_ = Goal::Wait;
    return;
  }
  const double now = world_.time.time;
  if (now >= nextDecision_) {
    nextDecision_ = now + kDecideEvery;
    Decide(*player);
  }
  // In steps of 0.02, so that a recording of the run (which keeps changes of 0.01 and
  // more, written to four places) replays the very same stick.
  // (A division, correctly rounded, gives the float a written value reads back as.)
  const engine::Vector2 stick = glm::round(Steer(*player) * kStickSteps) / kStickSteps;
  input->SetScriptedJoystick(stick);
}

void Autopilot::SetGoal(Goal g, const Target& t) {
  if (g != goal_ || t.id != target_.id) {
    ++goalCounts_[GoalName(g)];
    if (std::getenv("AQUARIUM_AUTOPILOT_TRACE"))
      kLog.Info(std::string(GoalName(g)) + " at " + std::to_string(t.position.x) + "," + std::to_string(t.position.z) +
                " (t=" + std::to_string(world_.time.time) + ")");
    bestDistance_ = 1e9f;
    lastProgressTime_ = world_.time.time;
    detours_ = 0;
  }
  goal_ = g;
  target_ = t;
}

bool Autopilot::Avoided(const void* id) const {
  auto it = avoidUntil_.find(id);
  return it != avoidUntil_.end() && it->second > world_.time.time;
}

// Goals in the order a player would weigh them: what is in the way, then progress (a zone it
// can pay), then emptying a full bag (the tanks buyers take from), a queue at the counter worth
// the walk, an upgrade it can spare the coins for (once the first sale is made), catching for a
// buyer kept waiting at an empty tank, money a zone waits for, catching what a tank or zone
// wants, emptying a partial bag;
// a short queue and the rest of the money when nothing else is left.
void Autopilot::Decide(PlayerR& player) {
  seen_ = {};
  std::erase_if(avoidUntil_, [now = world_.time.time](const auto& a) { return a.second <= now; });
  NoteMilestones();
  if (PickDailyReward()) return;
  if (PickRewardPopup() || WaitForInterstitial()) return;
  if (PickDailyQuests()) return;
  if (PickBonusPopup()) return;
  if (PickPopup()) return;
  if (KeepSeaGoal(player)) return;
  if (PickRepair(player)) return;
  if (PickTutorialArrow(player)) return;
  if (PickBuyZone(player)) return;
  if (PickTank(player, /*onlyIfFull=*/true)) return;
  if (PickCounter(/*onlyIfUrgent=*/true)) return;
  // Detours that cost coins or time wait until the first sale, the end of the first-time chain.
  if (!SavingForTheFirstSale()) {
    if (PickUpgradeStation(player)) return;
    if (PickVehiclePoint(player)) return;
    if (PickShopButton()) return;
  }
  if (PickCreature(player, /*onlyIfAwaited=*/true)) return;
  if (PickMoney(player, /*onlyIfNeeded=*/true)) return;
  if (PickSeaFloor(player)) return;
  if (PickBoat(player)) return;
  if (PickBonusPoint(player)) return;
  if (PickCreature(player, /*onlyIfAwaited=*/false)) return;
  if (PickTank(player, /*onlyIfFull=*/false)) return;
  if (PickCounter(/*onlyIfUrgent=*/false)) return;
  if (PickMoney(player, /*onlyIfNeeded=*/false)) return;
  if (PickRelease(player)) return;
  PickExplore(player);
}

bool Autopilot::SavingForTheFirstSale() {
  if (!CashierDeskR::IsFirstCash()) return false;
  // A map without a counter has no first sale to wait for. The counter is looked for once a map
  // (the reference lets go when the scene goes), not at every decision.
  if (!mapCounter_) {
    const std::vector<CashierDeskR*> desks = world_.FindObjectsOfType<CashierDeskR>(/*includeInactive=*/true);
    if (!desks.empty()) mapCounter_ = desks.front();
  }
  return mapCounter_.Get() != nullptr;
}

const std::vector<MoneyContainerR*>& Autopilot::Piles() { return Seen<MoneyContainerR>(); }
const std::vector<MoneyProductR*>& Autopilot::Notes() { return Seen<MoneyProductR>(); }
const std::vector<BuyerBotR*>& Autopilot::Buyers() { return Seen<BuyerBotR>(); }
const std::vector<FishTankR*>& Autopilot::Tanks() { return Seen<FishTankR>(); }
const std::vector<BaseBuyZoneR*>& Autopilot::Zones() { return Seen<BaseBuyZoneR>(); }
const std::vector<FishR*>& Autopilot::Fishes() { return Seen<FishR>(); }
const std::vector<CashierDeskR*>& Autopilot::Desks() { return Seen<CashierDeskR>(); }

namespace {

int DrawOrder(const engine::Component& screen) {
  const engine::Canvas* canvas = screen.GetComponentInParent<engine::Canvas>(true);
  return canvas ? canvas->sortingOrder : 0;
}

}  // namespace

bool Autopilot::Covered(const engine::Component& screen) {
  using KeloExtension::GUI::BasePopupGUI;
  if (!BasePopupGUI::HasOpeningPopup()) return false;
  const int order = DrawOrder(screen);
  for (BasePopupGUI* popup : Live<BasePopupGUI>(world_))
    if (popup != &screen && popup->IsCountedOpen() && DrawOrder(*popup) > order) return true;
  return false;
}

bool Autopilot::PickPopup() {
  using KeloExtension::GUI::BasePopupGUI;
  if (!BasePopupGUI::HasOpeningPopup()) return false;
  // The one drawn on top first: a tap on one below would land on the one above.
  std::vector<BasePopupGUI*> open;
  for (BasePopupGUI* popup : Live<BasePopupGUI>(world_))
    if (popup->IsCountedOpen()) open.push_back(popup);
  std::stable_sort(open.begin(), open.end(),
                   [](const BasePopupGUI* a, const BasePopupGUI* b) { return DrawOrder(*a) > DrawOrder(*b); });
  for (BasePopupGUI* popup : open) {
    for (const auto& button : popup->closeButtons) {
      if (!button || !button->gameObject()->ActiveInHierarchy()) continue;
      auto* rect = button->GetComponent<engine::RectTransform>();
      if (!rect) continue;
      const engine::Rect r = rect->WorldRect();
      Target t;
      t.position = engine::Vector3(0.0f);
      t.standStill = true;
      t.id = popup;
      SetGoal(Goal::ClosePopup, t);
      if (world_.time.unscaledTime >= nextTap_) {
        nextTap_ = world_.time.unscaledTime + 0.5f;  // give its closing animation time
        TapWidget({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
      }
      return true;
    }
  }
  return false;
}

// The consent question of a first launch is answered (yes, as most players do); an ad on screen
// is watched to its end and then closed.
bool Autopilot::PickScreenInTheWay() {
  engine::Button* button = nullptr;
  bool inTheWay = false;
  PopupGDPR* consent = PopupGDPR::Ins();
  if (consent && consent->IsAsking()) {
    inTheWay = true;
    button = consent->btnAgree.Get();
  } else {
    sdk::StandInAdView* ad = nullptr;
    if (auto* mediation = world_.GetService<sdk::MediationSdk>()) ad = mediation->ShowingAd();
    if (auto* appOpen = world_.GetService<sdk::AppOpenSdk>(); appOpen && !ad) ad = appOpen->ShowingAd();
    if (ad) {
      inTheWay = true;
      if (ad->HasEnded()) button = ad->closeButton.Get();
    }
  }
  if (!inTheWay) {
    screenSeenAt_.reset();
    return false;
  }
  goal_ = Goal::ClosePopup;
  if (!screenSeenAt_) screenSeenAt_ = world_.time.unscaledTime;
  // A player reads before tapping, and the screen's opening animation has settled by then.
  if (!button || !button->gameObject()->ActiveInHierarchy() || world_.time.unscaledTime < *screenSeenAt_ + 0.6f ||
      world_.time.unscaledTime < nextTap_)
    return true;
  auto* rect = button->GetComponent<engine::RectTransform>();
  if (!rect) return true;
  const engine::Rect r = rect->WorldRect();
  ++goalCounts_[GoalName(Goal::ClosePopup)];
  nextTap_ = world_.time.unscaledTime + 0.5f;
  TapWidget({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  return true;
}

void Autopilot::TapWidget(const engine::Vector2& p) {
  engine::Input& input = engine::Input::Of(world_);
  input.QueuePointer(0, p, engine::Input::PointerAction::Down);
  input.QueuePointer(0, p, engine::Input::PointerAction::Up);
  kLog.Info("tap at " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
}

bool Autopilot::WorthUpgrading(const UpgradeDataR& data) {
  if (data.IsMaxLevel() || !data.IsUnlocked()) return false;  // locked: nothing in the world takes it yet
  if (data.OwnerName != "Worker") return true;
  for (WorkerBotR* w : Live<WorkerBotR>(world_))  // the workers' speed is worth it once one works
    if (LockedFeatureR* l = w->Locked(); !l || l->IsUnlocked()) return true;
  return false;
}

int Autopilot::AffordableUpgradePrice() {
  const DataManagerR* profile = DataManagerR::Ins();
  const ListUpgradeDatasR* list = profile ? profile->UpgradeDatas.get() : nullptr;
  if (!list) return -1;
  const float spare = static_cast<float>(DataManagerR::Coin()) * kUpgradeSpareShare;
  int best = -1;
  for (const auto& ref : list->Datas) {
    const UpgradeDataR* data = ref.Get();
    if (!data || data->IsMaxLevel()) continue;
    const UpgradeLevel* next = data->CurrentUpgradeLevel();
    if (!next || static_cast<float>(next->Cost) > spare || !WorthUpgrading(*data)) continue;  // the price first: it is cheap to ask
    if (best < 0 || next->Cost < best) best = next->Cost;
  }
  return best;
}

bool Autopilot::PickUpgradeStation(PlayerR& player) {
  (void)player;
  if (AffordableUpgradePrice() < 0) return false;
  for (ShowGUIPointR* station : Live<ShowGUIPointR>(world_)) {
    if (station->GuiName() != GuiNameR::Upgrade || !station->IsUnlocked() || Avoided(station)) continue;
    // The gauge fills while the player stands in it.
    StandOn(Goal::Upgrade, *station);
    return true;
  }
  return false;
}

bool Autopilot::PickUpgradeScreen() {
  UpgradeGUIR* screen = nullptr;
  for (UpgradeGUIR* s : Live<UpgradeGUIR>(world_)) screen = s;
  if (!screen) {
    upgradeScreenSeen_ = false;
    return false;
  }
  if (Covered(*screen)) return false;  // what lies on top of it is answered first
  goal_ = Goal::Upgrade;
  if (!std::exchange(upgradeScreenSeen_, true)) nextTap_ = world_.time.unscaledTime + 0.8f;  // a look at the rows first
  // The panel steps aside for the upgrade shot; taps wait for it, and for the screen to settle.
  if (!screen->IsPanelShown() || world_.time.unscaledTime < nextTap_) return true;
  const int coins = DataManagerR::Coin();
  const float spare = static_cast<float>(coins) * kUpgradeSpareShare;
  engine::Button* tap = nullptr;
  int bestPrice = 0;
  for (const auto& ref : screen->upgradeItems) {
    const UpgradeItemR* row = ref.Get();
    if (!row || !row->currentData || !row->gameObject()->ActiveInHierarchy()) continue;
    engine::Button* coin = row->coinUpgradeButton.Get();
    if (!coin || !coin->gameObject()->ActiveInHierarchy() || !WorthUpgrading(*row->currentData)) continue;
    const int price = row->currentData->CurrentUpgradeLevel()->Cost;
    if (static_cast<float>(price) > spare || (tap && price >= bestPrice)) continue;
    tap = coin;
    bestPrice = price;
  }
  if (!tap) {
    for (const auto& b : screen->exitButtons)  // the first: the backdrop lies under the panel's middle
      if (b && b->gameObject()->ActiveInHierarchy()) {
        tap = b.Get();
        break;
      }
    for (ShowGUIPointR* station : Live<ShowGUIPointR>(world_))
      if (station->GuiName() == GuiNameR::Upgrade) avoidUntil_[station] = world_.time.time + kUpgradeStationRest;
  }
  if (!tap) return true;
  auto* rect = tap->GetComponent<engine::RectTransform>();
  if (!rect) return true;
  const engine::Rect r = rect->WorldRect();
  nextTap_ = world_.time.unscaledTime + 0.6f;
  TapWidget({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  return true;
}

bool Autopilot::PickBuyZone(PlayerR& player) {
  const int coins = DataManagerR::Coin();
  BaseBuyZoneR* best = nullptr;
  int bestPrice = 0;
  for (BaseBuyZoneR* zone : Zones()) {
    LockedFeatureR* feature = zone->Feature();
    if (feature && feature->IsUnlocked()) continue;
    if (Avoided(zone)) continue;
    const int owed = zone->OwesMoney() ? zone->MoneyRequiredQuantity() : 0;
    if (owed > coins) continue;
    if (zone->OwesCollection()) {
      MarinerDataR* kind = zone->CollectionData();
      BagDataR* bag = player.MainBagData();
      if (!bag || !bag->Has(kind)) continue;
    }
    if (!best || owed < bestPrice) {
      best = zone;
      bestPrice = owed;
    }
  }
  if (!best) return false;
  StandOn(Goal::Buy, *best);
  return true;
}

bool Autopilot::PickTank(PlayerR& player, bool onlyIfFull) {
  BagDataR* bag = player.MainBagData();
  if (!bag || bag->GetCount() <= 0) return false;
  if (onlyIfFull && bag->CanGet()) return false;
  FishTankR* best = nullptr;
  float bestDistance = 0;
  const engine::Vector3 at = player.transform()->Position();
  for (FishTankR* tank : Tanks()) {
    if (!tank->IsUnlocked() || !tank->CanGetFish() || Avoided(tank)) continue;
    MarinerDataR* kind = tank->MarinerData();
    if (!kind || !bag->Has(kind)) continue;
    const float d = FlatDistance(at, tank->transform()->Position());
    if (!best || d < bestDistance) {
      best = tank;
      bestDistance = d;
    }
  }
  if (!best) return false;
  Target t;
  t.position = best->transform()->Position();
  t.arriveRadius = 1.0f;  // beside it: its volume reaches round the glass
  t.standStill = true;
  t.id = best;
  SetGoal(Goal::Deliver, t);
  return true;
}

// Buyers queued at a counter that no cashier works: stand in its till zone until they have paid.
// The first sale ever waits for a full first queue, so the pilot waits for it too.
bool Autopilot::PickCounter(bool onlyIfUrgent) {
  CashierDeskR* desk = nullptr;
  for (CashierDeskR* d : Desks()) {
    if (d->HasCashier() || !d->trigger || Avoided(d)) continue;
    const int queued = d->QueuedCount();
    if (queued <= 0 || (CashierDeskR::IsFirstCash() && queued < d->FirstCashCustomerNum())) continue;
    desk = d;
    break;
  }
  const double now = world_.time.time;
  if (!desk) {
    queueSeenSince_ = -1;
    return false;
  }
  if (queueSeenSince_ < 0) queueSeenSince_ = now;
  const bool serving = goal_ == Goal::Serve && target_.id == desk;
  const bool urgent = desk->QueuedCount() >= std::min(kServeBatch, std::max(1, desk->QueueCount())) ||
                      CashierDeskR::IsFirstCash() || now - queueSeenSince_ >= kServeWaitLimit;
  if (onlyIfUrgent && !urgent && !serving) return false;
  Target t;
  t.position = desk->trigger->transform()->Position();
  t.arriveRadius = 0.4f;
  t.standStill = true;
  t.id = desk;
  SetGoal(Goal::Serve, t);
  return true;
}

// Money is worth a detour while a zone on sale asks for more than the pilot has; otherwise only
// money close by is picked up on the way, and the rest when there is nothing else to do.
bool Autopilot::PickMoney(PlayerR& player, bool onlyIfNeeded) {
  float reach = 1e9f;
  if (onlyIfNeeded) {
    const int coins = DataManagerR::Coin();
    const bool needed = std::any_of(Zones().begin(), Zones().end(), [coins](BaseBuyZoneR* zone) {
      LockedFeatureR* feature = zone->Feature();
      return !(feature && feature->IsUnlocked()) && zone->OwesMoney() && zone->MoneyRequiredQuantity() > coins;
    });
    if (!needed) reach = kMoneyNearby;
  }
  MoneyContainerR* best = nullptr;
  float bestDistance = 0;
  const engine::Vector3 at = player.transform()->Position();
  for (MoneyContainerR* pile : Piles()) {
    // A pile pays as the player steps onto it: what lands on it while the player stands there
    // waits for the next step, so a pile underfoot is left until the pilot comes back to it.
    if (pile->MoneyToPay() <= 0 || Avoided(pile) || player.IsStayingIn(*pile->gameObject())) continue;
    const float d = FlatDistance(at, pile->transform()->Position());
    if (d > reach) continue;
    if (!best || d < bestDistance) {
      best = pile;
      bestDistance = d;
    }
  }
  // Notes on the floor (what visitors leave) that are not already flying to the player.
  engine::Transform* self = player.transform();
  const engine::Component* bestNote = nullptr;
  for (MoneyProductR* note : Notes()) {
    if (note->Value() <= 0 || Avoided(note) || note->transform()->IsChildOf(self)) continue;
    const float d = FlatDistance(at, note->transform()->Position());
    if (d > reach) continue;
    if ((!best && !bestNote) || d < bestDistance) {
      bestNote = note;
      bestDistance = d;
    }
  }
  const engine::Component* pick = bestNote ? bestNote : static_cast<const engine::Component*>(best);
  if (!pick) return false;
  Target t;
  t.position = pick->transform()->Position();
  t.arriveRadius = 0.3f;
  t.id = pick;
  SetGoal(Goal::Collect, t);
  return true;
}

// How many of each kind the pilot still wants to carry, by kind ID: what a tank has room for
// beyond what the bag already holds for it, and what a zone on sale asks for. Kinds a buyer
// stands waiting for at an empty tank are marked first.
std::map<std::string, Autopilot::Want> Autopilot::WantedKinds(PlayerR& player) {
  std::map<std::string, Want> wanted;
  BagDataR* bag = player.MainBagData();
  auto carried = [bag](const MarinerDataR* kind) {
    const MarinerBagData* entry = bag ? bag->GetBagData(kind->ID) : nullptr;
    return entry ? entry->Quantity : 0;
  };
  for (FishTankR* tank : Tanks()) {
    MarinerDataR* kind = tank->MarinerData();
    if (!kind || !tank->IsUnlocked() || !tank->CanGetFish()) continue;
    const int room = tank->infinityCapacity ? 1 << 20 : engine::CountOf(engine::SaturatingSub(tank->Capacity(), tank->FishCount()));
    wanted[kind->ID].count = engine::SaturatingAdd(wanted[kind->ID].count, room);
  }
  for (auto& [id, want] : wanted) {
    for (FishTankR* tank : Tanks())
      if (tank->MarinerData() && tank->MarinerData()->ID == id) {
        want.count = engine::SaturatingSub(want.count, carried(tank->MarinerData()));
        break;
      }
  }
  for (BaseBuyZoneR* zone : Zones())
    if (zone->OwesCollection() && zone->CollectionData())
      wanted[zone->CollectionData()->ID].count = engine::SaturatingAdd(wanted[zone->CollectionData()->ID].count, 1);
  for (BuyerBotR* buyer : Buyers()) {
    FishTankR* tank = buyer->TargetTank();
    if (!tank || !tank->MarinerData() || !buyer->CarriedFishes().empty() || tank->CanPopFish()) continue;
    auto it = wanted.find(tank->MarinerData()->ID);
    if (it != wanted.end()) it->second.awaited = true;
  }
  std::erase_if(wanted, [](const auto& w) { return w.second.count <= 0; });
  return wanted;
}

// Only kinds some tank or zone wants: a creature nobody takes would only go back to the sea.
// A buyer waiting at an empty tank neither queues nor pays until it is refilled, so its kind may
// come before the money.
bool Autopilot::PickCreature(PlayerR& player, bool onlyIfAwaited) {
  BagDataR* bag = player.MainBagData();
  if (!bag || !bag->CanGet()) return false;
  std::map<std::string, Want> wanted = WantedKinds(player);
  if (onlyIfAwaited) std::erase_if(wanted, [](const auto& w) { return !w.second.awaited; });
  auto want = [&](FishR* fish) -> const Want* {
    const MarinerDataR* kind = fish->Data();
    auto it = kind ? wanted.find(kind->ID) : wanted.end();
    return it == wanted.end() ? nullptr : &it->second;
  };
  // Keep after the one being chased while it is still free and wanted: switching every tick
  // wastes the catch.
  if (goal_ == Goal::Catch) {
    for (FishR* fish : Fishes())
      if (fish == target_.id && fish->IsFree() && want(fish)) {
        target_.position = fish->transform()->Position();
        return true;
      }
  }
  FishR* best = nullptr;
  float bestDistance = 0;
  bool bestAwaited = false;
  const engine::Vector3 at = player.transform()->Position();
  const bool justReleased = world_.time.time < releasedUntil_;
  for (FishR* fish : Fishes()) {
    if (!fish->IsFree() || Avoided(fish)) continue;
    const Want* w = want(fish);
    if (!w) continue;
    if (justReleased && FlatDistance(fish->transform()->Position(), releasedAt_) < 10.0f) continue;
    const float d = FlatDistance(at, fish->transform()->Position());
    if (!best || (w->awaited && !bestAwaited) || (w->awaited == bestAwaited && d < bestDistance)) {
      best = fish;
      bestDistance = d;
      bestAwaited = w->awaited;
    }
  }
  if (!best) return false;
  Target t;
  t.position = best->transform()->Position();
  t.arriveRadius = 0.3f;  // keep pressing on: a catch runs while it stays in reach
  t.id = best;
  SetGoal(Goal::Catch, t);
  return true;
}

// A full bag that no tank takes goes back to the sea at the release point.
bool Autopilot::PickRelease(PlayerR& player) {
  BagDataR* bag = player.MainBagData();
  if (!bag || bag->CanGet()) return false;
  for (ReleaseFishPointR* point : Live<ReleaseFishPointR>(world_)) {
    if (Avoided(point)) continue;
    StandOn(Goal::Release, *point, 0.5f);
    releasedAt_ = point->transform()->Position();
    releasedUntil_ = world_.time.time + 20.0f;
    return true;
  }
  return false;
}

// Nothing to do in reach: swim to a seeded random spot of a sea pool open at this level, so that
// far creatures come into range and an empty sea fills again behind the player. Only pools:
// the land has edges a random spot could lie beyond.
void Autopilot::PickExplore(PlayerR& player) {
  if (goal_ == Goal::Explore && FlatDistance(player.transform()->Position(), target_.position) > 1.0f) return;
  std::vector<FishManagerR*> pools;
  for (FishManagerR* m : Live<FishManagerR>(world_))
    if (m->IsReachLevel()) pools.push_back(m);
  if (pools.empty()) {
    SetGoal(Goal::Wait, Target{});
    return;
  }
  FishManagerR* pool = pools[static_cast<size_t>(random_.Range(0, static_cast<int>(pools.size())))];
  Target t;
  t.position = pool->transform()->Position() + engine::Vector3(random_.Range(-4.0f, 4.0f), 0, random_.Range(-4.0f, 4.0f));
  t.arriveRadius = 1.0f;
  t.id = nullptr;
  SetGoal(Goal::Explore, t);
}

engine::Vector2 Autopilot::Steer(PlayerR& player) {
  if (goal_ == Goal::Wait || goal_ == Goal::ClosePopup) return {0, 0};
  const engine::Vector3 at = player.transform()->Position();
  engine::Vector2 to(target_.position.x - at.x, target_.position.z - at.z);
  const float d = glm::length(to);
  const double now = world_.time.time;
  if (d <= target_.arriveRadius) {
    lastProgressTime_ = now;
    return target_.standStill ? engine::Vector2(0, 0) : to / std::max(d, 1e-3f) * 0.3f;
  }
  if (d < bestDistance_ - 0.2f) {
    bestDistance_ = d;
    lastProgressTime_ = now;
  } else if (now - lastProgressTime_ > kStuckAfter && now >= detourUntil_) {
    // Something is in the way: step aside for a moment, the other side next time.
    detourUntil_ = now + kDetourTime;
    detourSign_ = -detourSign_;
    lastProgressTime_ = now;
    if (++detours_ >= 4 && target_.id) {
      // Standing still against a zone's or a tank's volume is as good as being there.
      if (target_.standStill && d < 3.0f) {
        target_.arriveRadius = d + 0.1f;
      } else {
        avoidUntil_[target_.id] = now + 20.0f;
        nextDecision_ = now;  // choose again at once
      }
      detours_ = 0;
    }
  }
  engine::Vector2 dir = to / d;
  if (now < detourUntil_) dir = engine::Vector2(-dir.y, dir.x) * detourSign_;
  return dir;
}

// --- the daily login calendar ---

bool Autopilot::PickDailyReward() {
  DailyRewardGUIR* screen = nullptr;
  for (DailyRewardGUIR* s : Live<DailyRewardGUIR>(world_))
    if (s->IsCountedOpen()) screen = s;
  if (!screen || !screen->claimButton || !screen->claimButton->interactable()) {
    calendarSeenAt_.reset();
    return false;
  }
  goal_ = Goal::ClosePopup;
  if (!calendarSeenAt_) calendarSeenAt_ = world_.time.unscaledTime;
  // A player looks over the days before tapping; the opening animation has settled by then.
  if (world_.time.unscaledTime < *calendarSeenAt_ + 0.6f || world_.time.unscaledTime < nextTap_) return true;
  if (TapButton(screen->claimButton.Get())) {
    kLog.Info("claims the day's reward");
    nextTap_ = world_.time.unscaledTime + 0.5f;
  }
  return true;
}

// --- broken tanks and the pipe mini game ---

bool Autopilot::TapButton(const engine::Button* button) {
  if (!button || !button->gameObject()->ActiveInHierarchy() || !button->interactable()) return false;
  auto* rect = button->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const engine::Rect r = rect->WorldRect();
  TapWidget({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  return true;
}

// A broken tank earns nothing until it is repaired: walk up to it, and tap the bubble over it
// once it is on the screen.
bool Autopilot::PickRepair(PlayerR& player) {
  FishTankR* broken = nullptr;
  for (FishTankR* tank : Tanks())
    if (tank->IsUnlocked() && tank->IsBroken() && !tank->IsRepairing() && !Avoided(tank)) {
      broken = tank;
      break;
    }
  if (!broken) return false;
  Target t;
  t.position = broken->transform()->Position() + engine::Vector3(0, 0, -3.0f);
  t.arriveRadius = 0.8f;
  t.standStill = true;
  t.id = broken;
  SetGoal(Goal::Repair, t);
  if (FlatDistance(player.transform()->Position(), broken->transform()->Position()) > kRepairReach) return true;
  if (world_.time.unscaledTime < nextTap_) return true;
  const engine::Vector2 screen(static_cast<float>(world_.screen.width), static_cast<float>(world_.screen.height));
  for (ActionBubbleFUIR* bubble : Live<ActionBubbleFUIR>(world_)) {
    const engine::Button* button = bubble->MainButton();
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const engine::Rect r = rect->WorldRect();
    const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    if (cx < 0 || cy < 0 || cx > screen.x || cy > screen.y) continue;
    if (TapButton(button)) {
      nextTap_ = world_.time.unscaledTime + 2.0f;  // the scene changes meanwhile
      break;
    }
  }
  return true;
}

bool Autopilot::PlayPipes() {
  MinigameManager* game = world_.FindObjectOfType<MinigameManager>();
  if (!game) return false;
  Target here;
  here.standStill = true;
  here.id = game;
  SetGoal(Goal::PlayPipes, here);
  const float now = world_.time.unscaledTime;
  if (now < nextPipeTap_) return true;
  // The win screen, once it shows, takes the player back with the repair.
  if (auto* win = world_.FindObjectOfType<UIWinMiniGame>(); win && win->gameObject()->ActiveInHierarchy()) {
    if (TapButton(win->backButton.Get())) nextPipeTap_ = now + 2.0f;
    return true;
  }
  if (game->GameStatus() != MiniGameStatus::Play) return true;
  if (!game->LevelError().empty() || game->PipeList().empty()) {
    // Nothing to play: the way back is all there is.
    if (auto* screen = world_.FindObjectOfType<GamePlayMiniGameGUI>(); screen && TapButton(screen->BackToGameButton.Get()))
      nextPipeTap_ = now + 2.0f;
    return true;
  }
  // The board as it shows: each piece's kind and open ends, where it lies and how it is turned.
  std::vector<Pipe*> pieces;
  std::vector<PipeGrid::GridPiece> board;
  for (const auto& ref : game->PipeList()) {
    Pipe* p = ref.Get();
    if (!p) continue;
    if (!PipeGrid::IsRightAngle(p->Yaw())) return true;  // wait for the turn to finish
    const engine::Vector3 at = p->transform()->LocalPosition();
    PipeGrid::GridPiece g{static_cast<int>(std::lround(-at.z)), static_cast<int>(std::lround(at.x + PipeGrid::kColumnShift)),
                          p->GetPipeType(), &p->Shape(), p->Yaw()};
    pieces.push_back(p);
    board.push_back(g);
  }
  const PipeSolver::Solution s = PipeSolver::Solve(board);
  engine::Camera* cam = engine::Camera::Main();
  if (!s.solved) {
    // A board no turns can finish: leave it, as a player would, rather than stand there.
    if (auto* screen = world_.FindObjectOfType<GamePlayMiniGameGUI>(); screen && TapButton(screen->BackToGameButton.Get()))
      nextPipeTap_ = now + 2.0f;
    return true;
  }
  if (!cam) return true;
  for (const PipeSolver::Step& step : s.path) {
    if (step.taps <= 0) continue;
    const engine::Vector3 p = cam->WorldToScreenPoint(pieces[static_cast<size_t>(step.piece)]->transform()->Position() +
                                                      engine::Vector3(0, 0.15f, 0));
    TapWidget({p.x, p.y});
    nextPipeTap_ = now + kPipeTapEvery;
    break;
  }
  return true;
}

}  // namespace app
