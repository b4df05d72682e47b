/*
 * Handles hold only a weak reference, so every call locks it first, and a handle whose tween is
 * gone does nothing or reports zero or false. Playback control is refused inside a sequence,
 * timing settings are refused once the tween has started or been nested, and ids, targets, links
 * and callbacks just need an active tween. Sequence calls pass the work to SequenceCore and return
 * the same handle for chaining, even when an item was refused.
 */
#include "engine/tween/Tween.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine {

using detail::TweenCore;

namespace {

// Playback control belongs to the outermost sequence.
bool Controllable(const TweenCore& c, const char* what) {
  if (!c.parent) return true;
  Log::Warning(std::string("[Tweens] ") + what + " on a tween inside a sequence does nothing: control the sequence");
  return false;
}

// Timing settings are fixed once a tween has started or joined a sequence.
bool Configurable(const TweenCore& c, const char* what) {
  // An ended tween is turned down without a log line; only a late call on an active one gets a
  // warning.
  if (!c.active) return false;
  if (!c.started && !c.parent) return true;
  Log::Warning(std::string("[Tweens] ") + what + " ignored: the tween has " +
               (c.parent ? "joined a sequence" : "started"));
  return false;
}

}  // namespace

bool TweenBase::IsActive() const {
  auto c = core_.lock();
  return c && c->Live();
}

bool TweenBase::IsPlaying() const {
  auto c = core_.lock();
  // Only the outermost sequence's pause flag counts, since a nested tween cannot be paused by
  // itself.
  return c && c->Live() && !c->Root()->paused;
}

bool TweenBase::IsNested() const {
  auto c = core_.lock();
  return c && c->parent;
}

float TweenBase::Duration(bool includeLoops) const {
  auto c = core_.lock();
  if (!c) return 0;
  if (!includeLoops) return c->duration;
  // The delay is left out: 2 seconds with 3 loops gives 6.
  return c->Finite() ? c->duration * static_cast<float>(c->loops) : std::numeric_limits<float>::infinity();
}

float TweenBase::Elapsed(bool includeLoops) const {
  auto c = core_.lock();
  if (!c) return 0;
  // A negative position means before the start, and is reported as 0.
  const float pos = c->position < 0 ? 0 : c->position;
  // In loop 2 of 1.5 seconds, at position 0.5, this gives 3.5.
  return includeLoops ? static_cast<float>(c->loop) * c->duration + pos : pos;
}

int TweenBase::CompletedLoops() const {
  auto c = core_.lock();
  // `loop` is the index of the current loop, so the last one is counted only through `complete`.
  return c ? c->loop + (c->complete ? 1 : 0) : 0;
}

void TweenBase::Kill(bool complete) const {
  // `c` holds the core for the whole call, so it stays alive even if a callback drops the other
  // owners.
  if (auto c = core_.lock(); c && c->active && Controllable(*c, "Kill")) c->Kill(complete);
}

void TweenBase::Complete(bool withCallbacks) const {
  if (auto c = core_.lock(); c && c->active && Controllable(*c, "Complete")) c->CompleteNow(withCallbacks);
}

void TweenBase::Pause() const {
  if (auto c = core_.lock(); c && c->active && Controllable(*c, "Pause")) c->paused = true;
}

void TweenBase::Play() const {
  if (auto c = core_.lock(); c && c->active && Controllable(*c, "Play")) c->paused = false;
}

void TweenBase::TogglePause() const {
  if (auto c = core_.lock(); c && c->active && Controllable(*c, "TogglePause")) c->paused = !c->paused;
}

// Not limited to tweens that have yet to start: a running tween uses the new ease from its next
// step on. Unset goes back to the tween's own default, which is Linear for a sequence.
void TweenBase::DoSetEase(Ease e, float param, float period) const {
  auto c = core_.lock();
  if (!c || !c->active) return;
  c->ease = e == Ease::Unset ? c->defaultEase : e;
  c->easeParam = param;
  c->easePeriod = period;
}

void TweenBase::DoSetLoops(int loops, LoopType type) const {
  auto c = core_.lock();
  if (!c || !Configurable(*c, "SetLoops")) return;
  // Any negative count becomes -1, and 0 plays once.
  c->loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
  c->loopType = type;
}

