/*
 * Turns game events into requests to show the tutorial on the same object. Four of the triggers
 * subscribe in Awake and test their condition once in Start, for state that was already true
 * before they could hear an event; the catch trigger only subscribes, and does so in Start. Every
 * path ends in CheckShowTutorial, and the tutorial itself ignores repeated asks, so the Start test
 * and the event may both fire.
 */
#include "game/tutorial/TutorialTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/tutorial/TutorialR.h"

ENGINE_COMPONENT(AfterCatchFishTutorialTriggerR);
ENGINE_COMPONENT(AfterCloseDailyTutorialTriggerR);
ENGINE_COMPONENT(AfterCompleteTutorialTriggerR);
ENGINE_COMPONENT(AfterUnlockTutorialTriggerR);
ENGINE_COMPONENT(LevelUpTutorialTriggerR);

void TutorialTriggerR::Awake() {
  tutorial = gameObject()->GetComponent<TutorialR>();
  if (!tutorial) engine::Log::Warning("[TutorialTriggerR] " + gameObject()->Path() + ": no tutorial on this object");
}

void TutorialTriggerR::CheckShowTutorial() {
  if (TutorialR* t = tutorial.Get()) t->CheckToShow();
}

void AfterCatchFishTutorialTriggerR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "condition", condition); }

void AfterCatchFishTutorialTriggerR::Start() {
  // The player's bag is made as the player wakes, so it is looked for only now.
  AquariumManagerR* map = AquariumManagerR::Ins();
  FisherManR* player = map ? map->Player() : nullptr;
  BagDataR* bag = player ? player->MainBagData() : nullptr;
  // Nothing retries this lookup, so without a map, player or bag at this moment the trigger never
  // listens.
  if (!bag) return;
  collectSub_ = bag->OnCollect.Listen([this](MarinerBagData* entry, engine::Transform*) {
    const MarinerDataR* kind = condition.Get();
    // Matched by record ID, not by pointer; an unset condition matches no catch.
    if (entry && kind && entry->DataID == kind->ID) CheckShowTutorial();
  });
}

void AfterCloseDailyTutorialTriggerR::Awake() {
  TutorialTriggerR::Awake();
  closeSub_ = OnDailyQuestClose.Listen([this] { CheckShowTutorial(); });
}

void AfterCloseDailyTutorialTriggerR::Start() {
  // The stored flag asks at once, without waiting for another close. The close listener does not
  // look at this flag.
  if (SaveStoreExtension::GetBool(IS_SHOWED_DAILY_QUEST, false)) CheckShowTutorial();
}

void AfterCompleteTutorialTriggerR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "prevTutorial", prevTutorial); }

void AfterCompleteTutorialTriggerR::Awake() {
  TutorialTriggerR::Awake();
  if (TutorialR* prev = prevTutorial.Get()) completeSub_ = prev->OnComplete.Listen([this] { CheckShowTutorial(); });
  else engine::Log::Warning("[AfterCompleteTutorialTriggerR] " + gameObject()->Path() + ": no prevTutorial");
}

void AfterCompleteTutorialTriggerR::Start() {
  // OnComplete is raised only on the change to completed. A previous step already stored as done
  // will not raise it again, so without this test the chain would stop here after a restart.
  if (TutorialR* prev = prevTutorial.Get(); prev && prev->IsCompleted()) CheckShowTutorial();
}

void AfterUnlockTutorialTriggerR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "conditionFeature", conditionFeature); }

void AfterUnlockTutorialTriggerR::Awake() {
  TutorialTriggerR::Awake();
  if (LockedFeatureR* f = conditionFeature.Get()) unlockSub_ = f->OnUnlock.Listen([this] { CheckShowTutorial(); });
  else engine::Log::Warning("[AfterUnlockTutorialTriggerR] " + gameObject()->Path() + ": no conditionFeature");
}

void AfterUnlockTutorialTriggerR::Start() {
  if (LockedFeatureR* f = conditionFeature.Get(); f && f->IsUnlocked()) CheckShowTutorial();
}

void LevelUpTutorialTriggerR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "level", level); }

void LevelUpTutorialTriggerR::Awake() {
  TutorialTriggerR::Awake();
  levelSub_ = DataManagerR::OnLevelUp.Listen(this, &LevelUpTutorialTriggerR::OnLevelUp);
}

void LevelUpTutorialTriggerR::Start() { OnLevelUp(); }

void LevelUpTutorialTriggerR::OnLevelUp() {
  // At or above rather than equal, so a level passed earlier still counts: with level 3, a player
  // at 5 gets the tutorial.
  if (DataManagerR::Level() >= level) CheckShowTutorial();
}
