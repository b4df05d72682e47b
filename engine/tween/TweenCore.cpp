/*
 * Carries a single tween through its delay and loops, turning time into Apply calls and callbacks.
 * A top-level tween is driven by relative steps in Update, a nested one by absolute times in
 * ReachLocal. Both go through Begin, GoTo and Finish, which share loop, position and complete. A
 * callback may kill the tween, so active is tested again before the work goes on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>

#include "engine/tween/SequenceCore.h"

namespace engine::detail {

namespace {
bool Gone(const RefBase& r) {
  const Object* o = r.GetObject();
  return !o || o->IsDestroying();
}
}  // namespace

bool TweenCore::Alive() const {
  for (const TweenCore* t = this; t; t = t->parent)
    if ((t->watchTarget && Gone(t->target)) || (t->watchLink && Gone(t->link))) return false;
  return true;
}

TweenCore* TweenCore::Root() {
  TweenCore* t = this;
  while (t->parent) t = t->parent;
  return t;
}

// A zero-length loop has no fraction to compute: it reads as its end, or as its start for the -1
// that ReachLocal passes. On a yoyo's odd loops the ratio is mirrored, so 0.5 s into a 2 s loop
// gives 0.75.
float TweenCore::Ratio(int atLoop, float pos) const {
  float r = duration > 0 ? pos / duration : (pos < 0 ? 0.0f : 1.0f);
  if (loopType == LoopType::Yoyo && (atLoop & 1)) r = 1 - r;
  return r;
}

void TweenCore::Fire(TweenCallback& slot) {
  if (!slot) return;
  // Moved out before the call, so a callback that kills the tween or sets a new one doesn't
  // destroy the function while it runs.
  TweenCallback f = std::move(slot);
  slot = nullptr;
  f();
  // Put it back unless the tween ended or the callback set a new one.
  if (active && !slot) slot = std::move(f);
}

bool TweenCore::Begin(unsigned flags) {
  if (!started) {
    started = true;
    Startup();
  }
  if ((flags & kPlay) && !playedOnce) {
    playedOnce = true;
    Fire(onStart);
  }
  return active;
}

void TweenCore::MoveWithin(int atLoop, float pos, unsigned) {
  Apply(Ratio(atLoop, pos), atLoop);
  position = pos;
}

// Stops at every loop boundary on the way, so long steps skip no end value or OnStepComplete: from
// loop 0 to loop 2 it applies the ends of loops 0 and 1 first. Loops crossed backwards never run
// OnStepComplete.
void TweenCore::GoTo(int toLoop, float pos, unsigned flags) {
  if (toLoop > loop || (toLoop == loop && pos >= position)) {
    while (loop < toLoop) {
      MoveWithin(loop, duration, flags);
      if (!active) return;
      if (flags & kPlay) {
        Fire(onStepComplete);
        if (!active) return;
      }
      ++loop;
      position = 0;
      OnLoopEntered(true);
      if (!active) return;
    }
  } else {
    complete = false;
    const unsigned back = flags & ~kPlay;
    while (loop > toLoop) {
      MoveWithin(loop, 0, back);
      if (!active) return;
      --loop;
      position = duration;
      OnLoopEntered(false);
      if (!active) return;
    }
  }
  MoveWithin(toLoop, pos, flags);
}

void TweenCore::Finish(unsigned flags) {
  complete = true;
  if (flags & kPlay) {
    Fire(onStepComplete);
    if (!active) return;
  }
  if (flags & kOwn) {
    Fire(onComplete);
    if (!active) return;
  }
  if (!parent) KillNow(false);  // a finished tween is done with
}

void TweenCore::Update(float dt) {
  if (!active || paused) return;
  if (!Alive()) return KillNow(true);
  if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    // Time beyond the delay counts as play: with delay 0.5, 0.4 elapsed and a step of 0.3, the
    // tween starts 0.2 in.
    dt = delayElapsed - delay;
    delayElapsed = delay;
  }
  if (!Begin(kAll)) return;
  int k = loop;
  float p = position + dt;
  bool finished = false;
  if (duration <= 0) {
    p = 0;
    finished = true;  // zero-length tweens play once
  } else {
    // With duration 1, three loops and position 0.9, a step of 1.3 gives 2.2, which becomes loop 2
    // at 0.2. The last loop keeps its excess, which marks the end below.
    while (p >= duration && (!Finite() || k + 1 < loops)) {
      p -= duration;
      ++k;
    }
    if (Finite() && p >= duration) {
      p = duration;
      finished = true;
    }
  }
  GoTo(k, p, kAll);
  if (!active) return;
  Fire(onUpdate);
  if (!active) return;
  if (finished) Finish(kAll);
}

void TweenCore::Kill(bool withComplete) {
  if (!active) return;
  if (!Alive()) return KillNow(true);
  if (withComplete) return CompleteNow(false);
  KillNow(false);
}

void TweenCore::CompleteNow(bool withCallbacks) {
  if (!active || complete) return;
  if (!Alive()) return KillNow(true);
  const unsigned flags = kOwn | (withCallbacks ? kInner : 0u);
  if (!Begin(flags)) return;
  delayElapsed = delay;
  // Endless loops end with the loop they are in.
  const int last = duration > 0 && Finite() ? std::max(loops - 1, 0) : loop;
  GoTo(last, duration, flags);
  if (!active) return;
  complete = true;
  Fire(onUpdate);
  if (!active) return;
  Fire(onComplete);
  if (!active) return;
  KillNow(false);
}

void TweenCore::KillNow(bool silent) {
  if (!active) return;
  // Cleared first, so a Kill from OnKill returns at once and Fire doesn't restore the slot.
  active = false;
  KillChildren(silent);
  if (!silent) Fire(onKill);
  Release();
}

void TweenCore::Release() {
  // Captured state goes now, not when the last handle lets go.
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

void TweenCore::ReachLocal(float t, unsigned flags) {
  if (!Begin(flags)) return;
  int k = 0;
  float p = 0;
  bool atEnd = true;
  if (duration > 0) {
    // Endless tweens count as one loop here. With duration 2 and three loops, t = 5 is loop 2 at
    // 1, and t = 6 is clamped to the end of loop 2.
    const int n = std::max(loops, 1);
    k = std::clamp(static_cast<int>(std::floor(t / duration)), 0, n - 1);
    p = std::clamp(t - static_cast<float>(k) * duration, 0.0f, duration);
    atEnd = k == n - 1 && p >= duration;
  } else if (t < 0) {
    p = -1;  // before an instant: its start value
    atEnd = false;
  }
  const bool wasComplete = complete;
  GoTo(k, p, flags);
  if (!active) return;
  if (flags & kOwn) {
    Fire(onUpdate);
    if (!active) return;
  }
  if (atEnd && !wasComplete) Finish(flags);
  else if (!atEnd) complete = false;
}

}  // namespace engine::detail
