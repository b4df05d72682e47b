// The tutorial sequencer: a tutorial completes once and is saved; the scene's triggers chain
// tutorials and gate them by level; a walk-to-this-point step listens only while it runs.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/facilities/BuyFeatureZoneR.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/facilities/ShowGUIPointR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/player/PlayerR.h"
#include "game/player/PlayerTrigger.h"
#include "game/profile/DataManagerR.h"
#include "game/tutorial/TutorialCompleters.h"
#include "game/tutorial/TutorialTriggers.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace {

// Drives tutorials by hand through CheckToShow() and Complete(), or through the triggers and
// completers attached to them, and checks when they begin, finish and reach the saved preferences.
// A test makes its objects and wires their references first, then calls Build() to wake them, and
// runs a frame where Start matters. The events that should move a tutorial are raised directly, so
// no walking, paying or fishing is simulated. Watch() counts begin and complete events where it
// matters how often they fire.
class SequencerTest : public TutorialFixture {
 protected:
  struct Counts {
    int begun = 0, completed = 0;
  };
  // Call it before the action to be counted, since earlier events are missed. The listeners hold a
  // reference into counts_, which stays valid because std::map does not move its entries when
  // others are added. subs_ is declared after counts_, so the subscriptions are destroyed before
  // the counters they write to. Watching one tutorial twice would add two to its counters for a
  // single event.
  Counts& Watch(TutorialR* t) {
    Counts& c = counts_[t];
    subs_.push_back(t->OnBegin.Listen([&c] { ++c.begun; }));
    subs_.push_back(t->OnComplete.Listen([&c] { ++c.completed; }));
    return c;
  }
  // B begins after A completes.
  TutorialR* Chained(const std::string& id, TutorialR* prev) {
    TutorialR* t = Make<TutorialR>(id);
    // Set before Build(), so the trigger already knows its predecessor when it wakes.
    t->gameObject()->AddComponent<AfterCompleteTutorialTriggerR>()->prevTutorial = prev;
    return t;
  }

 private:
  std::map<TutorialR*, Counts> counts_;
  std::vector<engine::Subscription> subs_;
};

TEST_F(SequencerTest, CompleteSavesOnceAndACompletedTutorialNeverBeginsAgain) {
  TutorialR* t = Make<TutorialR>("a1");
  Build();
  Counts& c = Watch(t);
  t->CheckToShow();
  t->CheckToShow();  // running: nothing
  EXPECT_EQ(c.begun, 1);
  t->Complete();
  t->Complete();
  EXPECT_EQ(c.completed, 1) << "a second Complete raises nothing";
  EXPECT_EQ(Saved("a1"), 1);
  EXPECT_TRUE(t->IsCompleted());
  // The tutorial is no longer running, so this refusal rests on its completion, unlike the one
  // above, which rests on its still being open.
  t->CheckToShow();
  EXPECT_EQ(c.begun, 1);

  // The first Build() closed the construction, so Make() opens a new one and a second Build() has
  // to wake this tutorial.
  TutorialR* never = Make<TutorialR>("a2");
  Build();
  never->Complete();  // allowed without guidance
  EXPECT_EQ(Saved("a2"), 1);
  EXPECT_FALSE(never->IsBegan());
}

TEST_F(SequencerTest, AChainedTutorialBeginsInTheFrameTheFirstCompletes) {
  TutorialR* a = Make<TutorialR>("first");
  TutorialR* b = Chained("second", a);
  Build();
  // Lets Start run while the first tutorial is still open, so the begin counted below comes from
  // Complete().
  Frames(1);
  Counts& cb = Watch(b);
  a->CheckToShow();
  EXPECT_FALSE(b->IsBegan());
  a->Complete();
  EXPECT_TRUE(b->IsBegan()) << "no frame in between";
  EXPECT_EQ(cb.begun, 1);
}

