#pragma once
// DataManagerR: the player's profile — coins, level, settings, the loaded catalogs and the money
// events. Every property reads and writes its save key on each access; nothing is cached.
#include <memory>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "foundation/common/Singleton.h"
#include "game/flow/Configs.h"
#include "game/profile/CatalogSet.h"

// The catalogs' members are the catalog set's, filled once by IELoadData (null when an asset is
// missing or of another type).
class DataManagerR : public KeloExtension::Singleton<DataManagerR>, public CatalogSet {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  // --- profile properties ---
  static int Coin();
  static void SetCoin(int value);  // raises OnCoinChange
  static int Level();
  static void SetLevel(int value);
  static int CoinEarned();
  static void SetCoinEarned(int value);
  static int CoinUsed();
  static void SetCoinUsed(int value);  // raises OnUsedCoinNumChange
  // Within 0 and the roomiest tank model's capacity once the catalogs are loaded (one log line
  // when the stored value is not).
  static int TankCapacity();
  static void SetTankCapacity(int value);  // raises OnChangeTankCapacity
  static int NumShowInter();
  static void SetNumShowInter(int value);
  static bool IsFirstSetup();
  static void SetIsFirstSetup(bool value);
  static bool ShowJoystick();
  static void SetShowJoystick(bool value);  // raises OnTurnOnOffJoystick
  static bool IsOnSound();
  static void SetIsOnSound(bool value);
  static bool IsOnMusic();
  static void SetIsOnMusic(bool value);
  static bool CanVibrate();
  static void SetCanVibrate(bool value);

  // Adds to the total earned and the balance; both stop at the largest int instead of wrapping.
  static void EarnMoney(int money);
  // False (and OnWarningMoneyEvent) when the balance is 0 or short of money.
  static bool UseCoin(int money);
  static void Uplevel();

  static inline engine::Event<> OnLevelUp;
  static inline engine::Event<> OnCoinChange;
  static inline engine::Event<> OnWarningMoneyEvent;
  static inline engine::Event<> OnUsedCoinNumChange;
  static inline engine::Event<> OnTurnOnOffJoystick;
  static inline engine::Event<int> OnChangeTankCapacity;
  static inline engine::Event<int> OnEarnedMoney;
  static inline engine::Event<int> OnUseMoney;
  // Analytics events the profile raises ("level_passed" with its "level"); the analytics
  // service listens when it exists.
  static inline engine::Event<const std::string&, const std::string&, const std::string&> OnAnalyticsEvent;

  bool IsLoadedDatas = false;

  engine::AssetRef<DataConfigsR> configs;

  static constexpr int DefaultTankCapacity = 10;
  // The largest capacity a tank model of the catalog gives; the largest int without a catalog.
  int RoomiestTankModel() const;

 protected:
  void SetUp() override;
  void OnDestroy() override;

 private:
  engine::Routine IELoadData();
  void PublishCatalogs();

  bool warnedTankCapacity_ = false;
};
