#pragma once
// StaticMarinerContainerR: one spot on the sea floor where a static creature may lie.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StaticMarinerR;

class StaticMarinerContainerR : public engine::Component {
 public:
  StaticMarinerR* Mariner() const;
  bool HasMariner() const { return Mariner() != nullptr; }
  // The creature lies here from now on, moved onto the spot.
  void Store(StaticMarinerR* creature);
  void RemoveCurrent() { mariner = nullptr; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<StaticMarinerR> mariner;
};
