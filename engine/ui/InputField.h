#pragma once
// InputField: a one-line text box. A tap focuses it; while focused it takes the text the
// platform types (Input::InputString), Backspace removes the last character and Return ends the
// edit; a tap anywhere else ends it too. The shown text carries a blinking caret while focused.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Text;

class InputField final : public Component, public IPointerDownHandler, public IPointerClickHandler {
 public:
  static constexpr float kCaretBlinkTime = 0.53f;  // seconds the caret is shown, then hidden

  Ref<Text> textComponent;  // where the text is shown
  Ref<Text> placeholder;    // shown while the text is empty and the field is not focused
  int characterLimit = 0;   // characters (code points); 0 for none
  bool interactable = true;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit) and shows it; raises onValueChanged when it changed.
  void SetText(std::string text);
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void Start() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Append(const std::string& typed);
  void Backspace();
  void Show();

  std::string text_;
  bool focused_ = false;
  float caretClock_ = 0;
  bool caretShown_ = false;
  int64_t pressedFrame_ = -1;
};

}  // namespace engine
