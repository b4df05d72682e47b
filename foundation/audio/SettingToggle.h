#pragma once
// SettingToggle: binds a ToggleButton on the same object to one switch; MusicToggle, SFXToggle
// and VibrateToggler bind the music, the effects and vibration.
#include "foundation/audio/ToggleButton.h"

namespace KeloExtension {

class SettingToggle : public engine::Component {
 public:
  engine::Ref<ToggleButton> toggle;

  virtual bool StartState() { return false; }
  virtual void OnToggle(bool) {}

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Subscription sub_;
};

class MusicToggle : public SettingToggle {
 public:
  bool StartState() override;
  void OnToggle(bool value) override;
};

class SFXToggle : public SettingToggle {
 public:
  bool StartState() override;
  void OnToggle(bool value) override;
};

class VibrateToggler : public SettingToggle {
 public:
  bool StartState() override;
  void OnToggle(bool value) override;
};

}  // namespace KeloExtension
