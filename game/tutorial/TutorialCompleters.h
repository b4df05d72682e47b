#pragma once
// Tutorial completers: each sits beside its tutorial and completes it when the player has done
// what it asks. Completing a tutorial that never began is allowed: it is saved as done.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class TutorialR;
class BaseBuyZoneR;
class FishTankR;
class LockedFeatureR;
class PlayerTrigger;
class PlayerR;
class ShowGUIPointR;

class TutorialCompleterR : public engine::Component {
 public:
  virtual void Complete();
  TutorialR* Tutorial() const { return tutorial.Get(); }

 protected:
  void Awake() override;

  engine::Ref<TutorialR> tutorial;  // the one on the same object
};

// At the first payment step the zone takes.
class OnDropMoneyTutorialCompleterR : public TutorialCompleterR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  engine::Ref<BaseBuyZoneR> buyZone;

 protected:
  void Start() override;

 private:
  engine::Subscription dropSub_;
};

// When a creature goes into `tank`.
class PushFishTutorialCompleterR : public TutorialCompleterR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  engine::Ref<FishTankR> tank;

 protected:
  void Awake() override;

 private:
  engine::Subscription pushSub_;
};

// When the player enters `trigger`, which listens only while the tutorial runs.
class ReachPointTutorialCompleterR : public TutorialCompleterR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Complete() override;
  engine::Ref<PlayerTrigger> trigger;  // found on the same object when not set

 protected:
  void Awake() override;

 private:
  void OnEnter(PlayerR* player);
  engine::Subscription beginSub_, enterSub_;
};

// When `showPoint` opens its screen.
class ShowGUITutorialCompleterR : public TutorialCompleterR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  engine::Ref<ShowGUIPointR> showPoint;

 protected:
  void Awake() override;

 private:
  engine::Subscription showSub_;
};

// When `lockedFeature` is unlocked, or at once when it already is.
class UnlockFeatureTutorialCompleterR : public TutorialCompleterR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  engine::Ref<LockedFeatureR> lockedFeature;

 protected:
  void Awake() override;

 private:
  engine::Subscription unlockSub_;
};
