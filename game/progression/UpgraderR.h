#pragma once
// UpgraderR: an in-world receiver of one upgrade. It applies the saved level when it starts and
// again at every step up of its record, with a short camera shot on the upgraded thing.
// The kinds say what a level means: BagCapacityUpgraderR (the catcher's bag), BotSpeedUpgraderR
// (a worker's walk), DiveStyleUpgraderR (the dive animation and gear), PlayerSpeedUpgraderR.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/profile/UpgradeDataR.h"

namespace engine {
class TextMesh;
}
class BotMoverR;
class FisherManR;
class FishermanAnimatorR;
class PlayerMoverR;
class SwimSetR;

class UpgraderR : public engine::Component {
 public:
  // The camera's switch time plus the record's TimeUpgrade.
  float timeWait() const;
  virtual void SetUpgradeLevel(int level) = 0;
  // What the kind shows when its record goes up, after the new level is applied.
  virtual void OnUpgrade() {}
  // Another record's upgrade is ignored (compared by ID).
  void OnUpgrade(UpgradeDataR* data);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::AssetRef<UpgradeDataR> upgradeData;
  engine::Ref<engine::GameObject> effect;
  engine::Ref<engine::Transform> upgradeCFT;
  engine::Ref<engine::TextMesh> titleText;

 protected:
  void Start() override;
  // "[Type] path: what" for the log.
  void Warn(const std::string& what) const;

 private:
  engine::Subscription upgradeSub_;
  engine::Tween shot_;
};

class BagCapacityUpgraderR : public UpgraderR {
 public:
  void SetUpgradeLevel(int level) override;
  void VisitFields(engine::FieldVisitor& v) override;
  engine::Ref<FisherManR> target;
};

class BotSpeedUpgraderR : public UpgraderR {
 public:
  void SetUpgradeLevel(int level) override;
  void VisitFields(engine::FieldVisitor& v) override;
  engine::Ref<BotMoverR> mover;
};

class DiveStyleUpgraderR : public UpgraderR {
 public:
  using UpgraderR::OnUpgrade;
  void SetUpgradeLevel(int level) override;
  void OnUpgrade() override;
  void VisitFields(engine::FieldVisitor& v) override;
  engine::Ref<SwimSetR> swimSet;
  engine::Ref<FishermanAnimatorR> characterAnimationController;
};

class PlayerSpeedUpgraderR : public UpgraderR {
 public:
  void SetUpgradeLevel(int level) override;
  void VisitFields(engine::FieldVisitor& v) override;
  engine::Ref<PlayerMoverR> mover;
};
