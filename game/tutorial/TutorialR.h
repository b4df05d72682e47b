#pragma once
// TutorialR: one first-time guidance step with a saved "completed" flag. Triggers on the same
// object begin it, completers finish it; the scene's data, not code, chains the steps.
// TutorialPointR is the walk-to-this-point step: a path arrow from the player to the object.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/IdentifiedObjectR.h"
#include "game/tutorial/PathTutorialR.h"

class TutorialR : public IdentifiedObjectR {
 public:
  static inline const std::string IS_SHOWED_TUTORIAL = "IS_SHOWED_TUTORIAL";

  engine::Event<> OnComplete;  // once, when the tutorial becomes completed
  engine::Event<> OnBegin;     // each time it begins

  std::string CompleteKey() { return IS_SHOWED_TUTORIAL + UniqueID(); }
  bool IsCompleted();
  void SetIsCompleted(bool value);
  // Begun since the game started; never saved, so a step cut short by quitting runs again.
  bool IsBegan() const { return isBegan_; }

  // Begin, unless it is completed or already running.
  void CheckToShow();
  // Subclasses call the base first and then show their guidance.
  virtual void Begin();
  // Saves the flag and raises OnComplete, once; a second call does nothing.
  virtual void Complete();

 protected:
  bool isBegan_ = false;
};

class TutorialPointR : public TutorialR {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Begin() override;
  void Complete() override;
  PathTutorialR* ShowingArrow() const { return showingTutorial.Get(); }


  engine::Ref<PathTutorialR> pathTutorial;  // the arrow template

 private:
  ArrowHandle showingTutorial;
};
