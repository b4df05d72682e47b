// The play screen (level, shop and quest buttons, the settings button) and the settings popup's
// switches, saved and shown again after closing and after a restart.
#include "MoneyFixture.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/KeloSettings.h"
#include "foundation/gui/GUIController.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/screens/PlayGUIR.h"
#include "game/screens/SettingGUIR.h"

namespace moneytest {
namespace {

using KeloExtension::KeloSettings;
using KeloExtension::GUI::BasePopupGUI;
using KeloExtension::GUI::GUIController;

// Adds a GUI controller to the money world. The play screen is instantiated directly from its
// asset, while the settings popup is shown and found through the controller.
class ScreensTest : public MoneyFixture {
 protected:
  // The base constructor has already run, so the world is current and resources can be loaded when
  // the controller is created.
  ScreensTest() { gui = world.CreateGameObject("Screens")->AddComponent<GUIController>(); }

  PlayGUIR* MakePlayScreen() {
    // A missing asset gives null here, and the tests stop on it with ASSERT_NE before they touch
    // the screen.
    GameObject* tmpl = Resources::Load<GameObject>("GUI/PlayGUI");
    if (!tmpl) return nullptr;
    return world.Instantiate(*tmpl)->GetComponent<PlayGUIR>();
  }
  // Null when the controller returns null or a screen of another type.
  SettingGUIR* Settings() { return dynamic_cast<SettingGUIR*>(gui->GetGUI(GuiNameR::Setting)); }
  // The picture a switch shows: 1 for on, 0 for off, -1 for neither.
  int Shows(const Ref<Button>& button) {
    SettingGUIR* s = Settings();
    // Compares the sprite pointer with the popup's own pair, where index 0 is the off picture and
    // index 1 the on picture. The popup must already exist, since Settings() is used without a
    // null check.
    Sprite* shown = button->GetComponent<UIImage>()->sprite();
    for (int i = 0; i < 2; ++i)
      if (shown == s->buttonSprites[static_cast<size_t>(i)].Get()) return i;
    return -1;
  }
  void Open() {
    gui->ShowGUI(GuiNameR::Setting);
    Seconds(0.5f);  // past the opening animation, which holds input
  }