void TweenBase::DoSetDelay(float seconds) const {
  auto c = core_.lock();
  if (!c || !Configurable(*c, "SetDelay")) return;
  // Written so that NaN becomes 0 as well as negative values.
  c->delay = seconds > 0 ? seconds : 0;
}

void TweenBase::DoSetUpdate(bool ignoreTimeScale) const {
  auto c = core_.lock();
  if (c && c->active && Controllable(*c, "SetUpdate")) c->ignoreTimeScale = ignoreTimeScale;
}

void TweenBase::DoSetRelative(bool relative) const {
  auto c = core_.lock();
  if (!c || !c->active) return;
  // `relative` is read in Startup, so a later change would come too late. A nested tween that has
  // not started can still take it, unlike loops and delay.
  if (c->started) {
    Log::Warning("[Tweens] SetRelative ignored: the tween has started");
    return;
  }
  c->relative = relative;
}

void TweenBase::DoSetId(int64_t id) const {
  if (auto c = core_.lock(); c && c->active) {
    // The kind says which id counts; the value of the other kind stays behind unused.
    c->idKind = TweenCore::IdKind::Int;
    c->intId = id;
  }
}

void TweenBase::DoSetId(std::string_view id) const {
  if (auto c = core_.lock(); c && c->active) {
    c->idKind = TweenCore::IdKind::String;
    c->stringId.assign(id);
  }
}

// The key and the object are separate, so a tween can carry a key with no object to watch. A null
// object switches the watching off.
void TweenBase::DoSetTarget(const void* key, const Object* object) const {
  if (auto c = core_.lock(); c && c->active) {
    c->targetKey = key;
    c->target.Reset(object);
    c->watchTarget = object != nullptr;
  }
}

void TweenBase::DoSetLink(const Object* owner) const {
  if (auto c = core_.lock(); c && c->active) {
    c->link.Reset(owner);
    // A null owner removes an earlier link.
    c->watchLink = owner != nullptr;
  }
}

void TweenBase::DoSetCallback(Slot slot, TweenCallback fn) const {
  auto c = core_.lock();
  if (!c || !c->active) return;
  // Each slot holds one callback: a new one replaces the old, and an empty one clears it.
  switch (slot) {
    case Slot::Start: c->onStart = std::move(fn); break;
    case Slot::Update: c->onUpdate = std::move(fn); break;
    case Slot::StepComplete: c->onStepComplete = std::move(fn); break;
    case Slot::Complete: c->onComplete = std::move(fn); break;
    case Slot::Kill: c->onKill = std::move(fn); break;
  }
}

// --- Sequence ---

namespace {
detail::SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& c) {
  return static_cast<detail::SequenceCore*>(c.get());  // a Sequence handle only ever holds one
}
}  // namespace

Sequence& Sequence::Append(const TweenBase& t) {
  // `duration` is the current end of the timeline, with intervals and callbacks counted, so the
  // tween starts after everything added so far. If `t` has expired it locks to null, which
  // SequenceCore refuses with a log line.
  if (auto c = core_.lock()) AsSequence(c)->Insert(c->duration, t.core_.lock(), "Append");
  return *this;
}

Sequence& Sequence::Join(const TweenBase& t) {
  if (auto c = core_.lock()) AsSequence(c)->Join(t.core_.lock());
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenBase& t) {
  if (auto c = core_.lock()) AsSequence(c)->Insert(at, t.core_.lock(), "Insert");
  return *this;
}

Sequence& Sequence::Prepend(const TweenBase& t) {
  if (auto c = core_.lock()) AsSequence(c)->Prepend(t.core_.lock());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto c = core_.lock()) AsSequence(c)->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto c = core_.lock()) AsSequence(c)->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
  // Goes at the current end without making the sequence longer, so a tween appended next starts at
  // the same moment.
  if (auto c = core_.lock()) AsSequence(c)->InsertCallback(c->duration, std::move(fn), "AppendCallback");
  return *this;
}

Sequence& Sequence::InsertCallback(float at, TweenCallback fn) {
  if (auto c = core_.lock()) AsSequence(c)->InsertCallback(at, std::move(fn), "InsertCallback");
  return *this;
}

}  // namespace engine
