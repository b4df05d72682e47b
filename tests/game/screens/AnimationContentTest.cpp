// The shipped screens move: the pulses, bounces and badges each screen is drawn with are on
// the objects that should carry them, every button gives under the finger, and no animation
// resizes the widget it sits on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "foundation/animation/BounceAnims.h"
#include "foundation/animation/LoopingAnim.h"
#include "foundation/gui/ButtonScale.h"
#include "game/daily/DailyQuestGUIR.h"

namespace {

using namespace engine;
using namespace KeloExtension::Animation;
using KeloExtension::GUI::ButtonScale;

// Loads the shipped screen templates and inspects their objects without running a frame. One table
// pairs objects with the animation each must carry, and a separate list of screens is swept for
// rules that hold across widgets: buttons need a press animation, and an animation's stored scale
// must match the placed one. The fixture sets up the world and its resources, and Screen() fetches
// a template by path for each test. A new screen has to be added to the list by hand to be covered
// by the sweeps.
enum class Anim { Pulse, Press, Bounce, Badge };

// The component's class name, used to label failures. A new Anim value needs a case both here and
// in Carries(), which would otherwise answer false for it.
const char* NameOf(Anim a) {
  switch (a) {
    case Anim::Pulse: return "ScaleAnim";
    case Anim::Press: return "ButtonScale";
    case Anim::Bounce: return "BouncingAnim";
    case Anim::Badge: return "NotificationAnim";
  }
  return "?";
}

// Looks at the object itself and not at its children, so an animation placed one level too deep
// counts as missing.
bool Carries(GameObject* g, Anim a) {
  switch (a) {
    case Anim::Pulse: return g->GetComponent<ScaleAnim>() != nullptr;
    case Anim::Press: return g->GetComponent<ButtonScale>() != nullptr;
    case Anim::Bounce: return g->GetComponent<BouncingAnim>() != nullptr;
    case Anim::Badge: return g->GetComponent<NotificationAnim>() != nullptr;
  }
  return false;
}

struct Expected {
  const char* screen;
  const char* object;  // path under the screen's root
  Anim anim;
};

// One row per animation, so an object with two has two rows: the quest row's Claim must both pulse
// and give when pressed.
const Expected kExpected[] = {
    {"GUI/PlayGUI", "Safe Area/Shop Button", Anim::Press},
    {"GUI/PlayGUI", "Safe Area/Daily Quest Button", Anim::Press},
    {"GUI/PlayGUI", "Safe Area/Daily Quest Button/Badge", Anim::Badge},
    {"GUI/DailyQuestGUI", "Panel/Row/Claim", Anim::Pulse},
    {"GUI/DailyQuestGUI", "Panel/Row/Claim", Anim::Press},
    {"GUI/DailyQuestGUI", "Panel/Close", Anim::Press},
    {"GUI/ShopGUI", "Panel/Tabs/Tab", Anim::Press},
    {"GUI/ShopGUI", "Panel/Rows/Model Row/Buy Button", Anim::Press},
    {"GUI/ModelGUI", "Panel/Tabs/Tab", Anim::Press},
    {"GUI/ModelGUI", "Panel/Rows/Model Row/Use Button", Anim::Press},
    {"GUI/PetGUI", "Panel/Rows/Pet Row/Watch Button", Anim::Press},
    {"GUI/MoreFishGUI", "Panel/Avatar", Anim::Bounce},
    {"GUI/MoreFishGUI", "Panel/Claim", Anim::Pulse},
    {"GUI/MoreFishGUI", "Panel/Watch", Anim::Pulse},
    {"GUI/MoreFishGUI", "Panel/Exit", Anim::Press},
    {"GUI/CoinRewardGUI", "Panel/Icon", Anim::Bounce},
    {"GUI/CoinRewardGUI", "Panel/Claim", Anim::Pulse},
    {"Templates/Map0/Tutorials", "Tutorial Screen/Moving Hint/Ring", Anim::Pulse},
    {"Templates/Map0/Tutorials", "Tutorial Screen/Instruction/Speech/Tap Hint", Anim::Pulse},
};

// Wider than the table above: LevelUpGUI, RateGUI and others have no row there but are still swept
// by the button and scale tests.
const char* const kScreens[] = {"GUI/PlayGUI",     "GUI/DailyQuestGUI",     "GUI/ShopGUI",       "GUI/ModelGUI",
                                "GUI/PetGUI",      "GUI/MoreFishGUI",       "GUI/CoinRewardGUI", "GUI/LevelUpGUI",
                                "GUI/SettingGUI",  "GUI/RateGUI",           "GUI/UpgradeGUI",    "GUI/DailyRewardGUI",
                                "Templates/ConsentPopup"};

class AnimationContentTest : public ::testing::Test {
 protected:
  AnimationContentTest() {
    // Resources::Load() is static and is given no world, so this world has to be the current one
    // before a screen is loaded.
    world.MakeCurrent();
    world.Emplace<PrefsStore>();  // memory only
    world.Emplace<Resources>(world, AQUARIUM_ASSET_DIR);
  }
  // A failed load is recorded without stopping the test, and null is returned, so callers must
  // check it before use.
  GameObject* Screen(const std::string& path) {
    GameObject* root = Resources::Load<GameObject>(path);
    EXPECT_NE(root, nullptr) << path;
    return root;
  }
  World world{5};
};

TEST_F(AnimationContentTest, EachScreenCarriesTheAnimationsItIsDrawnWith) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(std::string(e.screen) + ": " + e.object + " " + NameOf(e.anim));
    GameObject* root = Screen(e.screen);
    if (!root) continue;
    Transform* t = root->transform()->Find(e.object);
    // A missing object ends the whole test here, unlike a missing screen, which is skipped so the
    // remaining rows still run.
    ASSERT_NE(t, nullptr) << "no such object";
    EXPECT_TRUE(Carries(t->gameObject(), e.anim));
  }
}

