#pragma once
// FishModelR: the pooled look of one creature kind; carries the kind's movement settings.
#include "engine/core/Reflect.h"
#include "foundation/common/RecylableObject.h"
#include "game/sealife/FishMoverConfigsR.h"

class FishModelR : public KeloExtension::RecylableObject {
 public:
  FishMoverConfigsR* MoveConfig() const { return moveConfig.Get(); }
  void SetMoveConfig(engine::AssetRef<FishMoverConfigsR> config) { moveConfig = std::move(config); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::AssetRef<FishMoverConfigsR> moveConfig;
};
