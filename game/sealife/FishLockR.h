#pragma once
// FishLockR: the lock badge on the screen over a creature the player may not catch yet, with the
// level from which it can be.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "foundation/follow/TransformFollowerUI.h"

class FishLockR : public KeloExtension::UI::TransformFollowerUI {
 public:
  // The level formatted "{0}".
  void SetLevel(int lockLevel);
  const std::string& LevelText() const { return level_; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Text> levelText;

 private:
  std::string level_;
};
