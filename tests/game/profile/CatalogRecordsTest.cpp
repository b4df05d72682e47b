// Catalog records: lookups, boosters, their save keys, feature-lock cascades, the model, pet,
// vehicle and upgrade selections, rewards and buyers' requirement lines.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/LimitedInventory.h"
#include "game/profile/MarinerRequirementR.h"
#include "game/profile/ModelDataR.h"
#include "game/profile/PetDataR.h"
#include "game/profile/RewardDataR.h"
#include "game/profile/UpgradeDataR.h"
#include "game/profile/VehicleDataR.h"
#include "tests/game/profile/ProfileTestUtil.h"

namespace {

using profile_test::Profile;

// The twin shares its ID with the first crab and comes later in the list, so a lookup that
// returned the last match would fail. Lookups are case sensitive: "Crab" finds nothing.
TEST(CatalogRecordsTest, GetDataReturnsTheFirstRecordWithTheID) {
  Profile p;
  auto list = p.Make<ListMarinerDataR>("AllMariner");
  auto first = p.Mariner("crab"), other = p.Mariner("eel"), twin = p.Mariner("crab");
  for (auto& m : {first, other, twin}) list->Datas.push_back(Profile::Ref(m));
  // The two failing lookups below run through the whole list, so they also prove that an empty
  // reference is skipped and not dereferenced.
  list->Datas.emplace_back();  // a record that failed to load
  EXPECT_EQ(list->GetData("crab"), first.get());
  EXPECT_EQ(list->GetData("eel"), other.get());
  EXPECT_EQ(list->GetData("Crab"), nullptr);
  EXPECT_EQ(list->GetData("nobody"), nullptr);
  // Sameness is a matter of the ID, not of the address: these are two separate records. A null
  // argument counts as different.
  EXPECT_TRUE(first->HasSameID(twin.get()));
  EXPECT_FALSE(first->HasSameID(nullptr));
}

TEST(CatalogRecordsTest, BoostersGrowWithTheLevelAndArePrefixedWhenPositive) {
  struct Case {
    float boost, step;
    int level;
    float value;
    const char* prefix;
  };
  // The value is the base plus the step times the level: 7 + 0.5 x 4 = 9. The prefix follows the
  // value at that level, and zero gets none: -1 + 0.5 x 2 = 0 shows an empty prefix.
  for (const Case& k : std::vector<Case>{{7, 0.5f, 4, 9, "+"}, {0, 0, 3, 0, ""}, {-1, 0.5f, 2, 0, ""}, {-2, 0.5f, 1, -1.5f, ""}}) {
    const FloatBooster f{k.boost, k.step};
    EXPECT_FLOAT_EQ(f.GetBoostValue(k.level), k.value);
    EXPECT_EQ(f.GetDescriptionPrefix(k.level), k.prefix) << k.boost << " + " << k.step << " x " << k.level;
    // The step is doubled before the cast because 0.5 would be cut to 0; doubled, it becomes 1.
    // Level 0 leaves just the base, so the expected prefix depends on the sign of boost alone.
    const IntBooster i{static_cast<int>(k.boost), static_cast<int>(k.step * 2)};
    EXPECT_EQ(i.GetDescriptionPrefix(0), k.boost > 0 ? "+" : "");
  }
  // 2 + 3 x 4 = 14.
  EXPECT_EQ((IntBooster{2, 3}.GetBoostValue(4)), 14);
}

// Each state a record offers reads the key of the save format, so that old saves keep working.
TEST(CatalogRecordsTest, RecordStateLivesUnderTheSaveFormatKeys) {
  Profile p;
  // The second argument is the lock level. The LEVEL case writes exactly 3, so it also shows that
  // reaching the lock level is enough to catch the creature.
  auto mariner = p.Mariner("eel", 3);
  auto feature = p.Make<LockedFeatureData>("f1");
  auto upgrade = p.Make<UpgradeDataR>("u1");
  auto pet = p.Make<PetDataR>("p1");
  auto pets = p.Make<ListPetDataR>("pets");
  pets->Pets.push_back(Profile::Ref(pet));
  auto models = p.Make<ListModelDataR>("AllHats");
  auto vehicles = p.Make<ListVehicleDataR>("AllVehicles");
  auto item = p.Make<InventoryData>("i1");
  auto heart = p.Make<LimitedInventory>("h1");
  // The clock is held at noon so that the saved start time of 11:59:00 lies exactly 60 seconds
  // back, whatever the real time is.
  heart->SetClock([] { return DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Local); });
  struct Case {
    std::string key;
    std::function<void()> write;
    std::function<bool()> seen;
  };
  // The cases write straight to the store instead of going through the records' setters. A setter
  // and a getter that changed their key together would still agree with each other, but would lose
  // what players have saved.
  auto& s = p.store;
  // The key texts are fixed by existing saves, even where they read oddly: the hat list uses a key
  // that speaks of tanks, and the water vehicle's key contains GROUND. They must not be tidied up.
  const std::vector<Case> cases = {
      {"IS_UNLOCK_PRODUCTeel", [&] { s.SetInt("IS_UNLOCK_PRODUCTeel", 1); }, [&] { return mariner->IsUnlocked(); }},
      {"LEVEL", [&] { s.SetInt("LEVEL", 3); }, [&] { return mariner->CanCatch(); }},
      {"FEATURE_UNLOCKED_f1", [&] { s.SetInt("FEATURE_UNLOCKED_f1", 1); }, [&] { return feature->IsUnlocked(); }},
      {"FEATURE_OWNED_f1", [&] { s.SetInt("FEATURE_OWNED_f1", 1); }, [&] { return feature->IsOwned(); }},
      {"IS_UNLOCKEDu1", [&] { s.SetInt("IS_UNLOCKEDu1", 1); }, [&] { return upgrade->IsUnlocked(); }},
      {"UPGRADE_LEVELu1", [&] { s.SetInt("UPGRADE_LEVELu1", 4); }, [&] { return upgrade->Level() == 4; }},
      {"UPGRADE_WATCH_COUNTu1", [&] { s.SetInt("UPGRADE_WATCH_COUNTu1", 2); }, [&] { return upgrade->WatchCount() == 2; }},
      {"PET_UNLOCKEDp1", [&] { s.SetInt("PET_UNLOCKEDp1", 1); }, [&] { return pet->IsUnlocked(); }},
      {"PET_WATCHp1", [&] { s.SetInt("PET_WATCHp1", 2); }, [&] { return pet->WatchCount() == 2; }},
      {"USING_PET_ID", [&] { s.SetString("USING_PET_ID", "p1"); }, [&] { return pets->UsingPet() == pet.get(); }},
      {"USING_TANK_MODEL_IDAllHats", [&] { s.SetString("USING_TANK_MODEL_IDAllHats", "m9"); },
       [&] { return models->UsingModelID() == "m9"; }},
      {"DEFAULT_GROUND_VEHICLE_ID_KEY_Ground", [&] { s.SetString("DEFAULT_GROUND_VEHICLE_ID_KEY_Ground", "v1"); },
       [&] { return vehicles->GetDefaultVehicleID(VehicleType::Ground) == "v1"; }},
      {"DEFAULT_GROUND_VEHICLE_ID_KEY_Water", [&] { s.SetString("DEFAULT_GROUND_VEHICLE_ID_KEY_Water", "v2"); },
       [&] { return vehicles->GetDefaultVehicleID(VehicleType::Water) == "v2"; }},
      {"INVENTORY_QUANTITIESi1", [&] { s.SetInt("INVENTORY_QUANTITIESi1", 6); }, [&] { return item->Quantity() == 6; }},
      {"TIME_START_COUNT_DOWN_KEYh1", [&] { s.SetString("TIME_START_COUNT_DOWN_KEYh1", "2026-01-15 11:59:00"); },
       [&] { return heart->TimeStartCountDownHeart().SecondsSince(heart->Now()) == -60; }},
      {"TANK_CAPACITY", [&] { s.SetInt("TANK_CAPACITY", 14); }, [&] { return ProfileAccess::TankCapacity() == 14; }},
  };
  for (const Case& k : cases) {
    // Checking before the write matters: a state that already had the expected value by default
    // would otherwise pass without its key being read. All cases share one store, so this also
    // shows that no earlier key feeds this state.
    EXPECT_FALSE(k.seen()) << k.key << " before it is written";
    k.write();
    EXPECT_TRUE(k.seen()) << k.key;
  }
}

