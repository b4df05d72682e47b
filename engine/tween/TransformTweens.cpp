// Tweens of transforms: moves, scales, rotations, jumps, shakes and paths.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Launch.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/Tweens.h"

namespace engine {

using namespace detail;

namespace {

// Does not own the transform. `local` picks the space for both reading and writing, so the two
// always match.
struct PositionAccess {
  Transform* t;
  bool local;
  Vector3 Get() const { return local ? t->LocalPosition() : t->Position(); }
  void Set(const Vector3& v) const { local ? t->SetLocalPosition(v) : t->SetPosition(v); }
};

// One axis; the others keep whatever else moves them.
struct PositionAxisAccess {
  PositionAccess pos;
  int axis;
  float Get() const { return pos.Get()[axis]; }
  void Set(float v) const {
    Vector3 p = pos.Get();
    p[axis] = v;
    pos.Set(p);
  }
};

struct ScaleAccess {
  Transform* t;
  Vector3 Get() const { return t->LocalScale(); }
  void Set(const Vector3& v) const { t->SetLocalScale(v); }
};

struct ScaleAxisAccess {
  Transform* t;
  int axis;
  float Get() const { return t->LocalScale()[axis]; }
  // Reads the scale afresh at each step, so ScaleX and ScaleY can run on one transform together
  // without undoing each other.
  void Set(float v) const {
    Vector3 s = t->LocalScale();
    s[axis] = v;
    t->SetLocalScale(s);
  }
};

// A null transform is refused before SystemFor, which would otherwise fall back to the current
// world. SystemFor logs its own failure, so an empty handle is enough there. `t` goes to Launch
// twice, as the key and as the target object.
template <class T, class Access>
Tween MakeProperty(const char* what, Transform* t, Access access, const T& to, float duration) {
  if (!t) return Refuse(what, "no transform");
  TweenSystem* sys = SystemFor(what, t);
  if (!sys) return {};
  return Launch(*sys, std::make_shared<PropertyTween<T, Access>>(duration, std::move(access), to), t, t);
}

// Slerp that also runs past its ends (overshooting eases, incremental loops).
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // Close to 1 the angle is nearly zero and the division by its sine would blow up, so a
  // normalized straight blend takes over. Otherwise, for a 90 degree turn, theta is 45 degrees,
  // and t = 1.1 gives a 99 degree turn.
  const float c = glm::dot(a, b);
  if (c > 0.9995f) return glm::normalize(a + (b - a) * t);
  const float theta = std::acos(std::clamp(c, -1.0f, 1.0f));
  return (a * std::sin((1 - t) * theta) + b * std::sin(t * theta)) / std::sin(theta);
}

// Startup boils the mode down to an end quaternion for Fast, or to a change in angles for the
// others. Apply works from those and the start alone, so a step does not depend on the step before
// it.
class RotateTween final : public TweenCore {
 public:
  RotateTween(float duration, Transform* t, bool local, RotateMode mode, const Vector3& euler)
      : TweenCore(duration), t_(t), local_(local), mode_(mode), input_(euler), endQ_(math::Euler(euler)) {}
  // A quaternion cannot hold more than one turn, so Fast is the only mode that fits.
  RotateTween(float duration, Transform* t, bool local, const Quaternion& to)
      : TweenCore(duration), t_(t), local_(local), mode_(RotateMode::Fast), fromQuaternion_(true), endQ_(to) {}

 protected:
  void Startup() override {
    startQ_ = local_ ? t_->LocalRotation() : t_->Rotation();
    startE_ = math::ToEuler(startQ_);
    switch (mode_) {
      case RotateMode::Fast:
        // A relative quaternion is applied after the start in the object's own axes, while
        // relative angles are added number by number. This overwrites `endQ_`, so running Startup
        // twice would add the turn twice.
        if (relative) endQ_ = fromQuaternion_ ? startQ_ * endQ_ : math::Euler(startE_ + input_);
        // q and -q are the same rotation, but a negative dot product would send the slerp along
        // the longer arc.
        if (glm::dot(startQ_, endQ_) < 0) endQ_ = -endQ_;  // the short way round
        break;
      // Angles are kept as plain numbers and not wrapped: from 0 to 720 makes two full turns,
      // passing 360 at e = 0.5. Fast would see no turn at all there.
      case RotateMode::FastBeyond360: change_ = relative ? input_ : input_ - startE_; break;
      case RotateMode::WorldAxisAdd:
      // Both axis modes always add to the start, whatever `relative` says.
      case RotateMode::LocalAxisAdd: change_ = input_; break;
    }
  }
  void Apply(float ratio, int atLoop) override {
    const float e = LoopOffset(atLoop) + Eased(ratio);
    Quaternion q;
    switch (mode_) {
      case RotateMode::Fast: q = SlerpUnclamped(startQ_, endQ_, e); break;
      case RotateMode::FastBeyond360: q = math::Euler(startE_ + change_ * e); break;
      // The side of the product decides the axes: the turn on the left works in the axes outside
      // the rotation, the turn on the right in the object's own. Swapping the two factors swaps
      // the modes.
      case RotateMode::WorldAxisAdd: q = math::Euler(change_ * e) * startQ_; break;
      case RotateMode::LocalAxisAdd: q = startQ_ * math::Euler(change_ * e); break;
    }
    local_ ? t_->SetLocalRotation(q) : t_->SetRotation(q);
  }

