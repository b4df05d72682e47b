#pragma once
// PipeManager: the board root, parent of every piece. Each frame it marks the flow outwards from
// the source: the end where water comes into a piece is its `Start`, its other ends `End`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class Pipe;

class PipeManager : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void MarkFlow();
  Pipe* WaterSource() const { return waterSource.Get(); }
  // The source among the direct children (the last, if several).
  void FindSource();

  engine::Ref<Pipe> waterSource;

 protected:
  void Start() override;

 private:
  engine::Routine IEFindSource();
};
