#pragma once
// Tweens: the one way everything moves, fades or counts. Each function starts a tween on the
// current world's TweenSystem and returns its handle:
//   currentTween = Tweens::Move(transform(), target, 0.5f).SetEase(Ease::InOutSine).OnComplete([this] { ... });
// Tweens start playing in the frame they are made, after the components' Update; start values
// are read when the tween starts (after its delay). Transform tweens have the Transform as their
// target: Tweens::Kill(transform()) stops them, and destroying the object ends them silently.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/Tweenable.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class RotateMode {
  Fast = 0,           // the shortest way to the target rotation
  FastBeyond360 = 1,  // the whole difference of the Euler angles: 0 -> 720 spins twice
  WorldAxisAdd = 2,   // adds the Euler angles about the world axes
  LocalAxisAdd = 3,   // adds the Euler angles about the object's own axes
};

enum class PathType {
  Linear = 0,      // straight segments
  CatmullRom = 1,  // a smooth curve through the points
};

namespace Tweens {

// --- transforms ---
Tween Move(Transform* t, const Vector3& to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveZ(Transform* t, float to, float duration);
Tween LocalMove(Transform* t, const Vector3& to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween LocalMoveZ(Transform* t, float to, float duration);
// `numJumps` arcs of height `power` above the straight line to `to`; x and z move evenly.
Tween Jump(Transform* t, const Vector3& to, float power, int numJumps, float duration);
Tween LocalJump(Transform* t, const Vector3& to, float power, int numJumps, float duration);
Tween Scale(Transform* t, const Vector3& to, float duration);  // local scale
Tween Scale(Transform* t, float to, float duration);
Tween ScaleX(Transform* t, float to, float duration);
Tween ScaleY(Transform* t, float to, float duration);
Tween ScaleZ(Transform* t, float to, float duration);
Tween Rotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween Rotate(Transform* t, const Quaternion& to, float duration);
Tween LocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, const Quaternion& to, float duration);
// Shakes around the local value and comes back to it. vibrato: shakes per second; randomness:
// degrees (0..180) by which each shake may turn away from the opposite of the last one.
Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
// From the current position through `points` at an even speed. sampleCount: samples per segment
// that measure a curved path.
Tween Path(Transform* t, std::vector<Vector3> points, float duration, PathType type = PathType::Linear,
           int sampleCount = 10);
Tween LocalPath(Transform* t, std::vector<Vector3> points, float duration, PathType type = PathType::Linear,
                int sampleCount = 10);

// --- graphics (interfaces the canvas implements) ---
Tween Fade(IAlphaTarget* target, float to, float duration);
Tween Fill(IFillTarget* target, float to, float duration);

// --- plain values through a getter and a setter ---
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween To(std::function<int()> getter, std::function<void(int)> setter, int to, float duration);  // rounded
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& to, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& to, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to, float duration);
// A value of nobody's, from `from` to `to`, handed to `onValue` at every step.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
Tween Value(int from, int to, float duration, std::function<void(int)> onValue);
Tween Value(const Vector3& from, const Vector3& to, float duration, std::function<void(Vector3)> onValue);
Tween Value(const Color& from, const Color& to, float duration, std::function<void(Color)> onValue);

// Types `fullText` into `setter`, visible character by visible character (UTF-8 aware). With
// richText, tags such as <color=#ff0>...</color> are kept whole, cost no time, and the ones open
// at the cut are closed. The last step hands over `fullText` itself.
Tween Typewriter(std::function<void(const std::string&)> setter, std::string fullText, float duration,
                 bool richText = true);

// --- timelines and calls ---
Sequence Sequence();
// Calls `fn` after `delay` seconds; by default on real time, unaffected by the time scale.
// Killing the call cancels it; completing it calls `fn` at once.
Tween DelayedCall(float delay, TweenCallback fn, bool ignoreTimeScale = true);

// --- control by target or id; each returns how many running tweens it ended ---
int KillTarget(const void* targetKey, bool complete = false);
template <class T>
int Kill(const T* target, bool complete = false) {
  return KillTarget(detail::TargetKey(target), complete);
}
int KillById(int64_t id, bool complete = false);
int KillById(std::string_view id, bool complete = false);
int KillById(const char* id, bool complete = false);
// Everything running (a scene change kills without completing: Tweens::KillAll()).
int KillAll(bool complete = false);
bool IsTweeningTarget(const void* targetKey);
template <class T>
bool IsTweening(const T* target) {
  return IsTweeningTarget(detail::TargetKey(target));
}

}  // namespace Tweens
}  // namespace engine
