// The pointing guide: a player who stands about with a zone they can pay gets the arrow to it;
// never while a tutorial runs, and never with the guide switched off.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "game/facilities/BuyFeatureZoneR.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/profile/DataManagerR.h"
#include "game/tutorial/PointingGuideR.h"
#include "game/tutorial/TutorialR.h"
#include "tests/game/facilities/FacilityFixture.h"

namespace {

// The constructor sets up a scene in which the guide has every reason to act: a player standing
// still at the origin and an affordable zone ten units away. Each test then lets time pass and
// asks the guide whether it shows an arrow. The idle time is 3 seconds, so the waits are chosen to
// fall clearly before or after it, and one condition is changed at a time.
class PointingGuideTest : public FacilityFixture {
 protected:
  PointingGuideTest() {
    engine::GameObject* a = world.CreateGameObject("Path Arrow", world.TemplateRoot());
    arrow = a->AddComponent<PathTutorialR>();
    world.CreateGameObject("Line", a->transform())->AddComponent<engine::LineRenderer>();
    settings = std::make_shared<TutorialSettingsR>();
    settings->PointingGuideIdleSeconds = 3;
    // 50 coins cover the zone's price of 30. With fewer than 30 there would be nothing to point
    // at, and the checks for no arrow would prove nothing.
    DataManagerR::SetCoin(50);
    auto* feature = Make<LockedFeatureR>("tank");
    zone = Make<BuyFeatureZoneR>("zone");
    zone->defaultUnlocked = true;
    zone->needUnlockFeature = feature;
    zone->originalPrice = 30;
    zone->transform()->SetPosition({10, 0, 0});
    tutorial = Make<TutorialR>("step");
    map = Make<AquariumManagerR>("map");
    guide = Make<PointingGuideR>("guide");
    guide->pathTutorial = arrow;
    guide->settings = engine::AssetRef<TutorialSettingsR>(settings);
    Build();
    // The player joins after Build, so the idle time the tests count starts from here.
    map->player = MakePlayer({0, 0, 0});
  }

  PathTutorialR* arrow = nullptr;
  std::shared_ptr<TutorialSettingsR> settings;
  BuyFeatureZoneR* zone = nullptr;
  TutorialR* tutorial = nullptr;
  AquariumManagerR* map = nullptr;
  PointingGuideR* guide = nullptr;
  engine::LogCapture quiet;
};

TEST_F(PointingGuideTest, AnIdlePlayerIsPointedToTheZoneTheyCanPay) {
  Seconds(2);
  EXPECT_EQ(guide->ShowingArrow(), nullptr) << "not idle long enough";
  // Four seconds in all, past the 3 of the setting.
  Seconds(2);
  ASSERT_NE(guide->ShowingArrow(), nullptr);
  EXPECT_EQ(guide->ShowingArrow()->Target(), zone->transform());
  // One unit short of the zone at x = 10, which is near enough for the arrow to go.
  map->player->transform()->SetPosition({9, 0, 0});
  Seconds(1);
  EXPECT_EQ(guide->ShowingArrow(), nullptr) << "there";
}

TEST_F(PointingGuideTest, ARunningTutorialOrTheSwitchKeepsTheGuideAway) {
  tutorial->CheckToShow();
  // Longer than the idle time, so only the running tutorial can be holding the guide back.
  Seconds(5);
  EXPECT_EQ(guide->ShowingArrow(), nullptr) << "a tutorial runs";
  tutorial->Complete();
  // The guide's reference was made from this same shared object, so the switch reaches it while it
  // runs.
  settings->PointingGuide = false;
  Seconds(5);
  EXPECT_EQ(guide->ShowingArrow(), nullptr) << "switched off";
  settings->PointingGuide = true;
  Seconds(4);
  EXPECT_NE(guide->ShowingArrow(), nullptr);
}

}  // namespace