TEST_F(AnimationContentTest, TheQuestBadgeThatJumpsIsTheOneTheQuestsLightUp) {
  GameObject* play = Screen("GUI/PlayGUI");
  ASSERT_NE(play, nullptr);
  // The true includes inactive objects; the badge itself starts inactive.
  auto* notification = play->GetComponentInChildren<DailyQuestNotificationR>(true);
  ASSERT_NE(notification, nullptr);
  ASSERT_TRUE(notification->tick);
  // The table only proves that some object at the Badge path has the animation. This follows the
  // reference the quest code holds, so lighting up a different object would fail.
  EXPECT_NE(notification->tick->GetComponent<NotificationAnim>(), nullptr);
  EXPECT_FALSE(notification->tick->ActiveSelf()) << "the badge waits for a quest to claim";
}

// A full-screen backdrop or the speech bubble is a tap anywhere, not a button to press.
TEST_F(AnimationContentTest, EveryButtonOnThePopupsGivesUnderTheFinger) {
  for (const char* screen : kScreens) {
    GameObject* root = Screen(screen);
    if (!root) continue;
    // Inactive buttons are included, since parts of a screen may start hidden.
    for (Button* b : root->GetComponentsInChildren<Button>(true)) {
      GameObject* g = b->gameObject();
      if (g->name() == "Backdrop") continue;
      SCOPED_TRACE(std::string(screen) + ": " + g->Path());
      EXPECT_NE(g->GetComponent<ButtonScale>(), nullptr);
      EXPECT_NE(b->transition, Button::Transition::Scale) << "two presses would fight over the scale";
    }
  }
}

TEST_F(AnimationContentTest, NoAnimationResizesTheWidgetItSitsOn) {
  std::vector<std::string> screens(std::begin(kScreens), std::end(kScreens));
  // Added for the scale check only: the button sweep leaves the tutorials out because their speech
  // bubble takes a tap anywhere.
  screens.push_back("Templates/Map0/Tutorials");
  for (const std::string& screen : screens) {
    GameObject* root = Screen(screen);
    if (!root) continue;
    for (ScaleAnim* pulse : root->GetComponentsInChildren<ScaleAnim>(true)) {
      SCOPED_TRACE(screen + ": " + pulse->gameObject()->Path());
      // The stored scale must equal the placed one on all three axes. A widget placed at 0.8 with
      // 1 stored would change size once the pulse applied its own scale.
      EXPECT_EQ(pulse->originalScale, pulse->transform()->LocalScale());
    }
    for (BouncingAnim* bounce : root->GetComponentsInChildren<BouncingAnim>(true)) {
      SCOPED_TRACE(screen + ": " + bounce->gameObject()->Path());
      const Vector3 placed = bounce->transform()->LocalScale();
      // A bounce keeps a single number for its scale, so x and y must both match it: a widget
      // placed at 1 by 1.2 cannot pass, whatever is stored.
      EXPECT_FLOAT_EQ(bounce->originalScale, placed.x);
      EXPECT_FLOAT_EQ(bounce->originalScale, placed.y);
    }
  }
}

}  // namespace
