/*
 * Time gates on the game clock: Call compares it with nextTime and, once past, re-arms through the
 * virtual ResetNextTime, so a subclass chooses its own delay.
 */
#include "foundation/common/Caller.h"

#include "engine/core/World.h"

namespace KeloExtension {

float Caller::Now() { return engine::World::Get().time.time; }
bool Caller::CanCall() const { return Now() > nextTime; }
bool Caller::Call() {
  if (Now() > nextTime) {
    ResetNextTime();
    return true;
  }
  return false;
}
float Caller::GetTimeLeft() const { return nextTime - Now(); }

void RandomDelayCaller::ResetNextTime() {
  nextTime = Now() + engine::World::Get().random.Range(timeDelayMin, timeDelayMax);
}

}  // namespace KeloExtension