class FeatureTest : public ::testing::Test {
 protected:
  // Both events go into one list, so a test can check how unlocks and ownings interleave. The
  // listeners write to events through this; subs is declared last and therefore destroyed first,
  // while events still exists.
  FeatureTest() {
    subs += LockedFeatureData::OnUnlocked.Listen([this](const std::string& id) { events.push_back("unlock:" + id); });
    subs += LockedFeatureData::OnOwned.Listen([this](const std::string& id) { events.push_back("own:" + id); });
  }
  std::shared_ptr<LockedFeatureData> Feature(const std::string& id) { return p.Make<LockedFeatureData>(id); }
  Profile p;
  std::vector<std::string> events;
  engine::SubscriptionSet subs;
};

TEST_F(FeatureTest, OwningUnlocksThenOwnsWhatItListsInOrder) {
  for (bool alreadyUnlocked : {false, true}) {
    SCOPED_TRACE(alreadyUnlocked ? "already unlocked" : "locked");
    // State is saved under the feature IDs, and both rounds use the same ones. Without clearing
    // the store, the second round would find everything owned already.
    p.store.DeleteAll();
    auto r = Feature("r"), u1 = Feature("u1"), u2 = Feature("u2"), o1 = Feature("o1"), o2 = Feature("o2"),
         x = Feature("x");
    r->defaultUnlocked = alreadyUnlocked;
    r->FeaturesToUnlock = {Profile::Ref(u1), Profile::Ref(u2)};
    r->FeaturesToOwn = {Profile::Ref(o1), Profile::Ref(o2)};
    o1->FeaturesToUnlock = {Profile::Ref(x)};
    events.clear();
    r->Own();
    // A feature unlocks itself, then what it lists to unlock, then owns each listed feature
    // completely before the next, and announces its own owning last. So o1 runs through its own
    // unlock, x and its owning before o2 begins, and own:r closes the list.
    std::vector<std::string> expected = {"unlock:r", "unlock:u1", "unlock:u2", "unlock:o1", "unlock:x",
                                         "own:o1",   "unlock:o2", "own:o2",    "own:r"};
    // Only r's own unlock event disappears. u1 and u2 are still unlocked, so working through the
    // list does not depend on r having just changed from locked to unlocked.
    if (alreadyUnlocked) expected.erase(expected.begin());
    EXPECT_EQ(events, expected);
    for (auto& f : {r, o1, o2}) EXPECT_TRUE(f->IsOwned() && f->IsUnlocked()) << f->ID;
    // Being listed to unlock grants no ownership, not even for x, which is reached through an
    // owned feature.
    for (auto& f : {u1, u2, x}) EXPECT_TRUE(f->IsUnlocked() && !f->IsOwned()) << f->ID;
  }
}

