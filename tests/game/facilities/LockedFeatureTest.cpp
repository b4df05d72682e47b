// Locked features: start state from the saved flag, the unlock order along chains, set-up once
// per scene, cycles cut, and the condition, level and money-earned unlockers.
#include <string>
#include <vector>

#include "game/facilities/AquariumAreaR.h"
#include "game/facilities/FeatureConditionUnlockerR.h"
#include "game/facilities/LevelConditionUnlockerR.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/facilities/MoneyEarnConditionUnlockerR.h"
#include "game/profile/DataManagerR.h"
#include "tests/game/facilities/FacilityFixture.h"

namespace {

// Checks how locked features start, unlock and pass the unlock along their lists, and how three
// kinds of unlocker trigger them. Feature() makes a feature whose events are written to one shared
// journal, so tests can check both the number and the order of events across several features.
// Saved flags, lists and unlocker fields are set first, Build() then wakes everything together,
// and a frame lets the start run before the checks.
class LockedFeatureTest : public FacilityFixture {
 protected:
  // A feature that writes "<id>.set" and "<id>.unlock" into the journal as its events fire.
  LockedFeatureR* Feature(const std::string& id, bool defaultUnlocked = false) {
    LockedFeatureR* f = Make<LockedFeatureR>(id);
    f->defaultUnlocked = defaultUnlocked;
    // Subscribed before Build(), so events raised during the start are recorded too. The id is
    // captured by value because the parameter is gone when the event fires.
    subs.Add(f->OnSetUnlockState.Listen([this, id] { journal.push_back(id + ".set"); }));
    subs.Add(f->OnUnlock.Listen([this, id] { journal.push_back(id + ".unlock"); }));
    return f;
  }
  bool Shown(LockedFeatureR* f) const { return f->gameObject()->ActiveSelf(); }
  size_t Count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }

  std::vector<std::string> journal;
  // Declared after the journal and so destroyed before it, as the listeners write to the journal.
  engine::SubscriptionSet subs;
};

// Covers the four combinations that matter: nothing saved with either default, and a saved value
// that contradicts the default in each direction. A feature that starts locked raises no set-up
// event.
TEST_F(LockedFeatureTest, StartShowsAndSetsUpOnlyUnlockedFeatures) {
  LockedFeatureR* locked = Feature("locked");
  LockedFeatureR* byDefault = Feature("byDefault", true);
  LockedFeatureR* saved = Feature("saved");
  LockedFeatureR* savedLocked = Feature("savedLocked", true);
  SaveStoreExtension::SetBool("IS_UNLOCK_BUY_ZONEsaved", true);
  SaveStoreExtension::SetBool("IS_UNLOCK_BUY_ZONEsavedLocked", false);
  Build();
  Frames(1);
  EXPECT_FALSE(Shown(locked));
  EXPECT_TRUE(Shown(byDefault));
  EXPECT_TRUE(Shown(saved));
  EXPECT_FALSE(Shown(savedLocked));  // a saved value wins over the default
  EXPECT_EQ(journal, (std::vector<std::string>{"byDefault.set", "saved.set"}));
}

// Set-up runs through the whole chain before the first unlock event is raised, and in both passes
// the listed features come before the one that lists them. A listener to an unlock event can
// therefore count on the chain being set up.
TEST_F(LockedFeatureTest, UnlockSavesShowsSetsUpTheChainThenUnlocksItInOrder) {
  LockedFeatureR* a = Feature("a");
  LockedFeatureR* b = Feature("b");
  LockedFeatureR* c = Feature("c");
  a->unlockFeatures = {b, c};
  Build();
  Frames(1);
  ASSERT_FALSE(Shown(a));
  a->Unlock();
  // The preference is read by its raw key, so changing the prefix or the stored 1 would break
  // existing saves and this check.
  EXPECT_TRUE(prefs->GetInt("IS_UNLOCK_BUY_ZONEa") == 1 && a->IsUnlocked() && b->IsUnlocked() && c->IsUnlocked());
  EXPECT_TRUE(Shown(a) && Shown(b) && Shown(c));
  EXPECT_EQ(journal, (std::vector<std::string>{"b.set", "c.set", "a.set", "b.unlock", "c.unlock", "a.unlock"}));
}

TEST_F(LockedFeatureTest, TryUnlockLeavesAnUnlockedFeatureAlone) {
  LockedFeatureR* a = Feature("a", true);
  Build();
  Frames(1);
  a->TryUnlock();
  EXPECT_EQ(Count("a.unlock"), 0u);
  // Made after the first Build(), so it needs a second one to wake up.
  LockedFeatureR* b = Feature("b");
  Build();
  Frames(1);
  b->TryUnlock();
  // The first call unlocked b, so this one finds nothing to do; Unlock() itself would raise the
  // event again.
  b->TryUnlock();
  EXPECT_EQ(Count("b.unlock"), 1u);
}

