/*
 * Ties four buttons to switches kept in the profile and in KeloSettings. Start wires the clicks,
 * then paints the pictures through ResetStates. A sound, music or vibration click flips its switch
 * and repaints that one button from the value read back, while a joystick click only flips its
 * flag.
 */
#include "game/screens/SettingGUIR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/KeloSettings.h"
#include "game/profile/DataManagerR.h"

ENGINE_COMPONENT(SettingGUIR);

void SettingGUIR::VisitFields(engine::FieldVisitor& v) {
  BasePopupGUI::VisitFields(v);
  engine::Field(v, "soundButton", soundButton);
  engine::Field(v, "musicButton", musicButton);
  engine::Field(v, "vibrateButton", vibrateButton);
  engine::Field(v, "joystickButton", joystickButton);
  engine::Field(v, "buttonSprites", buttonSprites);
}

void SettingGUIR::Start() {
  Wire(soundButton.Get(), &SettingGUIR::OnClickSoundButton);
  Wire(musicButton.Get(), &SettingGUIR::OnClickMusicButton);
  Wire(vibrateButton.Get(), &SettingGUIR::OnClickVibrateButton);
  Wire(joystickButton.Get(), &SettingGUIR::OnClickJoyStickButton);
  ResetStates();
}

void SettingGUIR::OnDestroy() {
  // The listeners capture this, so they are dropped before the base class tears down.
  clicks_.Clear();
  BasePopupGUI::OnDestroy();
}

// Taking a pointer to member lets one helper serve all four buttons. A null button is skipped, so
// a layout may leave one out.
void SettingGUIR::Wire(engine::Button* button, void (SettingGUIR::*click)()) {
  if (button) clicks_ += button->onClick.Listen([this, click] { (this->*click)(); });
}

void SettingGUIR::ResetStates() {
  Show(soundButton.Get(), DataManagerR::IsOnSound());
  Show(musicButton.Get(), DataManagerR::IsOnMusic());
  Show(vibrateButton.Get(), KeloExtension::KeloSettings::CanVibrate());
}

void SettingGUIR::Show(engine::Button* button, bool on) {
  if (!button) return;
  const size_t index = on ? 1 : 0;
  // With a single picture in the list, "off" passes (0 < 1) but "on" stops here (1 >= 1), and the
  // button keeps the picture it had.
  if (index >= buttonSprites.size()) {
    engine::Log::Warning("[SettingGUIR] " + gameObject()->Path() + ": buttonSprites has no picture " + std::to_string(index));
    return;
  }
  auto* image = button->GetComponent<engine::UIImage>();
  if (!image) return;
  image->SetSprite(buttonSprites[index].Shared());
  // The two pictures may differ in size, so the image is refitted after each swap.
  image->SetNativeSize();
}

void SettingGUIR::OnClickSoundButton() {
  // The running audio and the saved flag are switched separately, so the flag flips even when
  // there is no audio manager.
  if (auto* audio = KeloExtension::AudioManager::Ins()) audio->ToggleSFX();
  DataManagerR::SetIsOnSound(!DataManagerR::IsOnSound());
  Show(soundButton.Get(), DataManagerR::IsOnSound());
}

void SettingGUIR::OnClickMusicButton() {
  if (auto* audio = KeloExtension::AudioManager::Ins()) audio->ToggleBGMusic();
  DataManagerR::SetIsOnMusic(!DataManagerR::IsOnMusic());
  Show(musicButton.Get(), DataManagerR::IsOnMusic());
}

void SettingGUIR::OnClickVibrateButton() {
  KeloExtension::KeloSettings::SetCanVibrate(!KeloExtension::KeloSettings::CanVibrate());
  Show(vibrateButton.Get(), KeloExtension::KeloSettings::CanVibrate());
}

void SettingGUIR::OnClickJoyStickButton() { DataManagerR::SetShowJoystick(!DataManagerR::ShowJoystick()); }