TEST_F(FeatureTest, ACircleOfFeaturesToOwnEnds) {
  auto a = Feature("a"), b = Feature("b");
  a->FeaturesToOwn = {Profile::Ref(b)};
  b->FeaturesToOwn = {Profile::Ref(a)};
  engine::LogCapture log;
  // Owning a unlocks it and goes on to b; b unlocks and comes back to a, which is still being
  // owned. The recursion stops there with a log line naming a, then b is finished and a after it,
  // giving the order expected below.
  a->Own();
  EXPECT_EQ(events, (std::vector<std::string>{"unlock:a", "unlock:b", "own:b", "own:a"}));
  EXPECT_TRUE(a->IsOwned() && b->IsOwned());
  EXPECT_TRUE(log.Contains("[LockedFeatureData] a ")) << log.Joined();
  // The mark that stops the recursion must be taken off again at the end, or the feature would
  // look as if it were forever in the middle of being owned.
  EXPECT_FALSE(a->IsBeingOwned());
}

TEST_F(FeatureTest, ATankModelOwnedThroughAnotherRecordSetsTheTankCapacity) {
  auto list = p.Make<ListModelDataR>("AllTankModels");
  auto basic = p.Make<TankModelDataR>("basic"), reef = p.Make<TankModelDataR>("reef");
  basic->defaultOwned = basic->defaultUnlocked = true;
  // Differs from the starting capacity of 10, so that a change can be seen.
  reef->Capacity = 15;
  for (auto& t : {basic, reef}) {
    // The models are tied to the list in both directions: the list finds a model by ID, and a
    // model knows through Manager which list to be used in.
    t->Manager = Profile::Ref(list);
    list->Datas.push_back(Profile::Ref(std::static_pointer_cast<ModelDataR>(t)));
  }
  list->defaultModel = Profile::Ref(std::static_pointer_cast<ModelDataR>(basic));
  auto bundle = Feature("bundle");
  // The bundle knows reef only as a LockedFeatureData. The capacity can change only if the tank
  // model's own behaviour runs when it is owned through that base type.
  bundle->FeaturesToOwn = {Profile::Ref(std::static_pointer_cast<LockedFeatureData>(reef))};
  std::vector<int> capacities;
  std::vector<std::string> uses;
  subs += DataManagerR::OnChangeTankCapacity.Listen([&](int c) { capacities.push_back(c); });
  subs += ListModelDataR::OnChangeUsingModel.Listen(
      [&](ListModelDataR* l, const std::string& previous) { uses.push_back(l->ID + ":" + previous + "->" + l->UsingModelID()); });

  EXPECT_EQ(ProfileAccess::TankCapacity(), 10);
  bundle->Own();
  EXPECT_EQ(ProfileAccess::TankCapacity(), 15);
  EXPECT_EQ(capacities, (std::vector<int>{15}));
  // One purchase causes one announcement. The previous model is given as basic although nothing
  // was saved for the list, so the ID reported is the one in effect, with the default included.
  EXPECT_EQ(uses, (std::vector<std::string>{"AllTankModels:basic->reef"}));
  EXPECT_EQ(list->UsingModel(), reef.get());
  EXPECT_TRUE(reef->IsUsing());
  EXPECT_FALSE(basic->IsUsing());

  // An owned tank model does nothing when owned again, not even when chosen elsewhere since.
  basic->Use();
  events.clear();
  capacities.clear();
  reef->Own();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(capacities.empty());
  EXPECT_EQ(list->UsingModel(), basic.get());
}

