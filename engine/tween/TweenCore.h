#pragma once
// The timing core under every tween and sequence: delay, loops, easing, callbacks, and the kill
// and complete rules. Internal to the tween module; game code holds Tween handles.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

class SequenceCore;

// Which callbacks a move may run.
enum : unsigned {
  kPlay = 1,   // regular playback: OnStart, OnStepComplete
  kOwn = 2,    // OnUpdate, OnComplete
  kInner = 4,  // a sequence's inserted callbacks, and everything its children run
  kAll = kPlay | kOwn | kInner,
};

class TweenCore {
 public:
  explicit TweenCore(float oneLoop) : duration(oneLoop > 0 ? oneLoop : 0) {}
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // --- settings ---
  float duration;  // one loop
  int loops = 1;   // -1: forever
  LoopType loopType = LoopType::Restart;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  Ease defaultEase = Ease::OutQuad;  // what SetEase(Ease::Unset) returns to
  float easeParam = NAN;
  float easePeriod = 0;
  bool ignoreTimeScale = false;
  bool relative = false;

  // --- identity ---
  const void* targetKey = nullptr;
  RefBase target;
  bool watchTarget = false;
  RefBase link;
  bool watchLink = false;
  enum class IdKind : uint8_t { None, Int, String } idKind = IdKind::None;
  int64_t intId = 0;
  std::string stringId;

  TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

  // --- state ---
  SequenceCore* parent = nullptr;
  bool active = true;
  bool started = false;     // start values captured
  bool playedOnce = false;  // OnStart ran
  bool complete = false;
  bool paused = false;
  float delayElapsed = 0;
  int loop = 0;
  float position = 0;  // within the current loop

  bool Finite() const { return loops >= 0; }
  // Its target and link (and those of the sequences around it) are still there.
  bool Alive() const;
  bool Live() const { return active && Alive(); }
  TweenCore* Root();
  float FullDuration() const { return duration * static_cast<float>(loops < 1 ? 1 : loops); }

  // Top level: advance by `dt` seconds of its clock.
  void Update(float dt);
  void Kill(bool withComplete);
  void CompleteNow(bool withCallbacks);
  // Ends it (and its children); silently means no OnKill.
  void KillNow(bool silent);
  // Inside a sequence: go to `t` seconds into this tween (negative: before it).
  void ReachLocal(float t, unsigned flags);

 protected:
  virtual void Startup() {}                  // reads the start values
  virtual void Apply(float /*ratio*/, int /*loop*/) {}
  virtual void MoveWithin(int atLoop, float pos, unsigned flags);
  virtual void OnLoopEntered(bool /*forward*/) {}
  virtual void KillChildren(bool /*silent*/) {}

  float Eased(float ratio) const { return Evaluate(ease, ratio, easeParam, easePeriod); }
  // Progress within a loop, mirrored on the backward loops of a yoyo.
  float Ratio(int atLoop, float pos) const;
  float LoopOffset(int atLoop) const { return loopType == LoopType::Incremental ? static_cast<float>(atLoop) : 0.0f; }
  // Runs a callback so that the callback may kill this tween or replace itself.
  void Fire(TweenCallback& slot);

 private:
  bool Begin(unsigned flags);
  void GoTo(int toLoop, float pos, unsigned flags);
  void Finish(unsigned flags);
  void Release();
};

}  // namespace engine::detail