// The shared feature has three ways to be set up: its own start and the lists of a and b.
// Whichever comes first must keep the other two from repeating it.
TEST_F(LockedFeatureTest, AFeatureReachedByTwoChainsAndItsOwnStartIsSetUpOnce) {
  LockedFeatureR* a = Feature("a", true);
  LockedFeatureR* b = Feature("b", true);
  LockedFeatureR* shared = Feature("shared", true);
  a->unlockFeatures = {shared};
  b->unlockFeatures = {shared};
  Build();
  Frames(2);
  EXPECT_EQ(Count("shared.set"), 1u);
  // Unlocking it again shows it and raises OnUnlock, but sets nothing up a second time.
  shared->Unlock();
  EXPECT_EQ(Count("shared.set"), 1u);
  EXPECT_EQ(Count("shared.unlock"), 1u);
}

// The walk goes from a to b and back to a, where it stops. Both features are still unlocked and
// raise each event once, so the cut drops only the repeated visit. The message names a, where the
// unlock began.
TEST_F(LockedFeatureTest, ACycleInTheChainIsCutAndLogged) {
  engine::LogCapture log;
  LockedFeatureR* a = Feature("a");
  LockedFeatureR* b = Feature("b");
  a->unlockFeatures = {b};
  b->unlockFeatures = {a};
  Build();
  Frames(1);
  a->Unlock();
  EXPECT_TRUE(a->IsUnlocked() && b->IsUnlocked());
  EXPECT_EQ(Count("a.set"), 1u);
  EXPECT_EQ(Count("b.set"), 1u);
  EXPECT_EQ(Count("a.unlock"), 1u);
  EXPECT_EQ(Count("b.unlock"), 1u);
  EXPECT_GE(log.Count("leads back to itself"), 1u);
  EXPECT_TRUE(log.Contains("[LockedFeatureR] a: "));
}

// No unlock is called here: the set-up at start follows the lists as well and has to end by
// itself. The circle is reported once, although both features start on their own.
TEST_F(LockedFeatureTest, ACycleOfUnlockedFeaturesAtStartEnds) {
  engine::LogCapture log;
  LockedFeatureR* a = Feature("a", true);
  LockedFeatureR* b = Feature("b", true);
  a->unlockFeatures = {b};
  b->unlockFeatures = {a};
  Build();
  Frames(2);
  EXPECT_EQ(Count("a.set"), 1u);
  EXPECT_EQ(Count("b.set"), 1u);
  EXPECT_EQ(log.Count("leads back to itself"), 1u);
}

TEST_F(LockedFeatureTest, AnAreaHidesItsPlaceholdersOnceUnlocked) {
  AquariumAreaR* area = Make<AquariumAreaR>("area");
  // Made without a parent, so the placeholder does not vanish along with the locked area it stands
  // in for.
  engine::GameObject* placeholder = Child("Placeholder", nullptr);
  area->hideFeature = {placeholder};
  AquariumAreaR* open = Make<AquariumAreaR>("open");
  open->defaultUnlocked = true;
  engine::GameObject* gone = Child("Gone", nullptr);
  open->hideFeature = {gone};
  Build();
  Frames(1);
  // The locked area and its placeholder are shown the opposite way round; unlocking swaps them,
  // and an area open from the start hides its placeholder without an unlock call.
  EXPECT_FALSE(area->gameObject()->ActiveSelf());
  EXPECT_TRUE(placeholder->ActiveSelf());
  EXPECT_FALSE(gone->ActiveSelf());
  area->Unlock();
  EXPECT_TRUE(area->gameObject()->ActiveSelf());
  EXPECT_FALSE(placeholder->ActiveSelf());
}

TEST_F(LockedFeatureTest, TheConditionUnlockerFollowsItsFeature) {
  LockedFeatureR* condition = Feature("condition");
  LockedFeatureR* main = Feature("main");
  LockedFeatureR* extra = Feature("extra");
  auto* unlocker = world.CreateGameObject("Unlocker")->AddComponent<FeatureConditionUnlockerR>();
  unlocker->conditionFeature = condition;
  unlocker->needUnlockFeature = main;
  unlocker->featureToUnlock = {extra};
  Build();
  Frames(1);
  EXPECT_FALSE(main->IsUnlocked());
  // No frame follows before the checks, so the unlocker has to act within this call.
  condition->Unlock();
  EXPECT_TRUE(main->IsUnlocked());
  EXPECT_TRUE(extra->IsUnlocked());
  // Compares positions in the journal. If main.unlock were missing, find would return the end,
  // which is not less than any position, and the check would fail.
  EXPECT_LT(std::find(journal.begin(), journal.end(), "main.unlock"), std::find(journal.begin(), journal.end(), "extra.unlock"));
}

