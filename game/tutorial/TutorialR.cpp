/*
 * Takes a tutorial step from start to finish: CheckToShow guards Begin with the in-memory begun
 * flag and the stored completed flag, and Complete stores the latter.
 */
#include "game/tutorial/TutorialR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/prefs/Prefs.h"
#include "game/tutorial/PathTutorialR.h"

ENGINE_COMPONENT(TutorialR);
ENGINE_COMPONENT(TutorialPointR);

bool TutorialR::IsCompleted() { return engine::Prefs::GetInt(CompleteKey(), 0) == 1; }
void TutorialR::SetIsCompleted(bool value) { engine::Prefs::SetInt(CompleteKey(), value ? 1 : 0); }

void TutorialR::CheckToShow() {
  if (isBegan_ || IsCompleted()) return;
  Begin();
}

void TutorialR::Begin() {
  isBegan_ = true;
  OnBegin();
}

void TutorialR::Complete() {
  if (IsCompleted()) return;
  // Stored before the event goes out, so a listener that calls Complete again returns at the check
  // above.
  SetIsCompleted(true);
  OnComplete();
}

void TutorialPointR::VisitFields(engine::FieldVisitor& v) {
  TutorialR::VisitFields(v);
  engine::Field(v, "pathTutorial", pathTutorial);
}

void TutorialPointR::Begin() {
  TutorialR::Begin();
  // Begin can run twice, so the earlier arrow is handed back before its handle is overwritten.
  PathTutorialR::Recycle(showingTutorial);
  showingTutorial = PathTutorialR::SpawnFromFocus(pathTutorial.Get(), transform());
}

void TutorialPointR::Complete() {
  TutorialR::Complete();
  PathTutorialR::Recycle(showingTutorial);
}
