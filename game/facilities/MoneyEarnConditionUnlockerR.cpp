/*
 * Listens for coin changes and unlocks the referenced feature, if it is still locked, when the
 * total earned has reached moneyEarnToUnlock.
 */
#include "game/facilities/MoneyEarnConditionUnlockerR.h"

#include "engine/core/Registry.h"
#include "game/profile/DataManagerR.h"

ENGINE_COMPONENT(MoneyEarnConditionUnlockerR);

void MoneyEarnConditionUnlockerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "moneyEarnToUnlock", moneyEarnToUnlock);
  engine::Field(v, "feature", feature);
}

// No check at start: the first coin change after it decides.
void MoneyEarnConditionUnlockerR::Start() {
  onCoinChange_ = DataManagerR::OnCoinChange.Listen(this, &MoneyEarnConditionUnlockerR::Check);
}

void MoneyEarnConditionUnlockerR::Check() {
  if (DataManagerR::CoinEarned() < moneyEarnToUnlock) return;
  // Later coin changes can pass the sum test again, so the flag is tested to keep Unlock() from
  // running twice.
  if (LockedFeatureR* f = feature.Get(); f && !f->IsUnlocked()) f->Unlock();
}
