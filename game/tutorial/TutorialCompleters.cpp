/*
 * Ties game events to the completion of the TutorialR on the same object. The base Awake finds
 * that tutorial, and each subclass subscribes to one event whose handler ends in Complete. The
 * subscriptions are held as members. A missing reference is logged as a warning and leaves the
 * completer idle. Reaching a point also depends on the step having begun, so that class follows
 * the tutorial's OnBegin and switches its trigger.
 */
#include "game/tutorial/TutorialCompleters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/facilities/BaseBuyZoneR.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/facilities/ShowGUIPointR.h"
#include "game/player/PlayerR.h"
#include "game/player/PlayerTrigger.h"
#include "game/tutorial/TutorialR.h"

ENGINE_COMPONENT(OnDropMoneyTutorialCompleterR);
ENGINE_COMPONENT(PushFishTutorialCompleterR);
ENGINE_COMPONENT(ReachPointTutorialCompleterR);
ENGINE_COMPONENT(ShowGUITutorialCompleterR);
ENGINE_COMPONENT(UnlockFeatureTutorialCompleterR);

namespace {
void Missing(const engine::Component& c, const char* who, const char* field) {
  engine::Log::Warning(std::string("[") + who + "] " + c.gameObject()->Path() + ": no " + field);
}
}  // namespace

void TutorialCompleterR::Awake() {
  // The lookup covers this object only, so the tutorial component has to sit beside the completer.
  tutorial = gameObject()->GetComponent<TutorialR>();
  if (!tutorial) Missing(*this, "TutorialCompleterR", "tutorial on this object");
}

void TutorialCompleterR::Complete() {
  // Without a tutorial the event is ignored.
  if (TutorialR* t = tutorial.Get()) t->Complete();
}

void OnDropMoneyTutorialCompleterR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "buyZone", buyZone); }

// Awake is not overridden here, so the base version still finds the tutorial, and the zone is
// subscribed to later, in Start.
void OnDropMoneyTutorialCompleterR::Start() {
  if (BaseBuyZoneR* zone = buyZone.Get()) dropSub_ = zone->OnDropMaterial.Listen([this] { Complete(); });
  else Missing(*this, "OnDropMoneyTutorialCompleterR", "buyZone");
}

void PushFishTutorialCompleterR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "tank", tank); }

void PushFishTutorialCompleterR::Awake() {
  // An override of Awake has to call the base one, or tutorial stays null and Complete does
  // nothing.
  TutorialCompleterR::Awake();
  if (FishTankR* t = tank.Get()) pushSub_ = t->OnPushFish.Listen([this] { Complete(); });
  else Missing(*this, "PushFishTutorialCompleterR", "tank");
}

void ReachPointTutorialCompleterR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "trigger", trigger); }

void ReachPointTutorialCompleterR::Awake() {
  TutorialCompleterR::Awake();
  // A trigger set in the fields wins; otherwise one on this object is used.
  if (!trigger) trigger = gameObject()->GetComponent<PlayerTrigger>();
  PlayerTrigger* t = trigger.Get();
  if (!t) {
    Missing(*this, "ReachPointTutorialCompleterR", "trigger");
    return;
  }
  enterSub_ = t->OnEnter.Listen(this, &ReachPointTutorialCompleterR::OnEnter);
  TutorialR* tut = tutorial.Get();
  // Walking through the point before the step began counts for nothing.
  t->Active(tut && tut->IsBegan() && !tut->IsCompleted());
  // The line above handles a step that has already begun when this object wakes; this listener
  // handles one that begins later. The trigger is fetched again because it may be gone by then.
  if (tut) beginSub_ = tut->OnBegin.Listen([this] {
      if (PlayerTrigger* tr = trigger.Get()) tr->Active(true);
    });
}

void ReachPointTutorialCompleterR::OnEnter(PlayerR* player) {
  TutorialR* tut = tutorial.Get();
  // Begun is checked here too, so an enter event that arrives early is dropped whatever state the
  // trigger is in.
  if (player && tut && tut->IsBegan()) Complete();
}

void ReachPointTutorialCompleterR::Complete() {
  // The tutorial completes first, then the trigger is switched off so that later visits raise no
  // more events from it.
  TutorialCompleterR::Complete();
  if (PlayerTrigger* t = trigger.Get()) t->Active(false);
}

void ShowGUITutorialCompleterR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "showPoint", showPoint); }

void ShowGUITutorialCompleterR::Awake() {
  TutorialCompleterR::Awake();
  // Each OnShow calls Complete, not just the first, since the subscription is kept after it fires.
  if (ShowGUIPointR* p = showPoint.Get()) showSub_ = p->OnShow.Listen([this] { Complete(); });
  else Missing(*this, "ShowGUITutorialCompleterR", "showPoint");
}

void UnlockFeatureTutorialCompleterR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "lockedFeature", lockedFeature); }

void UnlockFeatureTutorialCompleterR::Awake() {
  TutorialCompleterR::Awake();
  LockedFeatureR* f = lockedFeature.Get();
  if (!f) {
    Missing(*this, "UnlockFeatureTutorialCompleterR", "lockedFeature");
    return;
  }
  // A feature unlocked earlier, for example in a previous session, completes the tutorial at once
  // and no listener is added; waiting for OnUnlock alone could leave the step open.
  if (f->IsUnlocked()) {
    Complete();
    return;
  }
  unlockSub_ = f->OnUnlock.Listen([this] { Complete(); });
}
