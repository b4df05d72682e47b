#pragma once
// RequirementUIR: the price bubble over a buy zone, a money row and a collectible row that the
// zone fills, hides and pulses.
#include "engine/core/Ref.h"
#include "foundation/follow/TransformFollowerUI.h"
#include "game/screens/RequirementItemR.h"

class RequirementUIR : public KeloExtension::UI::TransformFollowerUI {
 public:
  RequirementItemR* MoneyRequirement() const { return moneyRequirement.Get(); }
  RequirementItemR* CollectionRequirement() const { return collectionRequirement.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<RequirementItemR> moneyRequirement;
  engine::Ref<RequirementItemR> collectionRequirement;
};