TEST_F(FeatureTest, TheModelInUseFallsBackToTheDefault) {
  auto list = p.Make<ListModelDataR>("AllHats");
  // With neither a saved choice nor a default, the ID is empty and the model null. Callers have to
  // allow for a list that has no model in use.
  EXPECT_EQ(list->UsingModelID(), "");
  EXPECT_EQ(list->UsingModel(), nullptr);
  auto straw = p.Make<ModelDataR>("straw"), cap = p.Make<ModelDataR>("cap");
  for (auto& m : {straw, cap}) {
    m->Manager = Profile::Ref(list);
    list->Datas.push_back(Profile::Ref(m));
  }
  list->defaultModel = Profile::Ref(straw);
  EXPECT_EQ(list->UsingModelID(), "straw");
  cap->Own();  // a bought model is worn at once
  EXPECT_EQ(list->UsingModel(), cap.get());
  // A saved ID that no record carries, as when a model was dropped from the game, makes UsingModel
  // return the default and not null.
  p.store.SetString(list->UsingKey(), "retired_hat");
  EXPECT_EQ(list->UsingModel(), straw.get());
}

TEST(CatalogRecordsTest, ChoosingAPetAnnouncesIt) {
  Profile p;
  auto list = p.Make<ListPetDataR>("pets");
  auto otter = p.Make<PetDataR>("otter"), seal = p.Make<PetDataR>("seal");
  list->Pets = {Profile::Ref(otter), Profile::Ref(seal)};
  int changes = 0;
  // The event carries no argument, so a listener has to ask the list which pet is in use now.
  auto sub = ListPetDataR::OnChangeUsingPet.Listen([&] { ++changes; });
  // Pets have no default to fall back on: null means that none is chosen. The same null comes back
  // below for an ID that is not in the list.
  EXPECT_EQ(list->UsingPet(), nullptr);
  list->SetUsingPetID("seal");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list->UsingPet(), seal.get());
  list->SetUsingPetID("dragon");
  EXPECT_EQ(list->UsingPet(), nullptr);
}

