#pragma once
// SettingGUIR: the settings popup — sound, music and vibration switches, each button showing its
// state (picture 0: off, 1: on). The switches are saved; the audio manager keeps the mix.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "foundation/gui/BaseGUI.h"

namespace engine {
class Button;
}

// How the joystick follows the thumb; nothing reads it.
enum class ControlJoyStickType { Fixed = 0, Dynamic = 1 };

class SettingGUIR : public KeloExtension::GUI::BasePopupGUI {
 public:
  // Each button's picture from the saved switches.
  void ResetStates();
  void OnClickSoundButton();
  void OnClickMusicButton();
  void OnClickVibrateButton();
  // Flips whether the joystick shows; no button calls it unless the screen's data binds one.
  void OnClickJoyStickButton();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Button> soundButton, musicButton, vibrateButton, joystickButton;
  std::vector<engine::AssetRef<engine::Sprite>> buttonSprites;  // 0: off, 1: on

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Show(engine::Button* button, bool on);
  void Wire(engine::Button* button, void (SettingGUIR::*click)());

  engine::SubscriptionSet clicks_;
};
