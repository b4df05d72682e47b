// The tank manager: its wait times, one broken tank at most, the saved countdown, repairs, and
// finding a tank by creature kind.
#include <gtest/gtest.h>

#include "tests/game/customers/CustomerFixture.h"

namespace customertest {

class TankManagerTest : public CustomerFixture {
 protected:
  // The configuration is attached after the component is added but before Build(), so it is in
  // place when the manager sets itself up.
  TankManagerR* Manager(std::vector<float> times = {}, int activeLevel = 3) {
    config = std::make_shared<TankManagerConfigsR>();
    config->RandomTimes = std::move(times);
    config->ActiveLevel = activeLevel;
    engine::GameObject* g = Child("Tank Manager", nullptr);
    TankManagerR* m = g->AddComponent<TankManagerR>();
    m->config = engine::AssetRef<TankManagerConfigsR>(config);
    return m;
  }
  // Shared with the manager, so a test can change the times or the level after set-up and the
  // manager sees the new values.
  std::shared_ptr<TankManagerConfigsR> config;
};

TEST_F(TankManagerTest, WaitTimesComeFromTheListOr300SecondsWhenItIsEmpty) {
  TankManagerR* m = Manager({});
  Build();
  EXPECT_EQ(m->GetRandomBrokenTime(), 300.0f);
  EXPECT_EQ(m->brokeWaitTime, 300.0f) << "nothing saved: a fresh wait";
  config->RandomTimes = {120, 240};
  std::set<float> seen;
  // Fifty draws make it practically certain that both values turn up if they are drawn evenly, and
  // the exact comparison rules out anything between them.
  for (int i = 0; i < 50; ++i) seen.insert(m->GetRandomBrokenTime());
  EXPECT_EQ(seen, (std::set<float>{120, 240}));
}

TEST_F(TankManagerTest, AtMostOneTankBreaksAndASingleRepairFixesEveryBrokenTank) {
  FishTankR* a = Tank("a");
  FishTankR* b = Tank("b");
  TankManagerR* m = Manager({50});
  Build();
  Frames(1);
  ASSERT_EQ(m->Tanks().size(), 2u) << "the scene's tanks, found";
  m->TestBreak();
  FishTankR* broken = m->BrokenTank();
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(broken->IsBroken());
  m->TestBreak();
  m->TestBreak();
  // The two flags are added as numbers, so the sum is 1 only if exactly one tank is broken,
  // whichever was drawn.
  EXPECT_EQ(a->IsBroken() + b->IsBroken(), 1) << "one at a time";
  // The countdown waits while a tank is broken.
  const float wait = m->brokeWaitTime;
  for (int i = 0; i < 100; ++i) m->CheckBroken();
  EXPECT_EQ(m->brokeWaitTime, wait);

  // A second broken flag from an earlier run: one repair fixes both.
  SaveStoreExtension::SetBool((broken == a ? b : a)->BrokenKey(), true);
  // Set to a value other than 50, so that the 50 found after the repair can only come from a new
  // draw.
  m->brokeWaitTime = 1;
  m->Repair(3);
  EXPECT_EQ(m->BrokenTank(), nullptr);
  EXPECT_EQ(m->brokeWaitTime, 50.0f);
  // The manager forgets the broken tank at once, but the tanks' own flags are cleared only after
  // the repair wait, so the test goes one second past it.
  Seconds(FishTankR::RepairWaitTime + 1);
  EXPECT_FALSE(a->IsBroken());
  EXPECT_FALSE(b->IsBroken());
}

TEST_F(TankManagerTest, TheFirstSavedBrokenTankInListOrderIsTheBrokenOneAtSetUp) {
  // The flags are stored under the tank's name before the tanks exist, as they would be after a
  // restart.
  SaveStoreExtension::SetBool("IsFishTankBrokenb", true);
  SaveStoreExtension::SetBool("IsFishTankBrokenc", true);
  Tank("a");
  FishTankR* b = Tank("b");
  Tank("c");
  TankManagerR* m = Manager();
  Build();
  // Tank a is whole, and b comes before c, so b is the one reported although both are flagged.
  EXPECT_EQ(m->BrokenTank(), b);
  EXPECT_EQ(quiet.Count("broken tank: b"), 1u);
}

TEST_F(TankManagerTest, TheCountdownRunsOutIntoABreakAndWithNoBreakableTankANewWaitIsDrawn) {
  FishTankR* locked = Tank("locked", /*unlocked=*/false);
  TankManagerR* m = Manager({30});
  Build();
  Frames(1);
  m->brokeWaitTime = 0.05f;
  // Stops at the first attempt to break something. A further check would already run the new wait
  // down and spoil the exact comparison with 30.
  for (int i = 0; i < 5 && quiet.Count("Break random tank") == 0; ++i) {
    m->CheckBroken();
    world.Frame(kFrame);
  }
  EXPECT_EQ(m->BrokenTank(), nullptr);
  EXPECT_FALSE(locked->IsBroken());
  EXPECT_EQ(m->brokeWaitTime, 30.0f) << "nothing to break: a new wait";
  locked->SetIsUnlocked(true);
  m->brokeWaitTime = 0.05f;
  // No early stop is needed here, because the countdown stands still once a tank is broken.
  for (int i = 0; i < 5; ++i) {
    m->CheckBroken();
    world.Frame(kFrame);
  }
  EXPECT_EQ(m->BrokenTank(), locked);
  // Two messages in all: the attempt that found only a locked tank and the one that succeeded.
  EXPECT_EQ(quiet.Count("Break random tank"), 2u);
}

TEST_F(TankManagerTest, TheCountdownIsSavedWhenTheApplicationQuitsAndReadAtTheNextSetUp) {
  TankManagerR* m = Manager({400});
  Build();
  EXPECT_EQ(m->brokeWaitTime, 400.0f);
  EXPECT_FALSE(prefs->HasKey(TankManagerR::BrokentWaitTimeKey)) << "saved only at quit";
  m->brokeWaitTime = 123.5f;
  world.Quit();
  EXPECT_EQ(prefs->GetFloat(TankManagerR::BrokentWaitTimeKey), 123.5f);
  world.Destroy(m->gameObject());
  Frames(1);
  // Its configured wait is 400, so reading 123.5 afterwards shows that the saved value wins over a
  // fresh draw.
  TankManagerR* again = Manager({400});
  Build();
  EXPECT_EQ(again->brokeWaitTime, 123.5f);
  EXPECT_EQ(again->BrokenWaitTime(), 123.5f);
}

TEST_F(TankManagerTest, GetTankFindsTheTankOfAKindAndTheLevelGateFollowsTheProfile) {
  FishTankR* clownTank = Tank("clowns");
  Tank("turtles", true, true, Kind("turtle"));
  DataManagerR::SetLevel(2);
  TankManagerR* m = Manager({}, /*activeLevel=*/3);
  Build();
  EXPECT_EQ(m->GetTank("clownfish"), clownTank);
  EXPECT_EQ(m->GetTank("orca"), nullptr);
  EXPECT_FALSE(m->CanBreak());
  DataManagerR::Uplevel();
  // The gate includes its own level: the profile went from 2 to 3 and the active level is 3.
  EXPECT_TRUE(m->CanBreak());
}

TEST_F(TankManagerTest, TheMapRunsTheCountdownEachFrameOnceTheLevelOpensBreakdowns) {
  FishTankR* tank = Tank("a");
  DataManagerR::SetLevel(2);
  TankManagerR* m = Manager({30}, /*activeLevel=*/3);
  Build();
  // Longer than the 30-second wait, so a countdown that ran below the gate would have ended in a
  // break.
  Seconds(40);
  EXPECT_FALSE(tank->IsBroken()) << "below the level gate nothing breaks";
  EXPECT_EQ(m->brokeWaitTime, 30.0f);
  DataManagerR::Uplevel();
  Seconds(29);
  EXPECT_FALSE(tank->IsBroken());
  // 30 seconds less 29 leaves 1; the tolerance covers the rounding to whole frames.
  EXPECT_NEAR(m->brokeWaitTime, 1.0f, 0.05f);
  Seconds(2);
  EXPECT_TRUE(tank->IsBroken());
  EXPECT_EQ(m->BrokenTank(), tank);
  // While it stays broken the countdown waits; the repair draws a new one.
  Seconds(40);
  EXPECT_TRUE(tank->IsBroken());
  m->Repair(1);
  EXPECT_EQ(m->brokeWaitTime, 30.0f);
}

TEST_F(TankManagerTest, TheCountdownIsSavedAsItRunsSoAKilledGameLosesAtMostASecondOfIt) {
  Tank("a");
  DataManagerR::SetLevel(5);
  TankManagerR* m = Manager({400}, /*activeLevel=*/3);
  Build();
  Seconds(10.5f);
  ASSERT_TRUE(prefs->HasKey(TankManagerR::BrokentWaitTimeKey)) << "no quit, and yet saved";
  const float saved = prefs->GetFloat(TankManagerR::BrokentWaitTimeKey);
  // 400 less 10.5 seconds gives 389.5.
  EXPECT_NEAR(m->brokeWaitTime, 389.5f, 0.05f);
  EXPECT_LE(saved - m->brokeWaitTime, m->saveCaller.timeDelay + 0.05f);
  // The countdown only falls between saves, so the stored value is the same or a little higher, by
  // at most the save interval.
  EXPECT_GE(saved, m->brokeWaitTime);
  // A new wait drawn after a repair is saved at once.
  m->Repair(1);
  EXPECT_EQ(prefs->GetFloat(TankManagerR::BrokentWaitTimeKey), 400.0f);
}

}  // namespace customertest
