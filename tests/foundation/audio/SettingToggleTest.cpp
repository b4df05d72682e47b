// The settings screen's switches: a click flips the setting, and a switch shown again shows the
// setting as it is now without raising its event.
#include "engine/ui/Button.h"
#include "AudioStage.h"
#include "foundation/audio/KeloSettings.h"
#include "foundation/audio/SettingToggle.h"

namespace audiotest {
namespace {

using namespace KeloExtension;

template <class T>
struct ToggleStage : Stage {
  GameObject* object = nullptr;
  ToggleButton* button = nullptr;
  int events = 0;
  Subscription sub;

  ToggleStage() {
    Make();
    object = world.CreateGameObject("Toggle");
    object->AddComponent<Button>();
    button = object->AddComponent<ToggleButton>();
    object->AddComponent<T>();
    sub = button->OnToggle.Listen([this](bool) { ++events; });
    Frames(1);
  }
};

TEST(SettingToggleTest, MusicClickTurnsTheMusicOffAndItStaysOffAfterAReshow) {
  ToggleStage<MusicToggle> s;
  EXPECT_TRUE(s.button->isActive);
  s.button->OnClick();
  EXPECT_FALSE(AudioManager::IsBGMusicOn());
  EXPECT_NEAR(s.Decibels("MusicVolume"), -80.0f, 1e-3);
  EXPECT_EQ(s.events, 1);

  // Turned back on elsewhere while hidden: shown again, it says on, with no event.
  s.object->SetActive(false);
  s.manager->ToggleBGMusic();
  s.object->SetActive(true);
  EXPECT_TRUE(s.button->isActive);
  EXPECT_EQ(s.events, 1);
}

TEST(SettingToggleTest, EffectsFollowTheirButton) {
  ToggleStage<SFXToggle> sfx;
  sfx.button->OnClick();
  EXPECT_FALSE(AudioManager::IsSFXOn());
  EXPECT_NEAR(sfx.Decibels("SfxVolume"), -80.0f, 1e-3);
}

TEST(SettingToggleTest, VibrationFollowsItsButton) {
  ToggleStage<VibrateToggler> vib;
  vib.button->OnClick();
  EXPECT_FALSE(KeloSettings::CanVibrate());
  EXPECT_EQ(Prefs::GetInt("CAN_VIBRATE", -1), 0);
  vib.button->OnClick();
  EXPECT_TRUE(KeloSettings::CanVibrate());
}

TEST(SettingToggleTest, TheButtonsClickReachesTheToggle) {
  ToggleStage<VibrateToggler> s;
  s.object->GetComponent<Button>()->Press();
  EXPECT_FALSE(KeloSettings::CanVibrate());
}

}  // namespace
}  // namespace audiotest
