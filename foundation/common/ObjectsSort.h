#pragma once
// ObjectsSort: editor data describing how a row of children is laid out; no run-time behaviour.
#include "engine/core/Component.h"
#include "foundation/common/SortAnchor.h"

namespace KeloExtension {

class ObjectsSort : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  SortAnchor sortMode = SortAnchor::First;
  float distanceBetweenX = 1, distanceBetweenY = 1, distanceBetweenZ = 1;
  bool sortByX = false, sortByY = false, sortByZ = false;
};

}  // namespace KeloExtension
