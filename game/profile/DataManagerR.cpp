/*
 * Keeps the player's numbers and switches in the save store, raises events when some of them
 * change, and loads the catalogs into the profile. Getters read the store at each call, so there
 * is no second copy to keep in step; EarnMoney, UseCoin and Uplevel are built from these getters
 * and setters. SetUp starts a routine that loads the catalogs in turn, publishes two of them as
 * world services and only then sets IsLoadedDatas. OnDestroy takes those services back.
 */
#include "game/profile/DataManagerR.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineSystem.h"
#include "game/flow/Constants.h"
#include "game/profile/CatalogSet.h"
#include "game/profile/SaveStoreExtension.h"
#include "services/analytics/AnalyticsLogger.h"

ENGINE_COMPONENT(DataManagerR);

namespace {
using K = SaveStoreKeysR;
using engine::SaturatingAdd;

// The balance of a player who has none stored; 0 while there is no profile or it has no configs.
int DefaultCoin() {
  DataManagerR* dm = DataManagerR::Ins();
  return dm && dm->configs ? dm->configs->DefaultCoin : 0;
}
}  // namespace

void DataManagerR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "configs", configs); }

int DataManagerR::Coin() { return SaveStore().GetInt(K::COIN, DefaultCoin()); }
void DataManagerR::SetCoin(int value) {
  SaveStore().SetInt(K::COIN, value);
  // Raised after the write, so a listener that calls Coin() reads the new balance.
  OnCoinChange();
}
int DataManagerR::Level() { return SaveStore().GetInt(K::LEVEL, 0); }
void DataManagerR::SetLevel(int value) { SaveStore().SetInt(K::LEVEL, value); }
int DataManagerR::CoinEarned() { return SaveStore().GetInt(K::TOTAL_COIN_EARN, 0); }
void DataManagerR::SetCoinEarned(int value) { SaveStore().SetInt(K::TOTAL_COIN_EARN, value); }
int DataManagerR::CoinUsed() { return SaveStore().GetInt(K::MAP_COIN_USED, 0); }
void DataManagerR::SetCoinUsed(int value) {
  SaveStore().SetInt(K::MAP_COIN_USED, value);
  OnUsedCoinNumChange();
}
// The limit applies to reading only: the stored number is left as it is. If the roomiest tank
// holds 120, a stored 500 reads as 120 and a stored -3 as 0. Without a profile there is no upper
// limit and no log line.
int DataManagerR::TankCapacity() {
  const int stored = SaveStore().GetInt(K::TANK_CAPACITY, DefaultTankCapacity);
  DataManagerR* profile = Ins();
  const int most = profile ? profile->RoomiestTankModel() : INT_MAX;
  const int capacity = std::clamp(stored, 0, most);
  // The flag lives on the profile, so repeated reads of the same bad value log one line, not one
  // per call.
  if (capacity != stored && profile && !profile->warnedTankCapacity_) {
    profile->warnedTankCapacity_ = true;
    engine::Log::Warning("[DataManagerR] stored " + K::TANK_CAPACITY + " " + std::to_string(stored) + " is outside 0.." +
                         std::to_string(most) + "; read as " + std::to_string(capacity));
  }
  return capacity;
}

// Until the tank catalog is loaded the answer is INT_MAX, so an early read does not cut a good
// stored value. The search starts from DefaultTankCapacity, which keeps the limit from falling
// below the default; elements that are null or no tank are passed over.
int DataManagerR::RoomiestTankModel() const {
  if (!AllTankModelDatas) return INT_MAX;
  int most = DefaultTankCapacity;
  for (const auto& model : AllTankModelDatas->Datas)
    if (const auto* tank = dynamic_cast<const TankModelDataR*>(model.Get())) most = std::max(most, tank->Capacity);
  return most;
}
void DataManagerR::SetTankCapacity(int value) {
  SaveStore().SetInt(K::TANK_CAPACITY, value);
  OnChangeTankCapacity(value);
}
int DataManagerR::NumShowInter() { return SaveStore().GetInt(K::NUM_SHOW_INTER, 0); }
void DataManagerR::SetNumShowInter(int value) { SaveStore().SetInt(K::NUM_SHOW_INTER, value); }
bool DataManagerR::IsFirstSetup() { return SaveStoreExtension::GetBool(K::IS_FIRST_SETUP, false); }
void DataManagerR::SetIsFirstSetup(bool value) { SaveStoreExtension::SetBool(K::IS_FIRST_SETUP, value); }
bool DataManagerR::ShowJoystick() { return SaveStoreExtension::GetBool(K::IS_SHOW_JOYSTICK, true); }
void DataManagerR::SetShowJoystick(bool value) {
  SaveStoreExtension::SetBool(K::IS_SHOW_JOYSTICK, value);
  OnTurnOnOffJoystick();
}
bool DataManagerR::IsOnSound() { return SaveStoreExtension::GetBool(K::IS_ON_SOUND, true); }
void DataManagerR::SetIsOnSound(bool value) { SaveStoreExtension::SetBool(K::IS_ON_SOUND, value); }
bool DataManagerR::IsOnMusic() { return SaveStoreExtension::GetBool(K::IS_ON_MUSIC, true); }
void DataManagerR::SetIsOnMusic(bool value) { SaveStoreExtension::SetBool(K::IS_ON_MUSIC, value); }
bool DataManagerR::CanVibrate() { return SaveStoreExtension::GetBool(K::IS_ON_VIBRATE, true); }
void DataManagerR::SetCanVibrate(bool value) { SaveStoreExtension::SetBool(K::IS_ON_VIBRATE, value); }

