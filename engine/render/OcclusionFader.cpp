#include "engine/render/OcclusionFader.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/ActiveSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/RendererComponent.h"

namespace engine {

ENGINE_COMPONENT(OcclusionFader);

void OcclusionFader::VisitFields(FieldVisitor& v) {
  Field(v, "target", target);
  Field(v, "targetOffset", targetOffset);
  Field(v, "lineRadius", lineRadius);
  Field(v, "fadedAlpha", fadedAlpha);
  Field(v, "fadeTime", fadeTime);
  Field(v, "largestFaded", largestFaded);
}

namespace {

// Whether the segment p + t d (t in 0..1) meets the box [lo, hi]: the slab test.
bool SegmentMeetsBox(const Vector3& p, const Vector3& d, const Vector3& lo, const Vector3& hi) {
  float t0 = 0.0f, t1 = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-7f) {
      if (p[axis] < lo[axis] || p[axis] > hi[axis]) return false;
      continue;
    }
    float a = (lo[axis] - p[axis]) / d[axis], b = (hi[axis] - p[axis]) / d[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

// The distance from `c` to the segment from `p` to `p + d`.
float DistanceToSegment(const Vector3& c, const Vector3& p, const Vector3& d) {
  const float len2 = glm::dot(d, d);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(c - p, d) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(c - (p + t * d));
}

bool Within(const Transform* t, const Transform* root) {
  for (; t; t = t->Parent())
    if (t == root) return true;
  return false;
}

}  // namespace

bool OcclusionFader::Blocks(RendererComponent& r, const Vector3& from, const Vector3& to, float radius, float largest) {
  Vector3 lo, hi;
  if (!r.LocalBounds(lo, hi)) return false;
  const Transform* t = r.transform();
  const Vector3 scale = glm::abs(t->LossyScale());
  const Vector3 worldSize = (hi - lo) * scale;
  if (std::max({worldSize.x, worldSize.y, worldSize.z}) > largest) return false;
  // In the renderer's own space the box is axis-aligned; the widening is shrunk by its scale.
  const Vector3 widen{radius / std::max(scale.x, 1e-4f), radius / std::max(scale.y, 1e-4f), radius / std::max(scale.z, 1e-4f)};
  // Most renderers are nowhere near the line: a ball around the widened box, taken in world
  // space from the matrix's own axes, turns them away before the matrix is inverted. The ball
  // holds the whole box, and the margin covers rounding, so nothing that blocks is turned away.
  const Matrix4& toWorld = t->LocalToWorldMatrix();
  const Vector3 half = (hi - lo) * 0.5f + widen;
  const float axes[3] = {glm::length(Vector3(toWorld[0])), glm::length(Vector3(toWorld[1])), glm::length(Vector3(toWorld[2]))};
  if (std::min({axes[0], axes[1], axes[2]}) > 1e-6f) {
    const float ball = axes[0] * half.x + axes[1] * half.y + axes[2] * half.z;
    const Vector3 centre = Vector3(toWorld * Vector4((lo + hi) * 0.5f, 1.0f));
    if (DistanceToSegment(centre, from, to - from) > ball * 1.001f + 1e-3f) return false;
  }
  const Matrix4 toLocal = glm::inverse(toWorld);
  const Vector3 a = Vector3(toLocal * Vector4(from, 1.0f)), b = Vector3(toLocal * Vector4(to, 1.0f));
  return SegmentMeetsBox(a, b - a, lo - widen, hi + widen);
}

void OcclusionFader::LateUpdate() {
  Transform* goal = target.Get();
  const float dt = world().time.deltaTime;
  const float step = fadeTime > 0.0f ? dt * (1.0f - fadedAlpha) / fadeTime : 1.0f;
  std::vector<RendererComponent*> blocking;
  if (goal) {
    const Vector3 eye = transform()->Position(), aim = goal->Position() + targetOffset;
    for (RendererComponent* r : ActiveSet<RendererComponent>::Of(world()).Items())
      if (!Within(r->transform(), goal) && Blocks(*r, eye, aim, lineRadius, largestFaded)) blocking.push_back(r);
  }
  for (RendererComponent* r : blocking)
    if (std::none_of(faded_.begin(), faded_.end(), [r](const Ref<RendererComponent>& f) { return f.Get() == r; }))
      faded_.emplace_back(r);
  for (Ref<RendererComponent>& f : faded_) {
    RendererComponent* r = f.Get();
    if (!r) continue;
    const bool blocks = std::find(blocking.begin(), blocking.end(), r) != blocking.end();
    r->fade = blocks ? std::max(fadedAlpha, r->fade - step) : std::min(1.0f, r->fade + step);
  }
  std::erase_if(faded_, [](const Ref<RendererComponent>& f) { return !f || f->fade >= 1.0f; });
}

void OcclusionFader::OnDisable() {
  for (Ref<RendererComponent>& f : faded_)
    if (f) f->fade = 1.0f;
  faded_.clear();
}

}  // namespace engine