// There is no unlock event to wait for here, so the unlocker must check the state at its own
// start. The count shows that it acts once. Its list of further features is left empty, which is
// allowed.
TEST_F(LockedFeatureTest, TheConditionUnlockerActsAtOnceWhenItsFeatureIsAlreadyUnlocked) {
  LockedFeatureR* condition = Feature("condition", true);
  LockedFeatureR* main = Feature("main");
  auto* unlocker = world.CreateGameObject("Unlocker")->AddComponent<FeatureConditionUnlockerR>();
  unlocker->conditionFeature = condition;
  unlocker->needUnlockFeature = main;
  Build();
  Frames(1);
  EXPECT_TRUE(main->IsUnlocked());
  EXPECT_EQ(Count("main.unlock"), 1u);
}

// The level is compared as reached or passed: level 2 opens the feature for 2 at the start, 3 is
// not enough for 4, and the second level-up reaches it.
TEST_F(LockedFeatureTest, TheLevelUnlockerWaitsForItsLevel) {
  DataManagerR::SetLevel(2);
  LockedFeatureR* early = Feature("early");
  LockedFeatureR* late = Feature("late");
  auto* atTwo = world.CreateGameObject("At 2")->AddComponent<LevelConditionUnlockerR>();
  atTwo->levelToUnlock = 2;
  atTwo->needUnlockFeature = early;
  auto* atFour = world.CreateGameObject("At 4")->AddComponent<LevelConditionUnlockerR>();
  atFour->levelToUnlock = 4;
  atFour->needUnlockFeature = late;
  Build();
  Frames(1);
  EXPECT_TRUE(early->IsUnlocked());
  EXPECT_FALSE(late->IsUnlocked());
  DataManagerR::Uplevel();
  EXPECT_FALSE(late->IsUnlocked());
  DataManagerR::Uplevel();
  EXPECT_TRUE(late->IsUnlocked());
  // Gone with its object: a later level-up reaches nobody.
  world.Destroy(atFour->gameObject());
  Frames(1);
  // The event is static and outlives the objects, so a destroyed unlocker must take its listener
  // with it. One is left while the unlocker for level 2 still exists.
  EXPECT_EQ(DataManagerR::OnLevelUp.Count(), 1u);
}

// The total goes 500 + 400 = 900, which is too little, then 900 + 100 = 1000, which is just
// enough. Spending 300 coins in between changes the purse but not the total. Earning more
// afterwards raises no second unlock.
TEST_F(LockedFeatureTest, TheMoneyUnlockerChecksTheTotalEarnedAtEachCoinChange) {
  DataManagerR::SetCoinEarned(500);
  LockedFeatureR* shop = Feature("shop");
  auto* unlocker = world.CreateGameObject("Money")->AddComponent<MoneyEarnConditionUnlockerR>();
  unlocker->moneyEarnToUnlock = 1000;
  unlocker->feature = shop;
  Build();
  Frames(1);
  DataManagerR::EarnMoney(400);
  EXPECT_FALSE(shop->IsUnlocked());
  // Spending does not lower what was earned.
  DataManagerR::UseCoin(300);
  DataManagerR::EarnMoney(100);
  EXPECT_TRUE(shop->IsUnlocked());
  DataManagerR::EarnMoney(100);
  EXPECT_EQ(Count("shop.unlock"), 1u);
}

// The total of 5000 is well past the 1000 needed, yet two frames pass and the shop stays locked.
// Setting the purse to 10 earns nothing, but it is a coin change, and that is what makes the
// unlocker look at the total.
TEST_F(LockedFeatureTest, TheMoneyUnlockerDoesNotCheckAtStart) {
  DataManagerR::SetCoinEarned(5000);
  LockedFeatureR* shop = Feature("shop");
  auto* unlocker = world.CreateGameObject("Money")->AddComponent<MoneyEarnConditionUnlockerR>();
  unlocker->moneyEarnToUnlock = 1000;
  unlocker->feature = shop;
  Build();
  Frames(2);
  EXPECT_FALSE(shop->IsUnlocked());
  DataManagerR::SetCoin(10);
  EXPECT_TRUE(shop->IsUnlocked());
}

}  // namespace
