/*
 * Checks the player's profile behind the static functions of DataManagerR, and the helpers that
 * keep vectors and dates in the preferences store. The fixture makes its world current, puts a
 * memory store in it and adds one profile object whose configuration grants 50 coins by default.
 * Tests change the profile through the static calls and use the store pointer to read or plant raw
 * keys beside them. Event tests subscribe before they act, then compare what the listeners
 * recorded.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "game/flow/Constants.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/SaveStoreExtension.h"

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  ProfileTest() {
    world.MakeCurrent();
    store = &world.Emplace<engine::PrefsStore>();  // memory only
    // Filled through the raw pointer first; the shared_ptr made for dm->configs then owns it, so
    // it must not be deleted here.
    auto* cfg = new DataConfigsR();
    cfg->DefaultCoin = 50;
    world.BeginConstruction();  // fields first, then Awake (loading the catalogs needs none here)
    dm = world.CreateGameObject("Profile")->AddComponent<DataManagerR>();
    dm->configs = engine::AssetRef<DataConfigsR>(std::shared_ptr<DataConfigsR>(cfg));
    world.EndConstruction();
  }
  engine::World world;
  engine::PrefsStore* store = nullptr;
  DataManagerR* dm = nullptr;
};

TEST_F(ProfileTest, AFreshProfile) {
  EXPECT_EQ(DataManagerR::Coin(), 50);  // the configured default
  EXPECT_EQ(DataManagerR::Level(), 0);
  EXPECT_EQ(DataManagerR::TankCapacity(), 10);
  EXPECT_TRUE(DataManagerR::IsOnSound());
  EXPECT_TRUE(DataManagerR::IsOnMusic());
  EXPECT_TRUE(DataManagerR::CanVibrate());
  EXPECT_TRUE(DataManagerR::ShowJoystick());
  EXPECT_FALSE(DataManagerR::IsFirstSetup());
}

// A purchase needs a balance above zero as well as one that covers the price: price 0 is refused
// at 0 coins and accepted at 30. A refusal raises the warning alone and leaves the balance, while
// a success reports the used total, the balance and the price in that order.
TEST_F(ProfileTest, UseCoinRules) {
  std::vector<std::string> events;
  engine::SubscriptionSet subs;
  subs += DataManagerR::OnWarningMoneyEvent.Listen([&] { events.push_back("warning"); });
  subs += DataManagerR::OnCoinChange.Listen([&] { events.push_back("coin"); });
  subs += DataManagerR::OnUsedCoinNumChange.Listen([&] { events.push_back("used"); });
  subs += DataManagerR::OnUseMoney.Listen([&](int m) { events.push_back("use " + std::to_string(m)); });

  DataManagerR::SetCoin(0);
  // Drops whatever setting the balance reported, so the list holds the events of UseCoin alone.
  events.clear();
  EXPECT_FALSE(DataManagerR::UseCoin(0));  // a price of 0 fails at a balance of 0
  EXPECT_EQ(events, (std::vector<std::string>{"warning"}));

  DataManagerR::SetCoin(30);
  events.clear();
  EXPECT_TRUE(DataManagerR::UseCoin(0));
  EXPECT_EQ(events, (std::vector<std::string>{"used", "coin", "use 0"}));
  EXPECT_FALSE(DataManagerR::UseCoin(31));
  EXPECT_EQ(DataManagerR::Coin(), 30);
  EXPECT_TRUE(DataManagerR::UseCoin(30));  // exactly the balance
  EXPECT_EQ(DataManagerR::Coin(), 0);
  EXPECT_EQ(DataManagerR::CoinUsed(), 30);
}

TEST_F(ProfileTest, EarnMoneyCountsBothAndSaturates) {
  std::vector<int> earned;
  auto sub = DataManagerR::OnEarnedMoney.Listen([&](int m) { earned.push_back(m); });
  DataManagerR::SetCoin(0);
  DataManagerR::EarnMoney(120);
  EXPECT_EQ(DataManagerR::Coin(), 120);
  EXPECT_EQ(DataManagerR::CoinEarned(), 120);
  // Cheats grant 299999999 at every map start: eight grants pass the largest int.
  for (int i = 0; i < 8; ++i) DataManagerR::EarnMoney(299999999);
  // The sum would be 120 + 8 * 299999999 = 2400000112, above the limit of 2147483647. Seven grants
  // still fit, at 2100000113; the eighth is capped instead of wrapping to a negative balance.
  EXPECT_EQ(DataManagerR::Coin(), INT_MAX);
  EXPECT_EQ(DataManagerR::CoinEarned(), INT_MAX);
  // One report for the 120 and one for each of the eight grants, the capped one included.
  EXPECT_EQ(earned.size(), 9u);
}

TEST_F(ProfileTest, UplevelWritesRaisesAndReports) {
  int levelUps = 0;
  std::string analytics;
  engine::SubscriptionSet subs;
  subs += DataManagerR::OnLevelUp.Listen([&] { ++levelUps; });
  subs += DataManagerR::OnAnalyticsEvent.Listen(
      [&](const std::string& e, const std::string& p, const std::string& v) { analytics = e + ":" + p + "=" + v; });
  DataManagerR::Uplevel();
  DataManagerR::Uplevel();
  EXPECT_EQ(DataManagerR::Level(), 2);
  // Reads the raw key, so a level raised in memory but not written to the store fails here.
  EXPECT_EQ(store->GetInt("LEVEL"), 2);
  EXPECT_EQ(levelUps, 2);
  // Each report overwrites the string, so this is the second one, and it carries the level after
  // the raise.
  EXPECT_EQ(analytics, "level_passed:level=2");
}

TEST_F(ProfileTest, TypedKeysOnTheStore) {
  store->SetInt(SaveStoreKeysR::IS_ON_SOUND, 2);
  EXPECT_FALSE(DataManagerR::IsOnSound());  // only a stored 1 is true
  int capacity = 0;
  auto sub = DataManagerR::OnChangeTankCapacity.Listen([&](int c) { capacity = c; });
  DataManagerR::SetTankCapacity(14);
  EXPECT_EQ(capacity, 14);
  EXPECT_EQ(DataManagerR::TankCapacity(), 14);

  SaveStoreExtension::SetVector3("POS", {1, 2, 3});
  // A vector is kept as separate floats, the key with a suffix for each axis.
  EXPECT_FLOAT_EQ(store->GetFloat("POS_y"), 2);
  EXPECT_EQ(SaveStoreExtension::GetVector3("NONE", {4, 5, 6}), engine::Vector3(4, 5, 6));

  const DateTime d(2026, 12, 22, 8, 30, 0, DateTimeKind::Utc);
  SaveStoreExtension::SetDateTime("WHEN", d);
  EXPECT_EQ(SaveStoreExtension::GetDateTime("WHEN", DateTime()), d);
  // The stored text is pinned as well, since a changed format could still read back its own writes
  // while failing on profiles saved earlier.
  EXPECT_EQ(store->GetString("WHEN"), "{\"value\":" + std::to_string(d.ToBinary()) + "}");
}

TEST_F(ProfileTest, ADateKeyWithoutADateReadsAsTheDefaultWithALine) {
  engine::LogCapture log;
  const DateTime fallback(2020, 1, 1);
  // Four ways to hold no date: text that is not JSON, a value that is not a number, an array, and
  // an object without the value field. Each gives the fallback and one log line.
  for (const char* text : {"yesterday", "{\"value\":\"soon\"}", "[]", "{\"other\":1}"}) {
    store->SetString("LAST_TIME_LOGIN", text);
    EXPECT_EQ(SaveStoreExtension::GetDateTime("LAST_TIME_LOGIN", fallback), fallback) << text;
  }
  EXPECT_EQ(log.Count("LAST_TIME_LOGIN holds no date record"), 4u);
  store->SetString("LAST_TIME_LOGIN", "");
  EXPECT_EQ(SaveStoreExtension::GetDateTime("LAST_TIME_LOGIN", fallback), fallback);
  EXPECT_EQ(log.Count("holds no date record"), 4u);  // empty is simply absent
}

}  // namespace
