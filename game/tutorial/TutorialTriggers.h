#pragma once
// Tutorial triggers: each sits beside its tutorial and asks it to show itself (CheckToShow) when
// its game condition is met — tested once before the first frame, then on the event it listens
// to. A tutorial that is running or completed ignores the ask.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Component.h"
#include "game/profile/MarinerDataR.h"

class TutorialR;
class LockedFeatureR;

class TutorialTriggerR : public engine::Component {
 public:
  void CheckShowTutorial();
  TutorialR* Tutorial() const { return tutorial.Get(); }

 protected:
  void Awake() override;

  engine::Ref<TutorialR> tutorial;  // the one on the same object
};

// When the player's main bag takes in a creature of `condition`'s kind.
class AfterCatchFishTutorialTriggerR : public TutorialTriggerR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  engine::AssetRef<MarinerDataR> condition;

 protected:
  void Start() override;

 private:
  engine::Subscription collectSub_;
};

// When the daily-quest screen closes, once that screen has been shown at least once.
class AfterCloseDailyTutorialTriggerR : public TutorialTriggerR {
 public:
  static inline const std::string IS_SHOWED_DAILY_QUEST = "IS_SHOWED_DAILY_QUEST";
  // Raised by the daily-quest screen as it closes.
  static inline engine::Event<> OnDailyQuestClose;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Subscription closeSub_;
};

// When `prevTutorial` completes: in the same frame, or before the first frame after a restart.
class AfterCompleteTutorialTriggerR : public TutorialTriggerR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  engine::Ref<TutorialR> prevTutorial;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Subscription completeSub_;
};

// When `conditionFeature` is unlocked.
class AfterUnlockTutorialTriggerR : public TutorialTriggerR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  engine::Ref<LockedFeatureR> conditionFeature;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Subscription unlockSub_;
};

// When the player's level is at least `level`: at the start, and at every level-up.
class LevelUpTutorialTriggerR : public TutorialTriggerR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  int level = 0;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnLevelUp();
  engine::Subscription levelSub_;
};