// Totals stop at the limits of int instead of wrapping round. OnCoinChange goes out from SetCoin
// first, and OnEarnedMoney follows once both numbers are stored.
void DataManagerR::EarnMoney(int money) {
  SetCoinEarned(SaturatingAdd(CoinEarned(), money));
  SetCoin(SaturatingAdd(Coin(), money));
  OnEarnedMoney(money);
}

// Spends all or nothing: with 50 coins a price of 50 leaves 0, while 51 changes nothing, raises
// the warning event and returns false. A balance of 0 or less is refused at any price.
bool DataManagerR::UseCoin(int money) {
  const int coin = Coin();
  if (coin <= 0 || coin < money) {
    OnWarningMoneyEvent();
    return false;
  }
  SetCoinUsed(SaturatingAdd(CoinUsed(), money));
  SetCoin(coin - money);
  OnUseMoney(money);
  return true;
}

void DataManagerR::Uplevel() {
  // Stored before any event goes out, so listeners that read Level() see the level just reached.
  const int level = SaturatingAdd(Level(), 1);
  SetLevel(level);
  engine::Prefs::RequestFold();  // a level is worth more than the seconds a lost log may cost
  OnLevelUp();
  OnAnalyticsEvent("level_passed", "level", std::to_string(level));
  if (auto* analytics = API::LogEvent::AnalyticsLogger::Ins())
    analytics->LogEvent("level_passed", API::LogEvent::Parameter{"level", std::to_string(level)});
}

void DataManagerR::SetUp() { engine::StartRoutine(this, IELoadData()); }

void DataManagerR::OnDestroy() {
  engine::World& w = world();
  // The services are raw pointers to catalogs this profile owns, so they must not stay behind once
  // it is gone. The comparison leaves a service alone when something else has since been published
  // in its place.
  if (w.GetService<ListMarinerDataR>() == AllMarinerDatas.get()) w.SetService<ListMarinerDataR>(nullptr);
  if (w.GetService<ListVehicleDataR>() == AllVehicleDatas.get()) w.SetService<ListVehicleDataR>(nullptr);
  Singleton::OnDestroy();
}

namespace {
// One catalog, awaited until its load is done; missing or of another type leaves it null.
template <class T>
engine::Routine LoadCatalog(std::string path, std::shared_ptr<T>* slot) {
  // The request stays in the coroutine's frame across the wait, which keeps the raw pointer in the
  // predicate valid. The path is taken by value for a like reason: a reference could outlive the
  // caller's string.
  auto request = engine::Resources::LoadAsync<T>(path);
  engine::ResourceRequest<T>* loading = request.get();  // predicates hold no owners
  co_await engine::Until{[loading] { return loading->isDone; }};
  *slot = request->asset;
}
}  // namespace

engine::Routine DataManagerR::IELoadData() {
  // One catalog after another, each awaited before the next starts, in the catalog table's
  // order; the last one is read as soon as it is asked for, completing its load on the spot.
  struct Row {
    // Each catalog has its own list type, so the typed loads are wrapped in plain functions that
    // one vector can hold.
    std::function<engine::Routine()> await;
    std::function<void()> now;
  };
  std::vector<Row> rows;
  ForEachCatalog([&](const char* name, auto member) {
    using List = typename std::remove_reference_t<decltype(this->*member)>::element_type;
    // Points at the profile's own member, so the load writes straight into it; the path is copied
    // into each function because the rows run after this walk has ended.
    auto* slot = &(this->*member);
    rows.push_back({[slot, path = PathOf(name)] { return LoadCatalog<List>(path, slot); },
                    [slot, path = PathOf(name)] { *slot = engine::Resources::Load<List>(path); }});
  });
  for (size_t i = 0; i + 1 < rows.size(); ++i) co_await rows[i].await();
  rows.back().now();
  // Follows the last load, because the vehicle catalog is the last row and would still be null
  // before it. The flag comes after publishing, so code that sees it set finds the services in
  // place. It is set even when a catalog failed to load, so it does not promise that each one is
  // non-null.
  PublishCatalogs();
  IsLoadedDatas = true;
}

void DataManagerR::PublishCatalogs() {
  // Records and bags find the catalogs they resolve IDs against as world services.
  engine::World& w = world();
  // Only the address is handed over; ownership stays with the profile's shared pointers, which is
  // why OnDestroy clears these two services.
  w.SetService<ListMarinerDataR>(AllMarinerDatas.get());
  w.SetService<ListVehicleDataR>(AllVehicleDatas.get());
}