  GUIController* gui = nullptr;
};

TEST_F(ScreensTest, ThePlayScreenShowsTheLevelAndOpensButtonsByLevel) {
  auto* tuning = world.CreateGameObject("Tuning")->AddComponent<AquariumRemoteDataManagerR>();
  // Two different thresholds, with the start level of 2 below both, so each button is seen hidden
  // first and then opening on its own.
  tuning->LevelUnlockDailyQuest = 3;
  tuning->LevelUnlockEquipmentShop = 5;
  DataManagerR::SetLevel(2);
  PlayGUIR* play = MakePlayScreen();
  ASSERT_NE(play, nullptr);
  Frames(1);
  EXPECT_EQ(PlayGUIR::Ins(), play);
  EXPECT_EQ(play->levelText->text(), "2");
  EXPECT_FALSE(play->dailyQuestButton->gameObject()->ActiveSelf());
  EXPECT_FALSE(play->shopButton->gameObject()->ActiveSelf());
  // Each step raises the level by one, from 2 to 6. A button opens exactly at its threshold (3 and
  // 5) and must stay open above it.
  const struct {
    int level;
    bool quests, shop;
  } steps[] = {{3, true, false}, {4, true, false}, {5, true, true}, {6, true, true}};
  for (const auto& s : steps) {
    DataManagerR::Uplevel();
    EXPECT_EQ(play->levelText->text(), std::to_string(s.level));
    EXPECT_EQ(play->dailyQuestButton->gameObject()->ActiveSelf(), s.quests) << "level " << s.level;
    EXPECT_EQ(play->shopButton->gameObject()->ActiveSelf(), s.shop) << "level " << s.level;
  }
  // The coin bar and the money flight are on the screen, wired to each other.
  ASSERT_NE(InventoryGUIR::Ins(), nullptr);
  // The static call reaches the inventory of the screen just made. After the flight both the saved
  // balance and the text on the coin bar must show 120.
  InventoryGUIR::Earn(120);
  Seconds(2);
  EXPECT_EQ(DataManagerR::Coin(), 120);
  Text* coinText = play->gameObject()->GetComponentInChildren<CoinBarR>()->coinText.Get();
  EXPECT_EQ(coinText->text(), "120");
  world.Destroy(play->gameObject());
  // Destruction takes effect by the next frame, and the static instance has to be cleared with it.
  Frames(1);
  EXPECT_EQ(PlayGUIR::Ins(), nullptr);
  DataManagerR::Uplevel();  // no listener left behind
}

TEST_F(ScreensTest, TheSettingsButtonOpensTheSettingsPopup) {
  PlayGUIR* play = MakePlayScreen();
  ASSERT_NE(play, nullptr);
  Frames(1);
  // The count is static, so the test compares it with its value before opening and not with a
  // fixed number.
  const int before = BasePopupGUI::OpeningCount();
  play->SettingButton->Press();
  Seconds(0.5f);
  SettingGUIR* settings = Settings();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(BasePopupGUI::OpeningCount(), before + 1);
  settings->closeButtons[0]->Press();
  Seconds(0.5f);
  // Closing hides the popup without destroying it, so the pointer can still be read here.
  EXPECT_FALSE(settings->gameObject()->ActiveSelf());
  EXPECT_EQ(BasePopupGUI::OpeningCount(), before);
}

TEST_F(ScreensTest, SwitchesAreSavedAndShownAfterReopeningAndRestarting) {
  // Made before the popup opens, so that the sound and music switches have an audio manager to act
  // on.
  world.CreateGameObject("Audio")->AddComponent<KeloExtension::AudioManager>();
  Open();
  SettingGUIR* s = Settings();
  ASSERT_NE(s, nullptr);
  // A fresh profile: everything on.
  EXPECT_EQ(Shows(s->soundButton), 1);
  EXPECT_EQ(Shows(s->musicButton), 1);
  EXPECT_EQ(Shows(s->vibrateButton), 1);
  s->vibrateButton->Press();
  EXPECT_FALSE(KeloSettings::CanVibrate());
  // The -1 default proves that a 0 was really written to the profile.
  EXPECT_EQ(Store().GetInt("CAN_VIBRATE", -1), 0);
  EXPECT_EQ(Shows(s->vibrateButton), 0);
  s->soundButton->Press();
  EXPECT_FALSE(DataManagerR::IsOnSound());
  EXPECT_FALSE(KeloExtension::AudioManager::IsSFXOn()) << "the audio manager's effects go off too";
  EXPECT_EQ(Shows(s->soundButton), 0);
  EXPECT_TRUE(DataManagerR::IsOnMusic()) << "each switch has its own setting";
  EXPECT_EQ(Shows(s->musicButton), 1);
  s->musicButton->Press();
  EXPECT_FALSE(KeloExtension::AudioManager::IsBGMusicOn());
  // Music ends on while sound and vibration end off. This mixed state matters later: with all
  // switches on, saved values could not be told from the defaults of a fresh profile.
  s->musicButton->Press();  // off and on again
  EXPECT_TRUE(KeloExtension::AudioManager::IsBGMusicOn());
  EXPECT_TRUE(DataManagerR::IsOnMusic());
  EXPECT_EQ(Shows(s->musicButton), 1);

  // Hides and reopens the popup under the same controller; the pictures must still match the
  // switches.
  gui->HideGUI(GuiNameR::Setting);
  Seconds(0.5f);
  Open();
  EXPECT_EQ(Shows(s->vibrateButton), 0) << "vibration stays off after reopening";
  EXPECT_EQ(Shows(s->soundButton), 0);

  // A restart: the screens are made anew and read the saved switches.
  const uint64_t firstId = s->InstanceId();
  world.Destroy(gui->gameObject());
  // The old screens must be gone before the new controller is made. The store lives on in the
  // world, which is what makes this a restart with the same profile.
  Frames(1);
  gui = world.CreateGameObject("Screens")->AddComponent<GUIController>();
  Open();
  SettingGUIR* again = Settings();
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->InstanceId(), firstId);
  EXPECT_EQ(Shows(again->vibrateButton), 0);
  EXPECT_EQ(Shows(again->soundButton), 0);
  EXPECT_EQ(Shows(again->musicButton), 1);
  // The switch must flip from the loaded state, off to on, and not from the default.
  again->vibrateButton->Press();
  EXPECT_TRUE(KeloSettings::CanVibrate());
  EXPECT_EQ(Shows(again->vibrateButton), 1);
}

}  // namespace
}  // namespace moneytest
