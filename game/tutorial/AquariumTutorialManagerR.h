#pragma once
// AquariumTutorialManagerR: plays the screen tutorials once the player's level reaches the level
// at which their screen opens — the daily quests first, then the shop — one after another.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "game/tutorial/InstructionData.h"

struct AquaTutorialData {
  std::shared_ptr<InstructionData> Tutorial;
  int LevelShow = 0;
};

class AquariumTutorialManagerR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // Shows the first due tutorial not completed yet, at most one; nothing while one is playing
  // (its end asks again).
  void CheckShowTutorial();
  void ShowTutorial(const std::shared_ptr<InstructionData>& tutorial);
  const std::vector<AquaTutorialData>& TutorialDatas() const { return tutorialDatas; }

  engine::AssetRef<InstructionData> dailyClickTutorial, shopClickTutorial;

 protected:
  void Start() override;

 private:
  std::vector<AquaTutorialData> tutorialDatas;
  engine::Subscription levelUpClosedSub_;
};
