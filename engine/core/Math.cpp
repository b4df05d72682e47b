/*
 * Implements colour, rotation, scalar and vector helpers on top of GLM. The functions keep no
 * state. Angles cross the interface in degrees and are converted to radians only around the
 * trigonometric calls. Several functions lean on others here: RotateTowards on Angle, DeltaAngle
 * and PingPong on Repeat, and the interpolations on Clamp01.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(const Color& x, const Color& y, float t) {
  t = math::Clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// 0xFF8000 gives r = 1, g = 128/255 (about 0.502) and b = 0. Bits above the low 24 are ignored.
Color Color::FromHex(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

namespace math {

Quaternion Euler(const Vector3& d) {
  const Quaternion qx = glm::angleAxis(d.x * Deg2Rad, Vector3{1, 0, 0});
  const Quaternion qy = glm::angleAxis(d.y * Deg2Rad, Vector3{0, 1, 0});
  const Quaternion qz = glm::angleAxis(d.z * Deg2Rad, Vector3{0, 0, 1});
  // The rightmost factor acts on a vector first. ToEuler relies on this exact order.
  return qy * qx * qz;
}

// fmod keeps the sign, so -90 needs the added turn to become 270. Values within 1e-4 of 360 snap
// to 0 to hide rounding noise.
static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f) a = 0.0f;
  return a;
}

Vector3 ToEuler(const Quaternion& qIn) {
  const Quaternion q = glm::normalize(qIn);
  // Rotation matrix of Y * X * Z; read the angles back from its entries.
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  // The clamp above keeps rounding from pushing the sine past 1, where asin would return NaN.
  float x = std::asin(sx);
  float y, z;
  // 0.9999 corresponds to a pitch of about 89.2 degrees.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
  // A forward of almost no length has no direction, so the result is the identity.
  if (glm::dot(forwardIn, forwardIn) < 1e-12f) return Quaternion{1, 0, 0, 0};
  const Vector3 f = glm::normalize(forwardIn);
  Vector3 up = upIn;
  Vector3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) {
    // Here up is parallel to forward or zero. World Y replaces it, or Z when forward itself runs
    // along Y, so the cross product has a usable length.
    up = std::fabs(f.y) < 0.99f ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
    r = glm::cross(up, f);
  }
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * Deg2Rad, Normalized(axis));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value. The result stays within 0 to 180.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Avoids dividing by zero. Otherwise, 90 degrees apart with a limit of 30 gives t = 1/3.
  if (angle == 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Clamp01(t);
  Quaternion b = bIn;
  if (glm::dot(a, b) < 0.0f) b = -b;  // take the short way
  const Quaternion q{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  return glm::normalize(q);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Reversed ranges work too: a = 10, b = 0, v = 2.5 gives 0.75.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

// floor rounds downwards, so Repeat(-30, 360) is 330. The length must be positive.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }
float PingPong(float t, float length) {
  // With length 3, t = 4 lies on the way back and gives 3 - |4 - 3| = 2.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the raw difference of -340 wraps to 20; the opposite way, 340 becomes -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

bool Approximately(float a, float b) {
  // The tolerance is relative, but never below 8e-6, which keeps comparisons near zero workable.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Magnitude(const Vector3& v) { return glm::length(v); }
Vector3 Normalized(const Vector3& v) {
  const float l = glm::length(v);
  return l > 1e-5f ? v / l : Vector3{0.0f};
}
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

}  // namespace math
}  // namespace engine
