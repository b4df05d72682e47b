#pragma once
// TrailRenderer: a strip left behind a moving object; its points fade out after `time` seconds.
#include <vector>

#include "engine/render/RendererComponent.h"

namespace engine {

class TrailRenderer : public RendererComponent {
 public:
  float time = 1.0f;  // seconds a point lives
  float startWidth = 0.3f;
  float endWidth = 0.0f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void VisitFields(FieldVisitor& v) override;
  void Collect(const RenderContext& context, RenderList& out) override;

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }

 protected:
  void LateUpdate() override;
  void OnEnable() override;

 private:
  struct Point {
    Vector3 position;
    float born;
  };
  std::vector<Point> points_;  // oldest first
};

}  // namespace engine
