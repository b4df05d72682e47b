/*
 * Connects a creature's player trigger to its lock badge: entering the range shows the badge if
 * the record says the creature cannot be caught, and leaving hides it. Awake must find the
 * components before it subscribes, because RegisterEvents gives up without a trigger. Catch
 * listeners collect in a list that BeCatched empties.
 */
#include "game/sealife/MarinerR.h"

#include "engine/core/Registry.h"
#include "game/player/ObjectTrigger.h"
#include "game/sealife/FishLockWorldR.h"

ENGINE_COMPONENT(MarinerR);

void MarinerR::VisitFields(engine::FieldVisitor& v) {
  RecylableObject::VisitFields(v);
  engine::Field(v, "data", data);
  engine::Field(v, "lockUI", lockUI);
  engine::Field(v, "playerTrigger", playerTrigger);
}

void MarinerR::Awake() {
  GetNeccessaryComponents();
  RegisterEvents();
}

void MarinerR::Init() {
  if (ObjectTrigger* t = playerTrigger.Get()) t->Active(true);
}

void MarinerR::GetNeccessaryComponents() {
  // A reference that is already set is kept; only an empty one is searched for.
  if (!lockUI) lockUI = GetComponentInChildren<FishLockWorldR>(true);
  if (!playerTrigger) playerTrigger = GetComponentInChildren<ObjectTrigger>(true);
}

void MarinerR::RegisterEvents() {
  ObjectTrigger* t = playerTrigger.Get();
  if (!t) return;
  enterSub_ = t->OnEnter.Listen(this, &MarinerR::OnPlayerGetInRange);
  exitSub_ = t->OnExit.Listen(this, &MarinerR::OnPlayerGetOutRange);
}

void MarinerR::SetData(MarinerDataR* record) { data = engine::AssetRef<MarinerDataR>(SharedRecord(record)); }

void MarinerR::SetData(const engine::AssetRef<MarinerDataR>& record) {
  // Goes through the virtual overload, so a subclass override sees both ways of setting the
  // record. The assignment below must follow, as that call overwrites data.
  SetData(record.Get());
  data = record;  // the caller's reference keeps the record alive
}

void MarinerR::Active(bool value) { isActiving_ = value; }

void MarinerR::ShowLock() {
  MarinerDataR* d = Data();
  if (!d || d->CanCatch()) return;
  if (FishLockWorldR* lock = lockUI.Get()) lock->Show(d->LockLevel);
}

void MarinerR::HideLock() {
  if (FishLockWorldR* lock = lockUI.Get()) lock->Hide();
}

void MarinerR::OnPlayerGetInRange(engine::GameObject*) { ShowLock(); }

void MarinerR::OnPlayerGetOutRange(engine::GameObject*) { HideLock(); }

void MarinerR::OnCatched(CatchedListener listener) {
  if (listener) beCatchedCallback_.push_back(std::move(listener));
}

void MarinerR::BeCatched() {
  // Listeners added while these run wait for the next catch.
  std::vector<CatchedListener> listeners;
  // Emptying the member first keeps OnCatched from growing the vector being walked.
  listeners.swap(beCatchedCallback_);
  for (CatchedListener& l : listeners) l(this);
}
