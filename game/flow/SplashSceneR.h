#pragma once
// SplashSceneR: the hand-off scene's one component; it sends the player on to the stored map.
#include <vector>

#include "engine/core/Component.h"
#include "game/profile/UpgradeDataR.h"

class SplashSceneR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "datas", datas); }
  std::vector<engine::AssetRef<UpgradeDataR>> datas;  // kept by the content, read by nothing

 protected:
  void Start() override;
};
