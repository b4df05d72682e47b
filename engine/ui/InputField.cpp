/*
 * Edits a line of UTF-8 text and shows it in a Text. A click gives focus; Update then applies
 * typed text, Backspace and Return, and LateUpdate drops the focus on a press elsewhere. Edits go
 * through SetText, which applies the limit, redraws through Show and raises onValueChanged.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_COMPONENT(InputField);

namespace {
// UTF-8 bytes after the first have the form 10xxxxxx. In "é" (C3 A9), C3 starts the character and
// A9 continues it.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

void InputField::VisitFields(FieldVisitor& v) {
  Field(v, "textComponent", textComponent);
  Field(v, "placeholder", placeholder);
  Field(v, "characterLimit", characterLimit);
  Field(v, "interactable", interactable);
  // Loaded straight into text_, without the limit or an event; Start shows it.
  Field(v, "text", text_);
}

void InputField::Start() { Show(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::SetText(std::string text) {
  if (characterLimit > 0) {
    size_t n = 0, cut = 0;
    // Stops at the first byte of the character past the limit. With limit 2, "aéb" stops at byte 3
    // and keeps "aé".
    for (; cut < text.size(); ++cut)
      if (!IsContinuation(static_cast<unsigned char>(text[cut])) && n++ == static_cast<size_t>(characterLimit)) break;
    text.resize(cut);
  }
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !interactable || !IsActiveAndEnabled()) return;
  focused_ = true;
  caretClock_ = 0;
  caretShown_ = true;
  Show();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a handler that calls this again does nothing.
  focused_ = false;
  caretShown_ = false;
  Show();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData&) { pressedFrame_ = world().time.frameCount; }

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Update() {
  if (!focused_) return;
  // Typed text is applied before Return is checked, so onEndEdit includes what arrived in the same
  // frame.
  if (const std::string& typed = Input::InputString(); !typed.empty()) Append(typed);
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  if (Input::GetKeyDown(KeyCode::Return)) {
    DeactivateInputField();
    return;
  }
  caretClock_ += world().time.unscaledDeltaTime;
  // Even periods show the caret: 0.6 s falls in period 1 (hidden), 1.2 s in period 2 (shown).
  // Unscaled time keeps it blinking while the game's time is stopped.
  const bool shown = static_cast<int>(caretClock_ / kCaretBlinkTime) % 2 == 0;
  if (shown != caretShown_) {
    caretShown_ = shown;
    Show();
  }
}

void InputField::LateUpdate() {
  // A press that landed elsewhere this frame takes the focus away.
  if (focused_ && Input::GetMouseButtonDown(0) && pressedFrame_ != world().time.frameCount) DeactivateInputField();
}

void InputField::Append(const std::string& typed) {
  std::string next = text_;
  // Control characters below 0x20, such as tabs and line breaks, are dropped.
  for (char c : typed)
    if (static_cast<unsigned char>(c) >= 0x20 || IsContinuation(static_cast<unsigned char>(c))) next += c;
  SetText(std::move(next));  // cut to the limit there, at a whole character
}

void InputField::Backspace() {
  if (text_.empty()) return;
  // Steps back to the character's first byte: "aé" goes from byte 2 to byte 1 and leaves "a".
  size_t cut = text_.size() - 1;
  while (cut > 0 && IsContinuation(static_cast<unsigned char>(text_[cut]))) --cut;
  SetText(text_.substr(0, cut));
}

void InputField::Show() {
  // The caret is added only to the shown copy; text_ never holds it.
  if (Text* t = textComponent.Get()) t->SetText(focused_ && caretShown_ ? text_ + "|" : text_);
  if (Text* p = placeholder.Get()) {
    const bool want = text_.empty() && !focused_;
    if (p->gameObject()->ActiveSelf() != want) p->gameObject()->SetActive(want);
  }
}

}  // namespace engine
