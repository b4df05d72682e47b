#pragma once
// Mask: a RectMask authored on a graphic (a scroll view's viewport); its own graphic is drawn
// only when showMaskGraphic.
#include "engine/ui/RectMask.h"

namespace engine {

class Mask final : public RectMask {
 public:
  bool showMaskGraphic = true;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
