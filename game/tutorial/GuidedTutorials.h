#pragma once
// The tutorials that guide in the world with the path arrow: the catch tutorial (creature after
// creature until the bag is full), the collecting tutorial (three sea-floor creatures, counted
// across restarts), the release hint (a full tank sends the player to the release point), the
// camera tour and the moving hint over the joystick.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/ReleaseFishPointR.h"
#include "game/profile/MarinerDataR.h"
#include "game/sealife/FishManagerR.h"
#include "game/sealife/MarinerR.h"
#include "game/tutorial/PathTutorialR.h"
#include "game/tutorial/TutorialR.h"

class CatchFishTutorialR : public TutorialR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Begin() override;
  void Complete() override;
  PathTutorialR* ShowingArrow() const { return showingTutorial.Get(); }
  MarinerR* PointedMariner() const { return target_.Get(); }

  engine::Ref<FishManagerR> fishManager;
  engine::Ref<PathTutorialR> pathTutorial;

 protected:
  void Start() override;

 private:
  engine::Routine IEShow();
  void ShowStep();
  void OnCatchedMariner(MarinerR* mariner);

  ArrowHandle showingTutorial;
  engine::Ref<MarinerR> target_;
  engine::Subscription abilitySub_;
};

// What the collecting tutorial points at: a sea-floor spawner's occupied spot nearest to the
// focused fisherman, as the creature lying there (null when every spot is empty).
class IStoredMarinerSource {
 public:
  virtual ~IStoredMarinerSource() = default;
  virtual MarinerR* GetStoredMariner() = 0;
};

class CollectStaticMarinerTutorialR : public TutorialR {
 public:
  static inline const std::string COLLECT_STATIC_MARINER_STEP = "COLLECT_STATIC_MARINER_STEP_";

  void VisitFields(engine::FieldVisitor& v) override;
  void Begin() override;
  int Step();
  void SetStep(int value);
  PathTutorialR* ShowingArrow() const { return showingTutorial.Get(); }

  engine::Ref<engine::Component> staticMarinerSpawner;  // an IStoredMarinerSource
  engine::Ref<PathTutorialR> pathTutorial;
  int totalStep = 3;

 private:
  engine::Routine IEStep();
  void OnCatchedMariner(MarinerR* mariner);

  ArrowHandle showingTutorial;
  engine::Ref<MarinerR> target_;
};

// Not a saved tutorial: it stops for good once the player has ever released a creature.
class ReleaseFishTutorialR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // The first release point, in list order, whose pools take that kind; null when none does.
  ReleaseFishPointR* GetReleasablePoint(const MarinerDataR* kind) const;
  void ShowTutorial(engine::Transform* destination);
  PathTutorialR* ShowingArrow() const { return showingTutorial.Get(); }
  FishTankR* CurrentTank() const { return currentTank.Get(); }

  engine::Ref<PathTutorialR> pathTutorial;
  std::vector<engine::Ref<ReleaseFishPointR>> releasePoints;  // the scene's, when none are set

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnTryPushWhenFull(FishTankR* tank);

  ArrowHandle showingTutorial;
  engine::Ref<FishTankR> currentTank;
  engine::Subscription fullSub_, abilitySub_;
};

class TutorialFocusR : public TutorialR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Begin() override;
  // The same tour, then `finish`.
  void FocusCamera(std::function<void()> finish);

  std::vector<engine::Ref<engine::Transform>> CFTPoints;

 private:
  engine::Routine IEFocus(std::function<void()> finish);
};

// The hand over the joystick area until the player first moves. With a tutorial beside it, a
// player who has moved once never sees it again.
class MovingTutorialR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  float time = 2;
  engine::Ref<engine::Transform> hand;
  std::vector<engine::Ref<engine::Transform>> paths;
  engine::Ref<TutorialR> tutorial;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription moveSub_;
};
