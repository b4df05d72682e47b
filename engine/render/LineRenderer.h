#pragma once
// LineRenderer: a strip through a list of points that faces the camera, with widths and
// colours from start to end; its material's texture offset can scroll along it.
#include <vector>

#include "engine/render/RendererComponent.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public RendererComponent {
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;  // otherwise positions are in the object's space
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  // Stretch maps the texture once over the line; Tile repeats it every world unit.
  LineTextureMode textureMode = LineTextureMode::Stretch;

  void VisitFields(FieldVisitor& v) override;
  void Collect(const RenderContext& context, RenderList& out) override;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
  const std::vector<Vector3>& GetPositions() const { return positions; }
};

}  // namespace engine
