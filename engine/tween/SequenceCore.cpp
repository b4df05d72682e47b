/*
 * Keeps tweens and callbacks as items with a start and an end on one timeline, and plays the ones
 * that the moving position crosses. The adding calls work only before the sequence starts, and
 * they stretch `duration` as they go. Startup then sorts the items once, MoveWithin turns a
 * position into an eased place on the timeline, and Traverse drives the items from `local_` to
 * that place. OnLoopEntered resets the timeline between loops through the same Traverse, with
 * callbacks switched off.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

// Children are shared and may outlive the sequence, while `parent` is a plain pointer that would
// dangle.
SequenceCore::~SequenceCore() {
  for (Item& it : items_)
    if (it.tween) it.tween->parent = nullptr;
}

bool SequenceCore::CanAdd(const char* what) const {
  const char* problem = !active ? "it has ended"
                        : started ? "it has started"
                        : parent  ? "it is inside another sequence"
                                  : nullptr;
  if (!problem) return true;
  Log::Error(std::string("[Tweens] Sequence.") + what + " ignored: " + problem);
  return false;
}

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& t, const char* what) const {
  if (!CanAdd(what)) return false;
  const char* problem = !t || !t->active ? "the tween is empty or has ended"
                        : t->parent      ? "the tween is in a sequence already"
                        : t->started     ? "the tween has started playing"
                                         : nullptr;
  // A sequence holding itself would own itself through its shared_ptr and never be freed.
  for (const TweenCore* p = this; p && !problem; p = p->parent)
    if (p == t.get()) problem = "a sequence cannot contain itself";
  if (!problem) return true;
  Log::Error(std::string("[Tweens] Sequence.") + what + " ignored: " + problem);
  return false;
}

// A tween with delay 0.5 and full length 1, placed at 2, takes up 2.5 to 3.5. `lastInsertAt_`
// stays 2, so a later Join starts from 2, before the delay. Endless loops are cut to one first,
// because the end must be finite.
void SequenceCore::Place(float at, const std::shared_ptr<TweenCore>& t) {
  if (!t->Finite()) {
    Log::Warning("[Tweens] An endless tween inside a sequence plays once");
    t->loops = 1;
  }
  at = std::max(at, 0.0f);
  lastInsertAt_ = at;
  at += t->delay;  // a nested tween's delay moves it along the timeline
  t->delay = t->delayElapsed = 0;
  t->parent = this;
  const float end = at + t->FullDuration();
  items_.push_back({t, nullptr, at, end});
  duration = std::max(duration, end);
}

bool SequenceCore::Insert(float at, const std::shared_ptr<TweenCore>& t, const char* what) {
  if (!Accepts(t, what)) return false;
  Place(at, t);
  return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& t) {
  if (!Accepts(t, "Prepend")) return false;
  // The room is measured before Place, which zeroes the delay.
  Shift(t->delay + t->FullDuration());
  Place(0, t);
  return true;
}

// Leaves `lastInsertAt_` alone, so a Join after a callback still lines up with the last tween.
bool SequenceCore::InsertCallback(float at, TweenCallback fn, const char* what) {
  if (!CanAdd(what)) return false;
  at = std::max(at, 0.0f);
  items_.push_back({nullptr, std::move(fn), at, at});
  duration = std::max(duration, at);
  return true;
}

bool SequenceCore::AppendInterval(float seconds) {
  if (!CanAdd("AppendInterval")) return false;
  // No item is stored: the gap exists because the next Append starts at `duration`.
  duration += std::max(seconds, 0.0f);
  return true;
}

bool SequenceCore::PrependInterval(float seconds) {
  if (!CanAdd("PrependInterval")) return false;
  Shift(std::max(seconds, 0.0f));
  return true;
}

void SequenceCore::Shift(float by) {
  for (Item& it : items_) it.at += by, it.end += by;
  lastInsertAt_ += by;
  duration += by;
}

void SequenceCore::Startup() {
  // Timeline order; among equal times, the order they were added in.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

void SequenceCore::MoveWithin(int atLoop, float pos, unsigned flags) {
  // A negative `pos` means before the start. The clamp keeps an overshooting ease from leaving the
  // timeline.
  const float s = pos < 0 ? 0.0f : std::clamp(Eased(Ratio(atLoop, pos)), 0.0f, 1.0f) * duration;
  Traverse(local_, s, flags);
  position = pos;
  if (pos < 0) fresh_ = true;
}

void SequenceCore::OnLoopEntered(bool forward) {
  if (loopType == LoopType::Yoyo) return;  // the next loop carries on from where this one stopped
  if (forward) {
    Traverse(local_, 0, 0);  // rewind, latest first, so that the earliest start values win
    fresh_ = true;
  } else {
    fresh_ = false;
    Traverse(local_, duration, 0);  // stepping back into the previous loop: its end state
  }
}

// Forward steps cover times after `from` up to and including `to`, so a callback at 1 fires in the
// step that ends at 1 and not again in the next. `fresh_` adds the start itself, or a callback at
// 0 would never fire. Backward steps cover `to` up to but not including `from`. Without kInner in
// `flags`, callbacks stay quiet and children are moved with no flags.
void SequenceCore::Traverse(float from, float to, unsigned flags) {
  const unsigned forward = (flags & kInner) ? kAll : 0u;
  const unsigned backward = (flags & kInner) ? (kOwn | kInner) : 0u;
  local_ = to;  // a callback that completes the sequence carries on from here
  if (to > from || (to == from && fresh_)) {
    const bool inclusive = fresh_;
    fresh_ = false;
    for (size_t i = 0; i < items_.size(); ++i) {
      Item& it = items_[i];
      if (it.tween) {
        TweenCore* c = it.tween.get();
        // A child that ends exactly at `from` still gets this step unless it is complete.
        if (to < it.at || from > it.end || (from == it.end && c->complete)) continue;
        // One child that is no longer alive ends the outermost sequence, not just its own item.
        if (!c->Alive()) return Root()->KillNow(true);
        c->ReachLocal(to - it.at, forward);
      } else if ((flags & kInner) && (it.at > from || (inclusive && it.at == from)) && it.at <= to) {
        Fire(it.callback);
      }
      // A child or a callback may have ended this sequence during the step.
      if (!active) return;
    }
  } else if (to < from) {
    for (size_t i = items_.size(); i-- > 0;) {
      Item& it = items_[i];
      if (it.tween) {
        TweenCore* c = it.tween.get();
        // A child that never started has nothing to undo.
        if (to > it.end || from < it.at || !c->started) continue;
        if (!c->Alive()) return Root()->KillNow(true);
        c->ReachLocal(to - it.at, backward);
      } else if ((flags & kInner) && it.at < from && it.at >= to) {
        Fire(it.callback);
      }
      if (!active) return;
    }
  }
}

void SequenceCore::KillChildren(bool silent) {
  // The items stay in the list, so a Traverse still running further up the stack keeps valid
  // references.
  for (Item& it : items_) {
    if (it.tween) it.tween->KillNow(silent);
    it.callback = nullptr;
  }
}

}  // namespace engine::detail
