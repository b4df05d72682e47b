#pragma once
// PointingGuideR: never leaves a player lost. While no tutorial runs, a player who has not come
// closer to the next thing to do for a while — a tank that takes the bag's creatures, a zone the
// coins can pay, money waiting — gets the path arrow pointing there until they get there.
// TutorialSettingsR switches it and sets the wait.
#include "engine/core/Ref.h"
#include "engine/resources/DataAsset.h"
#include "game/tutorial/PathTutorialR.h"

class PlayerR;

class TutorialSettingsR : public engine::DataAsset {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  bool PointingGuide = true;
  float PointingGuideIdleSeconds = 8;  // game seconds without coming closer
};

class PointingGuideR : public engine::Component {
 public:
  // Closer than this to its goal, the player needs no arrow.
  static constexpr float ArriveDistance = 2.5f;
  // Coming this much closer counts as heading for the goal.
  static constexpr float Progress = 0.5f;
  static constexpr float LookEvery = 0.5f;

  void VisitFields(engine::FieldVisitor& v) override;
  // The next thing to do for this player, or null.
  engine::Transform* NextGoal(PlayerR& player) const;
  PathTutorialR* ShowingArrow() const { return showing_.Get(); }

  engine::Ref<PathTutorialR> pathTutorial;
  engine::AssetRef<TutorialSettingsR> settings;

 protected:
  void Update() override;

 private:
  bool TutorialRuns() const;
  void Hide();

  ArrowHandle showing_;
  engine::Ref<engine::Transform> goal_;
  float bestDistance_ = 0;
  double lastProgress_ = 0;
  double nextLook_ = 0;
};
