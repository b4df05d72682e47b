#pragma once
// OcclusionFader: on a camera, fades whatever stands on the line of sight to a target (the
// player), so that a kiosk or a palm between the two never hides it; they come back once the
// line is clear. Only meshes smaller than `largestFaded` fade, so the ground and the sea stay.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class RendererComponent;

class OcclusionFader : public Component {
 public:
  Ref<Transform> target;
  Vector3 targetOffset{0, 1, 0};  // the point looked at, from the target
  float lineRadius = 0.5f;        // how thick the line of sight is, in metres
  float fadedAlpha = 0.3f;        // how much of a faded object still shows
  float fadeTime = 0.25f;         // seconds from shown to faded and back
  float largestFaded = 10.0f;     // metres across: anything larger never fades

  void VisitFields(FieldVisitor& v) override;

  // Whether the renderer's box, widened by `radius`, meets the segment from `from` to `to`.
  static bool Blocks(RendererComponent& renderer, const Vector3& from, const Vector3& to, float radius, float largest);
  // The renderers faded now (or on their way back).
  const std::vector<Ref<RendererComponent>>& Faded() const { return faded_; }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  std::vector<Ref<RendererComponent>> faded_;
};

}  // namespace engine