TEST(CatalogRecordsTest, TheCurrentUpgradeLevelStaysAtTheLastPastTheTop) {
  Profile p;
  auto u = p.Make<UpgradeDataR>("bag");
  // Without levels there is nothing to clamp to, so null is the answer and callers must check for
  // it.
  EXPECT_EQ(u->CurrentUpgradeLevel(), nullptr);
  u->UpgradeLevelDatas = {{100, 2}, {300, 3}};
  std::vector<int> upgradedTo;
  auto sub = UpgradeDataR::OnUpgrade.Listen([&](UpgradeDataR* r) { upgradedTo.push_back(r->Level()); });
  // The saved level is an index held within the list. With two levels, 0 gives the first and 1 the
  // second; 2 and 9 stay on the second and count as the maximum; -1 gives the first. The maximum
  // is reached when the level equals the number of levels, not at the last index.
  for (auto [level, cost, max] : std::vector<std::tuple<int, int, bool>>{{0, 100, false}, {1, 300, false}, {2, 300, true},
                                                                           {9, 300, true}, {-1, 100, false}}) {
    u->SetLevel(level);
    ASSERT_NE(u->CurrentUpgradeLevel(), nullptr);
    EXPECT_EQ(u->CurrentUpgradeLevel()->Cost, cost) << "level " << level;
    EXPECT_EQ(u->IsMaxLevel(), max) << "level " << level;
  }
  // The loop leaves the level at -1, so it is reset before counting upgrades.
  u->SetLevel(0);
  u->Upgrade();
  u->Upgrade();
  // The listener reads the level inside the event, so it must already be raised when the event
  // fires. Only the two upgrades appear: the SetLevel calls above announce nothing.
  EXPECT_EQ(upgradedTo, (std::vector<int>{1, 2}));
}

TEST(CatalogRecordsTest, DefaultVehiclesComeFromTheListUntilARewardChangesThem) {
  Profile p;
  auto list = p.Make<ListVehicleDataR>("AllVehicles");
  auto sandals = p.Make<VehicleDataR>("sandals"), ring = p.Make<VehicleDataR>("ring"), jet = p.Make<VehicleDataR>("jet");
  list->Datas = {Profile::Ref(sandals), Profile::Ref(ring), Profile::Ref(jet)};
  list->defaultVehicle = {Profile::Ref(sandals), Profile::Ref(ring)};
  // The reward below holds just a vehicle type and a vehicle. It reaches the list through this
  // service, so the list must be registered before Claim.
  p.world.SetService<ListVehicleDataR>(list.get());
  EXPECT_EQ(list->GetDefaultVehicle(VehicleType::Ground), sandals.get());
  EXPECT_EQ(list->GetDefaultVehicle(VehicleType::Water), ring.get());

  std::vector<std::string> changes;
  auto sub = ListVehicleDataR::OnChangeDefaultVehicle.Listen(
      [&](VehicleType t, VehicleDataR* v) { changes.push_back(std::string(VehicleTypeName(t)) + ":" + v->ID); });
  auto reward = p.Make<VehicleRewardDataR>("jet_reward");
  // The reward's own type decides which default is replaced; the ground default stays as it was.
  reward->vehicleType = VehicleType::Water;
  reward->vehicle = Profile::Ref(jet);
  jet->Name = "Jet Ski";
  EXPECT_EQ(reward->RewardContent(), "Jet Ski");
  EXPECT_TRUE(reward->Claim());
  EXPECT_EQ(changes, (std::vector<std::string>{"Water:jet"}));
  EXPECT_EQ(list->GetDefaultVehicle(VehicleType::Water), jet.get());
  EXPECT_EQ(list->GetDefaultVehicle(VehicleType::Ground), sandals.get());
  // Unlike the model lists, a saved vehicle ID that matches no record gives null and does not fall
  // back to the list's default.
  p.store.SetString("DEFAULT_GROUND_VEHICLE_ID_KEY_Ground", "scrapped");
  EXPECT_EQ(list->GetDefaultVehicle(VehicleType::Ground), nullptr);
}

