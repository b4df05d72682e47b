#pragma once
// HoleMask: a dimming overlay with a rectangular hole (a tutorial's spotlight). It draws its
// colour over its rectangle except the hole, blocks the pointer everywhere else, and lets it
// through inside the hole, so a tap there reaches the widget being shown.
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

class HoleMask final : public Graphic, public ICanvasRaycastFilter {
 public:
  HoleMask() { color_ = {0, 0, 0, 0.7f}; }

  Ref<RectTransform> hole;  // with no hole (or an inactive one) the overlay is whole

  // Whether the last point tested lay inside the hole.
  bool LastInHole() const { return lastInHole_; }
  bool InHole(Vector2 screenPoint) const;
  bool IsRaycastLocationValid(Vector2 screenPoint) override;

  void VisitFields(FieldVisitor& v) override;

 protected:
  void BuildMesh(std::vector<UiQuad>& out, const Rect& rect, const MeshContext& ctx) override;
  bool MeshStale() override;

 private:
  bool HoleRect(Rect& local) const;  // the hole in the overlay's own space
  Rect builtHole_;
  bool builtWithHole_ = false;
  bool lastInHole_ = false;
};

}  // namespace engine
