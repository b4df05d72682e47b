/*
 * Chooses a clip and a moment in it, poses the model and adds a draw item for each mesh of its
 * parts. An animator state that names a clip takes precedence; otherwise the `clip` field runs on
 * a clock kept here, advanced by the view time between drawn frames. The pose arrays are reused
 * from call to call.
 */
#include "engine/render/ModelRenderer.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace engine {

bool RegisterModelLoader();

ENGINE_COMPONENT(ModelRenderer);

namespace {
// Initialising this constant is what makes the registration call; the value itself is not read.
const bool kLoader = RegisterModelLoader();

// Brings t into one loop, negative values too: -0.25 with length 1 gives 0.75. A length that is
// zero, negative or NaN gives 0, so an empty clip cannot divide by zero.
float Wrap(float t, float length) {
  if (!(length > 0) || !std::isfinite(t)) return 0;
  return t - std::floor(t / length) * length;
}
}  // namespace

void ModelRenderer::VisitFields(FieldVisitor& v) {
  Field(v, "model", model);
  Field(v, "clip", clip);
  Field(v, "clipSpeed", clipSpeed);
  Field(v, "clipPhase", clipPhase);
  Field(v, "followAnimator", followAnimator);
  VisitRendererFields(v);
}

void ModelRenderer::Awake() { animator_ = GetComponent<Animator>(); }

// Before the first drawn frame the reset has no lasting effect, since Collect then sets the time
// from clipPhase.
void ModelRenderer::Play(std::string_view name, float speed) {
  if (clip != name) {
    clip = std::string(name);
    clipTime_ = 0;
  }
  clipSpeed = speed;
}

// Follows the same order of choice as Collect, so change both together. It does not advance the
// clip.
const ModelClip* ModelRenderer::CurrentClip() {
  const Model* m = model.Get();
  if (!m) return nullptr;
  if (Animator* a = animator_.Get(); a && followAnimator)
    if (const ModelClip* c = m->FindClip(a->currentStateName())) return c;
  return clip.empty() ? nullptr : m->FindClip(clip);
}

void ModelRenderer::Collect(const RenderContext& ctx, RenderList& out) {
  const Model* m = model.Get();
  if (!m || m->parts.empty()) return;
  const Matrix4 world = transform()->LocalToWorldMatrix();
  // Clips move limbs a little past the rest pose's box.
  const Vector3 center = Vector3(world * Vector4((m->boundsMin + m->boundsMax) * 0.5f, 1.0f));
  const Vector3 scale = transform()->LossyScale();
  const float maxScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  const float radius = glm::length(m->boundsMax - m->boundsMin) * 0.5f * maxScale * 1.25f;
  if (!ctx.frustum.IntersectsSphere(center, radius)) return;

  const ModelClip* now = nullptr;
  float time = 0;
  const ModelClip* next = nullptr;
  float nextTime = 0, weight = 0;
  Animator* a = followAnimator ? animator_.Get() : nullptr;
  // A state without a clip of its name leaves `now` null and falls through to `clip`; if that
  // fails too, Pose gets null and gives the rest pose.
  if (a && (now = m->FindClip(a->currentStateName()))) {
    // Normalized time counts loops: 2.25 on a clip of 1.2 s is 0.3 s in.
    time = Wrap(a->normalizedTime(), 1.0f) * now->duration;
    if (a->IsInTransition() && (next = m->FindClip(a->nextStateName()))) {
      nextTime = Wrap(a->nextNormalizedTime(), 1.0f) * next->duration;
      weight = a->transitionProgress();
    }
  } else if (!clip.empty() && (now = m->FindClip(clip))) {
    if (lastViewTime_ < 0) {
      // Below zero, the id spreads the crowd: id 1002 leaves 2, times 0.618034 is 1.236068, so the
      // clip starts at 0.236068 of its length.
      const float phase = clipPhase >= 0 ? clipPhase : Wrap(static_cast<float>(gameObject()->InstanceId() % 1000) * 0.618034f, 1.0f);
      clipTime_ = phase * now->duration;
    }
    else if (ctx.view.time > lastViewTime_) clipTime_ += (ctx.view.time - lastViewTime_) * clipSpeed;
    clipTime_ = Wrap(clipTime_, now->duration);
    time = clipTime_;
  }
  // Stored when an animator drives too, so a later return to `clip` does not add that stretch. A
  // culled frame returns earlier, and the next drawn one adds the whole gap.
  lastViewTime_ = ctx.view.time;
  m->Pose(now, time, pose_, next, nextTime, weight);

  // One depth, taken at the model's centre, serves all parts.
  const float depth = ctx.DepthOf(center);
  for (const ModelPart& part : m->parts) {
    const Matrix4 placed = world * pose_.matrices[static_cast<size_t>(part.node)];
    for (const auto* mesh : {&part.opaque, &part.transparent}) {
      if (!*mesh) continue;
      DrawItem item = MaterialItem(ctx, mesh == &part.transparent);
      item.mesh = *mesh;
      item.indexCount = static_cast<uint32_t>((*mesh)->indices.size());
      item.model = placed;
      item.depth = depth;
      out.Add(std::move(item));
    }
  }
}

}  // namespace engine