 private:
  Transform* t_;
  bool local_;
  RotateMode mode_;
  bool fromQuaternion_ = false;
  Vector3 input_{0.0f};
  Quaternion endQ_;
  Quaternion startQ_{1, 0, 0, 0};
  Vector3 startE_{0.0f}, change_{0.0f};
};

// Callers pass a null core when `t` is null, so `t` has to be checked before the core is used.
Tween MakeRotate(const char* what, Transform* t, std::shared_ptr<TweenCore> core) {
  if (!t) return Refuse(what, "no transform");
  TweenSystem* sys = SystemFor(what, t);
  if (!sys) return {};
  return Launch(*sys, core, t, t);
}

class JumpTween final : public TweenCore {
 public:
  // At least one jump, or the arc would vanish.
  JumpTween(float duration, Transform* t, bool local, const Vector3& to, float power, int jumps)
      : TweenCore(duration), pos_{t, local}, to_(to), power_(power), jumps_(std::max(jumps, 1)) {}

 protected:
  void Startup() override {
    start_ = pos_.Get();
    end_ = relative ? start_ + to_ : to_;
  }
  // x and z follow the straight line from start to end. y is then replaced by a base height plus
  // the arc of the current jump.
  void Apply(float ratio, int) override {
    const float e = Eased(ratio);
    Vector3 p = start_ + (end_ - start_) * e;
    // Each jump rises and falls with the same quadratic ease, over the eased time.
    const float phase = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(jumps_);
    // With 2 jumps, e = 0.25 gives phase 0.5 and f = 0.5, the top of the first jump. At e = 0.5
    // the phase is 1 and f is 0, the landing between the two.
    const float f = phase >= static_cast<float>(jumps_) ? 0.0f : phase - std::floor(phase);
    // The second half runs the same curve backwards: f = 0.75 gives OutQuad(0.5), the same height
    // as f = 0.25.
    const float arc = f < 0.5f ? Evaluate(Ease::OutQuad, 2 * f) : Evaluate(Ease::OutQuad, 2 - 2 * f);
    // The base height has its own ease, so it runs ahead of x and z: at e = 0.5 it has covered
    // 0.75 of the height difference. At e = 1 the arc is 0 and y is exactly the end height.
    p.y = start_.y + power_ * arc + (end_.y - start_.y) * Evaluate(Ease::OutQuad, e);
    pos_.Set(p);
  }

 private:
  PositionAccess pos_;
  Vector3 to_;
  float power_;
  int jumps_;
  Vector3 start_{0.0f}, end_{0.0f};
};

Tween MakeJump(const char* what, Transform* t, bool local, const Vector3& to, float power, int jumps, float duration) {
  if (!t) return Refuse(what, "no transform");
  TweenSystem* sys = SystemFor(what, t);
  if (!sys) return {};
  return Launch(*sys, std::make_shared<JumpTween>(duration, t, local, to, power, jumps), t, t);
}

enum class ShakeKind { Position, Rotation, Scale };

// Plays a list of offsets fixed at construction, so each loop repeats the same shake. `offsets_`
// and `ends_` must have the same length, with `ends_` not falling. Offsets are added to the values
// read at Startup, so anything else moving the same property meanwhile is overwritten.
class ShakeTween final : public TweenCore {
 public:
  ShakeTween(float duration, Transform* t, ShakeKind kind, std::vector<Vector3> offsets, std::vector<float> ends)
      : TweenCore(duration), t_(t), kind_(kind), offsets_(std::move(offsets)), ends_(std::move(ends)) {}