TEST_F(SequencerTest, AfterARestartTheNextStepBeginsBeforeTheFirstFrame) {
  // The key is the prefix plus the object's ID, the same one Saved() reads. It is written before
  // the objects exist, as after a restart.
  engine::Prefs::SetInt(TutorialR::IS_SHOWED_TUTORIAL + "first", 1);
  TutorialR* a = Make<TutorialR>("first");
  TutorialR* b = Chained("second", a);
  TutorialR* c = Chained("third", b);
  Build();
  // A probe that looks at the tutorials in its first Update, after every Start.
  EXPECT_FALSE(b->IsBegan()) << "awake only";
  // Start runs in this frame: "second" finds "first" completed and begins, while "third" finds
  // "second" merely begun and waits.
  Frames(1);
  EXPECT_TRUE(b->IsBegan());
  EXPECT_FALSE(c->IsBegan()) << "its own previous step is not done";
  EXPECT_FALSE(a->IsBegan()) << "a completed step stays done";
}

TEST_F(SequencerTest, TheLevelGateHoldsAtStartAndOpensAtTheLevel) {
  struct Case {
    int startLevel, gate;
    bool begunAtStart;
  };
  // The gate is inclusive: level 3 opens gate 3, and level 0 opens gate 0. Level 2 against gate 3
  // has to wait and goes on to the level-up below. Both numbers go into the ID (gate2_3, gate3_3),
  // so the cases do not share a saved state.
  for (const Case c : {Case{2, 3, false}, {3, 3, true}, {5, 3, true}, {0, 0, true}}) {
    DataManagerR::SetLevel(c.startLevel);
    TutorialR* t = Make<TutorialR>("gate" + std::to_string(c.startLevel) + "_" + std::to_string(c.gate));
    t->gameObject()->AddComponent<LevelUpTutorialTriggerR>()->level = c.gate;
    Build();
    Frames(1);
    EXPECT_EQ(t->IsBegan(), c.begunAtStart) << "level " << c.startLevel << ", gate " << c.gate;
    if (!c.begunAtStart) {
      // The level is stored before the event is raised, so a listener that reads it sees 3, not 2.
      DataManagerR::SetLevel(c.gate);
      DataManagerR::OnLevelUp();
      EXPECT_TRUE(t->IsBegan()) << "on reaching level " << c.gate;
    }
  }
}

TEST_F(SequencerTest, AnUnlockBeginsOneStepAndCompletesAnother) {
  LockedFeatureR* zone = Make<LockedFeatureR>("zone");
  TutorialR* shown = Make<TutorialR>("after-unlock");
  shown->gameObject()->AddComponent<AfterUnlockTutorialTriggerR>()->conditionFeature = zone;
  TutorialR* done = Make<TutorialR>("until-unlock");
  done->gameObject()->AddComponent<UnlockFeatureTutorialCompleterR>()->lockedFeature = zone;
  Build();
  Frames(1);
  EXPECT_FALSE(shown->IsBegan());
  // This one is begun by hand, while the other is left alone so that the unlock is what begins it.
  // One Unlock() call drives both, with no frame before the checks.
  done->CheckToShow();
  zone->Unlock();
  EXPECT_TRUE(shown->IsBegan());
  EXPECT_TRUE(done->IsCompleted());

  // Made when the feature is already unlocked: completed at once.
  TutorialR* late = Make<TutorialR>("late");
  // No CheckToShow() and no frame follow, so completion has to happen while Build() wakes the
  // object. The unlock has already happened, and waiting for its event would leave the tutorial
  // open.
  late->gameObject()->AddComponent<UnlockFeatureTutorialCompleterR>()->lockedFeature = zone;
  Build();
  EXPECT_TRUE(late->IsCompleted());
}