TEST(CatalogRecordsTest, RewardsGoToWhoeverTakesThemOrSaySoInTheLog) {
  Profile p;
  auto pearl = p.Mariner("pearl");
  auto coins = p.Make<MoneyRewardDataR>("coins");
  coins->quantity = 250;
  auto pearls = p.Make<MarinerRewardDataR>("pearls");
  pearls->reward.Data = Profile::Ref(pearl);
  pearls->reward.Quantity = 5;
  EXPECT_EQ(coins->RewardContent(), "x250");
  EXPECT_EQ(pearls->RewardContent(), "x5");
  {
    // Nobody has taken on the rewards yet, so each Claim must return false and write one log line.
    // The block ends the capture before the handlers are set.
    engine::LogCapture log;
    EXPECT_FALSE(coins->Claim());
    EXPECT_FALSE(pearls->Claim());
    EXPECT_EQ(log.Count("no "), 2u) << log.Joined();
  }
  int earned = 0;
  std::string collected;
  // The handlers are static and so shared by the whole test program. Claim reports success only
  // once one is set.
  MoneyRewardDataR::EarnReward = [&](int n) { earned += n; };
  MarinerRewardDataR::CollectReward = [&](MarinerDataR& m, int n) { collected = m.ID + " x" + std::to_string(n); };
  EXPECT_TRUE(coins->Claim());
  EXPECT_TRUE(pearls->Claim());
  // Both must be cleared before the test ends, because the lambdas hold references to local
  // variables that are gone afterwards. The checks above are EXPECTs, which do not leave the
  // function, so this line is reached even when one fails.
  MoneyRewardDataR::EarnReward = nullptr;
  MarinerRewardDataR::CollectReward = nullptr;
  EXPECT_EQ(earned, 250);
  EXPECT_EQ(collected, "pearl x5");
}

class RequirementTest : public ::testing::Test {
 protected:
  RequirementTest() {
    catalog->Datas = {Profile::Ref(eel), Profile::Ref(crab)};
    p.world.SetService<ListMarinerDataR>(catalog.get());
  }
  Profile p;
  // The creatures are declared after the profile that makes them, and the catalog is filled in the
  // constructor body, once all members exist. The last argument is the price, 30 and 12, which the
  // total price test relies on.
  std::shared_ptr<MarinerDataR> eel = p.Mariner("eel", 0, 30), crab = p.Mariner("crab", 0, 12);
  std::shared_ptr<ListMarinerDataR> catalog = p.Make<ListMarinerDataR>("AllMariner");
};