 protected:
  void Startup() override {
    startV_ = kind_ == ShakeKind::Scale ? t_->LocalScale() : t_->LocalPosition();
    startQ_ = t_->LocalRotation();
  }
  void Apply(float ratio, int) override {
    // Each shake is its own little eased move from the last offset to the next.
    size_t i = 0;
    while (i + 1 < ends_.size() && ratio > ends_[i]) ++i;
    const float from = i == 0 ? 0.0f : ends_[i - 1];
    const float span = ends_[i] - from;
    // With ends 1/3 and 1, a ratio of 2/3 falls in the second shake, halfway through its span, so
    // the ease gets 0.5. The ease shapes each shake and not the tween as a whole. A shake with no
    // span goes straight to its offset.
    const float e = Eased(span > 0 ? std::clamp((ratio - from) / span, 0.0f, 1.0f) : 1.0f);
    const Vector3 prev = i == 0 ? Vector3(0.0f) : offsets_[i - 1];
    const Vector3 offset = prev + (offsets_[i] - prev) * e;
    switch (kind_) {
      case ShakeKind::Position: t_->SetLocalPosition(startV_ + offset); break;
      case ShakeKind::Scale: t_->SetLocalScale(startV_ + offset); break;
      case ShakeKind::Rotation: t_->SetLocalRotation(startQ_ * math::Euler(offset)); break;
    }
  }

 private:
  Transform* t_;
  ShakeKind kind_;
  std::vector<Vector3> offsets_;  // the last one is zero: it comes back
  std::vector<float> ends_;       // where each shake ends, as a share of the duration
  Vector3 startV_{0.0f};
  Quaternion startQ_{1, 0, 0, 0};
};

// Draws every random number up front from the world's generator and hands the finished lists to
// the tween.
Tween MakeShake(const char* what, Transform* t, ShakeKind kind, float duration, const Vector3& strength,
                bool perAxis, int vibrato, float randomness, bool fadeOut) {
  if (!t) return Refuse(what, "no transform");
  TweenSystem* sys = SystemFor(what, t);
  if (!sys) return {};
  Random& rnd = sys->world().random;
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  // `vibrato` counts shakes per second: 10 over 0.5 seconds gives 5. Two is the least that works,
  // one out and one back.
  const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  // Fading shakes grow longer as they grow weaker.
  std::vector<float> ends(static_cast<size_t>(n));
  float sum = 0;
  // First stores the weights, then turns them into running shares. Four fading shakes weigh 1, 2,
  // 3 and 4 of 10, and so end at 0.1, 0.3, 0.6 and 1.
  for (int i = 0; i < n; ++i) sum += ends[static_cast<size_t>(i)] = fadeOut ? static_cast<float>(i + 1) : 1.0f;
  float acc = 0;
  for (float& e : ends) e = (acc += e) / sum;
  // Rounding may leave the last sum slightly off 1, but the last shake has to end with the tween.
  ends.back() = 1;
  std::vector<Vector3> offsets(static_cast<size_t>(n), Vector3(0.0f));
  float angle = rnd.Range(0.0f, 360.0f);
  // Stops one short, so the last offset stays zero and brings the transform back.
  for (int i = 0; i + 1 < n; ++i) {
    // Each shake heads roughly back the way the last one came.
    if (i > 0) angle = angle - 180 + rnd.Range(-randomness, randomness);
    // Tilts the direction around the up axis to give it some depth. With `randomness` 0 the shake
    // stays in the XY plane and swings along one line.
    const Quaternion turn = math::AngleAxis(rnd.Range(-randomness, randomness), math::Up);
    const Vector3 dir = turn * Vector3(std::cos(angle * math::Deg2Rad), std::sin(angle * math::Deg2Rad), 0);
    // With 5 shakes the strengths are 1, 0.8, 0.6 and 0.4, then the zero offset.
    const float fade = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
    // Without `perAxis` only `strength.x` counts, and it scales all three axes.
    offsets[static_cast<size_t>(i)] = (perAxis ? dir * strength : dir * strength.x) * fade;
  }
  return Launch(*sys, std::make_shared<ShakeTween>(duration, t, kind, std::move(offsets), std::move(ends)), t, t);
}

// Startup measures the path into a table, and Apply looks up a distance in it to find the curve
// parameter. Equal steps of the eased ratio then cover equal distances, even where waypoints are
// unevenly spaced.
class PathTween final : public TweenCore {
 public:
  PathTween(float duration, Transform* t, bool local, std::vector<Vector3> points, PathType type, int samples)
      : TweenCore(duration), pos_{t, local}, input_(std::move(points)), type_(type), samples_(std::max(samples, 1)) {}