TEST_F(SequencerTest, AWalkToThisPointStepListensOnlyWhileItRuns) {
  TutorialR* t = Make<TutorialR>("walk");
  auto* box = t->gameObject()->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  auto* trigger = t->gameObject()->AddComponent<PlayerTrigger>();
  t->gameObject()->AddComponent<ReachPointTutorialCompleterR>();
  Build();
  Frames(1);
  EXPECT_FALSE(box->enabled()) << "walking through it before the step began counts for nothing";
  t->CheckToShow();
  EXPECT_TRUE(box->enabled());
  // Called directly, past the physics. The step stays open although its collider is now enabled.
  trigger->OnEnter(nullptr);  // something that is not the player
  EXPECT_FALSE(t->IsCompleted());
}

TEST_F(SequencerTest, EachCompleterFinishesItsTutorialOnItsEvent) {
  BuyFeatureZoneR* zone = Make<BuyFeatureZoneR>("zone");
  FishTankR* tank = Make<FishTankR>("tank");
  ShowGUIPointR* screenPoint = Make<ShowGUIPointR>("screen-point");
  TutorialR* pay = Make<TutorialR>("pay");
  pay->gameObject()->AddComponent<OnDropMoneyTutorialCompleterR>()->buyZone = zone;
  TutorialR* push = Make<TutorialR>("push");
  push->gameObject()->AddComponent<PushFishTutorialCompleterR>()->tank = tank;
  TutorialR* open = Make<TutorialR>("open");
  open->gameObject()->AddComponent<ShowGUITutorialCompleterR>()->showPoint = screenPoint;
  Build();
  Frames(1);
  struct Case {
    const char* name;
    TutorialR* tutorial;
    engine::Event<>* event;
  };
  for (const Case c : {Case{"a payment step", pay, &zone->OnDropMaterial}, Case{"a creature in the tank", push, &tank->OnPushFish},
                       Case{"the screen opened", open, &screenPoint->OnShow}}) {
    // Checked after the events of the earlier rows, so it also shows that a completer ignores
    // another's event: OnDropMaterial must leave "push" open. This test does not call
    // CheckToShow(), so completing does not depend on it.
    EXPECT_FALSE(c.tutorial->IsCompleted()) << c.name;
    (*c.event)();
    EXPECT_TRUE(c.tutorial->IsCompleted()) << c.name;
  }
}

TEST_F(SequencerTest, CatchingTheKindAndClosingTheDailyQuestsBeginTheirTutorials) {
  BagDataR bag;
  engine::GameObject* fisher = MakeFisherman({0, 0, 0});
  // The bag, the fisherman and map->player are linked before Build(), so they are in place when
  // the trigger wakes.
  fisher->GetComponent<FisherManR>()->SetMainBag(&bag);
  map->player = fisher->GetComponent<FisherManR>();
  auto other = std::make_shared<MarinerDataR>();
  other->ID = "tang";
  TutorialR* caught = Make<TutorialR>("caught");
  caught->gameObject()->AddComponent<AfterCatchFishTutorialTriggerR>()->condition = engine::AssetRef<MarinerDataR>(kind);
  TutorialR* quests = Make<TutorialR>("quests");
  quests->gameObject()->AddComponent<AfterCloseDailyTutorialTriggerR>();
  Build();
  Frames(1);
  MarinerBagData* tang = bag.Get(other.get(), 1);
  // Both catches raise the same event on the same bag, so the trigger has to tell them apart by
  // the kind in the entry it is given.
  bag.OnCollect(tang, nullptr);
  EXPECT_FALSE(caught->IsBegan()) << "another kind";
  bag.OnCollect(bag.Get(kind.get(), 1), nullptr);
  EXPECT_TRUE(caught->IsBegan());
  EXPECT_FALSE(quests->IsBegan()) << "the daily quests have never been shown";
  // Raised on the class, so the trigger needs no reference to a particular quest screen.
  AfterCloseDailyTutorialTriggerR::OnDailyQuestClose();
  EXPECT_TRUE(quests->IsBegan());
}

}  // namespace