TEST_F(RequirementTest, LinesRoundTripThroughTheirJson) {
  const std::vector<MarinerRequirementR> order = {{eel, 1, 3}, {crab, 2, 2}};
  const std::string text = MarinerRequirementHelper::ToJson(order);
  // A line stores the product's ID and both quantities, in the order given. The text is compared
  // whole, so a changed field name or field order fails here.
  EXPECT_EQ(text, R"({"Requirements":[{"ProductID":"eel","CurrentQuantity":1,"TotalQuantity":3},)"
                  R"({"ProductID":"crab","CurrentQuantity":2,"TotalQuantity":2}]})");
  const std::vector<MarinerRequirementR> back = MarinerRequirementHelper::FromJson(text);
  ASSERT_EQ(back.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // Only the ID is in the text, so getting the very same record back shows that it was looked up
    // in the registered catalog.
    EXPECT_EQ(back[i].Product.get(), order[i].Product.get());
    EXPECT_EQ(back[i].CurrentQuantity, order[i].CurrentQuantity);
    EXPECT_EQ(back[i].TotalQuantity, order[i].TotalQuantity);
  }
  EXPECT_EQ(MarinerRequirementHelper::ToJson(back), text);
}

TEST_F(RequirementTest, ChecksAndTotals) {
  using H = MarinerRequirementHelper;
  // An empty list is not valid, and yet its requirements count as met because none is open. A
  // caller who asks only whether they are met would accept an empty order.
  EXPECT_FALSE(H::IsValid({}));
  EXPECT_TRUE(H::IsMeetRequirements({}));
  EXPECT_EQ(H::GetTotalPrice({}), 0);
  const std::vector<MarinerRequirementR> open = {{eel, 1, 3}, {crab, 2, 2}};
  EXPECT_TRUE(H::IsValid(open));
  EXPECT_FALSE(H::IsMeetRequirements(open));
  // The price covers the full quantities, not what is still to be delivered: 3 x 30 + 2 x 12 =
  // 114, although one eel and both crabs are already there.
  EXPECT_EQ(H::GetTotalPrice(open), 3 * 30 + 2 * 12);
  // Delivering more than was asked, 4 of 3, also meets the requirement.
  EXPECT_TRUE(H::IsMeetRequirements({{eel, 4, 3}, {crab, 2, 2}}));

  engine::LogCapture log;
  const auto lost = H::FromJson(R"({"Requirements":[{"ProductID":"dodo","CurrentQuantity":0,"TotalQuantity":1}]})");
  // A line with an unknown product is kept with a null Product instead of being dropped, so the
  // order fails IsValid rather than quietly becoming smaller.
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].Product, nullptr);
  EXPECT_FALSE(H::IsValid(lost));
  EXPECT_TRUE(log.Contains("'dodo'"));
  // Text that can't be parsed gives an empty list instead of throwing, and IsValid turns that down
  // as well.
  EXPECT_TRUE(H::FromJson("{oops").empty());
}

}  // namespace

namespace {

// Whatever a damaged save holds, the warning about it is one short line.
TEST_F(RequirementTest, RejectedEntriesAreQuotedInShort) {
  const std::string huge(10 * 1024 * 1024, 'x');
  // Valid JSON, but nested 100,000 deep. Code that calls itself once for each bracket, in reading
  // or in printing the entry, could run out of stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  // The first three texts hold a list with one bad entry and are turned down at the entry; the
  // last is no JSON at all and is turned down as a whole. The second expects a space after the
  // colon that its input lacks, so the warning quotes the entry as printed anew, not the raw text.
  const Case cases[] = {
      {"a deeply nested line", R"({"Requirements":[)" + deep + "]}", "is not {ProductID, CurrentQuantity, TotalQuantity}: [[[["},
      {"a huge line", R"({"Requirements":[{"ProductID":")" + huge + R"(","CurrentQuantity":"a"}]})", "\"ProductID\": \"xxxx"},
      {"a huge unknown product", R"({"Requirements":[{"ProductID":")" + huge + R"(","CurrentQuantity":0,"TotalQuantity":1}]})",
       "requirement product 'xxxx"},
      {"huge text that is no list", "{" + huge, "not a list of requirements: '{xxxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the count below covers just this one call.
    engine::LogCapture log;
    MarinerRequirementHelper::FromJson(c.text);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].second;
    // The failure message is cut as well; otherwise a failing check could print megabytes of x.
    EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
    EXPECT_NE(line.find(c.says), std::string::npos) << line.substr(0, 400);
  }
}

}  // namespace