 protected:
  void Startup() override {
    const Vector3 start = pos_.Get();
    wps_.clear();
    // The current position is always the first waypoint, so the list is never empty and the path
    // starts without a jump. Relative points are all measured from it and not from one another.
    wps_.push_back(start);
    for (const Vector3& p : input_) wps_.push_back(relative ? start + p : p);
    // A table of (distance along the path, segment parameter), so that speed stays even.
    const int steps = type_ == PathType::Linear ? 1 : samples_;
    dist_.assign(1, 0.0f);
    param_.assign(1, 0.0f);
    Vector3 prev = wps_[0];
    for (size_t seg = 0; seg + 1 < wps_.size(); ++seg)
      for (int k = 1; k <= steps; ++k) {
        // The whole part is the segment and the rest the way through it: segment 1, sample 5 of 10
        // gives 1.5.
        const float u = static_cast<float>(seg) + static_cast<float>(k) / static_cast<float>(steps);
        const Vector3 p = At(u);
        dist_.push_back(dist_.back() + glm::length(p - prev));
        param_.push_back(u);
        prev = p;
      }
  }
  void Apply(float ratio, int) override {
    // Clamped, so an overshooting ease waits at an end of the path.
    const float d = std::clamp(Eased(ratio), 0.0f, 1.0f) * dist_.back();
    // All waypoints in one place: there is no distance to look up.
    if (dist_.back() <= 0) return pos_.Set(wps_.back());
    // The first entry at or beyond `d`. With distances 0, 1, 3 at parameters 0, 1, 2, d = 2 finds
    // j = 2, f = 0.5 and parameter 1.5. As `d` is no more than the last distance, `j` stays inside
    // the table.
    const size_t j = static_cast<size_t>(std::lower_bound(dist_.begin(), dist_.end(), d) - dist_.begin());
    if (j == 0) return pos_.Set(wps_.front());
    const float span = dist_[j] - dist_[j - 1];
    const float f = span > 0 ? (d - dist_[j - 1]) / span : 1.0f;
    pos_.Set(At(param_[j - 1] + (param_[j] - param_[j - 1]) * f));
  }

 private:
  // The point at parameter u: segment floor(u), fraction u - floor(u).
  Vector3 At(float u) const {
    const size_t last = wps_.size() - 1;
    // The parameter at the very end would name a segment past the last one, so it becomes the last
    // segment with fraction 1.
    size_t i = std::min(static_cast<size_t>(u), last > 0 ? last - 1 : 0);
    const float f = std::min(u - static_cast<float>(i), 1.0f);
    if (last == 0) return wps_[0];
    const Vector3& p1 = wps_[i];
    const Vector3& p2 = wps_[i + 1];
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * f;
    // The first and last segments lack an outer neighbour and use their own end point for it.
    const Vector3& p0 = i > 0 ? wps_[i - 1] : p1;
    const Vector3& p3 = i + 2 <= last ? wps_[i + 2] : p2;
    const float f2 = f * f, f3 = f2 * f;
    // A Catmull-Rom curve: it gives p1 at f = 0 and p2 at f = 1, so the path goes through each
    // waypoint.
    return 0.5f * ((2.0f * p1) + (p2 - p0) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * f3);
  }

  PositionAccess pos_;
  std::vector<Vector3> input_;
  PathType type_;
  int samples_;
  std::vector<Vector3> wps_;
  std::vector<float> dist_, param_;
};

// An empty list is refused here, since a path with only the start point would go nowhere.
Tween MakePath(const char* what, Transform* t, bool local, std::vector<Vector3> points, float duration, PathType type,
               int samples) {
  if (!t) return Refuse(what, "no transform");
  if (points.empty()) return Refuse(what, "no points");
  TweenSystem* sys = SystemFor(what, t);
  if (!sys) return {};
  return Launch(*sys, std::make_shared<PathTween>(duration, t, local, std::move(points), type, samples), t, t);
}

}  // namespace

