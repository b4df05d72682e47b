/*
 * Declares a button whose state is `isActive` and whose look comes from one of two settings.
 * OnClick flips the state and raises both events, while SetUp changes it silently.
 */
#pragma once
// ToggleButton: the two-state button of the settings screens; shows one look per state.
#include <string>

#include "engine/core/Event.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace KeloExtension {

struct ToggleButtonSetting {
  engine::AssetRef<engine::Sprite> Background;
  std::string Title;
  void VisitFields(engine::FieldVisitor& v);
};

class ToggleButton : public engine::Component {
 public:
  engine::Ref<engine::UIImage> mainImage;
  engine::Ref<engine::Text> titleText;  // optional
  ToggleButtonSetting activeSettings;
  ToggleButtonSetting disableSettings;
  engine::Ref<engine::Button> button;
  bool isActive = true;

  engine::Event<bool> OnToggle;
  // Shared by all toggle buttons, so it also passes the object's name to tell them apart.
  static inline engine::Event<const std::string&, bool> OnToggleCallback;

  void OnClick();
  void SetUp(bool value);
  // Call this after writing `isActive` directly.
  void ResetApearance();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Subscription click_;
};

}  // namespace KeloExtension