namespace Tweens {

// The flag in the accessor is false for world space and true for the Local variants. The name is
// passed along for the log lines.
Tween Move(Transform* t, const Vector3& to, float d) { return MakeProperty("Move", t, PositionAccess{t, false}, to, d); }
// Axis 0 is x, 1 is y and 2 is z. The value is a float, so the tween leaves the other two axes to
// whoever moves them.
Tween MoveX(Transform* t, float to, float d) { return MakeProperty("MoveX", t, PositionAxisAccess{{t, false}, 0}, to, d); }
Tween MoveY(Transform* t, float to, float d) { return MakeProperty("MoveY", t, PositionAxisAccess{{t, false}, 1}, to, d); }
Tween MoveZ(Transform* t, float to, float d) { return MakeProperty("MoveZ", t, PositionAxisAccess{{t, false}, 2}, to, d); }
Tween LocalMove(Transform* t, const Vector3& to, float d) {
  return MakeProperty("LocalMove", t, PositionAccess{t, true}, to, d);
}
Tween LocalMoveX(Transform* t, float to, float d) {
  return MakeProperty("LocalMoveX", t, PositionAxisAccess{{t, true}, 0}, to, d);
}
Tween LocalMoveY(Transform* t, float to, float d) {
  return MakeProperty("LocalMoveY", t, PositionAxisAccess{{t, true}, 1}, to, d);
}
Tween LocalMoveZ(Transform* t, float to, float d) {
  return MakeProperty("LocalMoveZ", t, PositionAxisAccess{{t, true}, 2}, to, d);
}

Tween Jump(Transform* t, const Vector3& to, float power, int numJumps, float d) {
  return MakeJump("Jump", t, false, to, power, numJumps, d);
}
Tween LocalJump(Transform* t, const Vector3& to, float power, int numJumps, float d) {
  return MakeJump("LocalJump", t, true, to, power, numJumps, d);
}

Tween Scale(Transform* t, const Vector3& to, float d) { return MakeProperty("Scale", t, ScaleAccess{t}, to, d); }
// One number becomes the same scale on all three axes.
Tween Scale(Transform* t, float to, float d) { return MakeProperty("Scale", t, ScaleAccess{t}, Vector3(to), d); }
Tween ScaleX(Transform* t, float to, float d) { return MakeProperty("ScaleX", t, ScaleAxisAccess{t, 0}, to, d); }
Tween ScaleY(Transform* t, float to, float d) { return MakeProperty("ScaleY", t, ScaleAxisAccess{t, 1}, to, d); }
Tween ScaleZ(Transform* t, float to, float d) { return MakeProperty("ScaleZ", t, ScaleAxisAccess{t, 2}, to, d); }

Tween Rotate(Transform* t, const Vector3& euler, float d, RotateMode mode) {
  // No tween is built for a null transform; MakeRotate then logs the refusal.
  return MakeRotate("Rotate", t, t ? std::make_shared<RotateTween>(d, t, false, mode, euler) : nullptr);
}
Tween Rotate(Transform* t, const Quaternion& to, float d) {
  return MakeRotate("Rotate", t, t ? std::make_shared<RotateTween>(d, t, false, to) : nullptr);
}
Tween LocalRotate(Transform* t, const Vector3& euler, float d, RotateMode mode) {
  return MakeRotate("LocalRotate", t, t ? std::make_shared<RotateTween>(d, t, true, mode, euler) : nullptr);
}
Tween LocalRotate(Transform* t, const Quaternion& to, float d) {
  return MakeRotate("LocalRotate", t, t ? std::make_shared<RotateTween>(d, t, true, to) : nullptr);
}

Tween ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  // The single strength is the length of the full-strength offset in whatever direction it points.
  return MakeShake("ShakePosition", t, ShakeKind::Position, d, Vector3(strength), false, vibrato, randomness, fadeOut);
}
Tween ShakePosition(Transform* t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
  return MakeShake("ShakePosition", t, ShakeKind::Position, d, strength, true, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  // The offsets are angles around x, y and z, turned from the rotation at the start.
  return MakeShake("ShakeRotation", t, ShakeKind::Rotation, d, Vector3(strength), true, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return MakeShake("ShakeScale", t, ShakeKind::Scale, d, Vector3(strength), true, vibrato, randomness, fadeOut);
}

Tween Path(Transform* t, std::vector<Vector3> points, float d, PathType type, int sampleCount) {
  // The points move on into the tween, which keeps them until Startup can place relative ones.
  return MakePath("Path", t, false, std::move(points), d, type, sampleCount);
}
Tween LocalPath(Transform* t, std::vector<Vector3> points, float d, PathType type, int sampleCount) {
  return MakePath("LocalPath", t, true, std::move(points), d, type, sampleCount);
}

}  // namespace Tweens
}  // namespace engine
