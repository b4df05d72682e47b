/*
 * Turns pointer events and the interactable flags into one of four visual states and shows that
 * state by tint, sprite swap or scale. The down, up, enter and exit handlers record a flag and
 * call Refresh, which derives the state and hands it to Apply when it differs from the one last
 * applied; Update does the same each frame. Clicks take a separate path through Press, which
 * checks the flags again. Sprite swap and scale remember the look they replaced, so that leaving
 * the state can put it back.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"

namespace engine {

ENGINE_COMPONENT(Button);

void ColorBlock::VisitFields(FieldVisitor& v) {
  Field(v, "normalColor", normalColor);
  Field(v, "highlightedColor", highlightedColor);
  Field(v, "pressedColor", pressedColor);
  Field(v, "selectedColor", selectedColor);
  Field(v, "disabledColor", disabledColor);
  Field(v, "colorMultiplier", colorMultiplier);
  Field(v, "fadeDuration", fadeDuration);
}

void SpriteState::VisitFields(FieldVisitor& v) {
  Field(v, "highlightedSprite", highlightedSprite);
  Field(v, "pressedSprite", pressedSprite);
  Field(v, "disabledSprite", disabledSprite);
}

void Button::VisitFields(FieldVisitor& v) {
  Field(v, "interactable", interactable_);
  Field(v, "transition", transition);
  Field(v, "targetGraphic", targetGraphic);
  Field(v, "colors", colors);
  Field(v, "spriteState", spriteState);
  Field(v, "pressedScale", pressedScale);
}

// An unset reference is filled from this object and kept, so the lookup repeats only while the
// reference is empty. The result may still be null, which Apply allows for.
Graphic* Button::Target() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  return targetGraphic.Get();
}

void Button::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  Refresh();
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(*gameObject()); }

void Button::Press() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

// A press that begins while the button is not interactable leaves down_ false, so enabling it
// under a held pointer does not make it look pressed.
void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  down_ = true;
  Refresh();
}

// Clears the flag without asking whether the button is interactable, so one disabled in mid-press
// does not stay down.
void Button::OnPointerUp(PointerEventData&) {
  down_ = false;
  Refresh();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnPointerEnter(PointerEventData&) {
  inside_ = true;
  Refresh();
}

void Button::OnPointerExit(PointerEventData&) {
  inside_ = false;
  Refresh();
}

void Button::OnEnable() {
  // OnDisable leaves state_ at Normal, so without this Refresh could find the state unchanged and
  // skip applying the current colours.
  applied_ = false;
  Refresh();
}

void Button::OnDisable() {
  // Goes straight to Apply because Refresh would pick Disabled for a button that is not
  // interactable; Normal also undoes a swapped sprite or a pressed scale.
  down_ = inside_ = false;
  Apply(State::Normal);
}

// A CanvasGroup above may change at any time; look once a frame.
void Button::Update() { Refresh(); }

void Button::Refresh() {
  // Pressed needs both flags: dragging a held pointer off the button gives Normal, and dragging it
  // back gives Pressed again.
  const State s = !IsInteractable() ? State::Disabled : down_ && inside_ ? State::Pressed : inside_ ? State::Highlighted : State::Normal;
  if (applied_ && s == state_) return;
  Apply(s);
}

void Button::Apply(State s) {
  state_ = s;
  applied_ = true;
  Graphic* g = Target();
  switch (transition) {
    case Transition::ColorTint:
      if (g) {
        const Color* c = &colors.normalColor;
        if (s == State::Highlighted) c = &colors.highlightedColor;
        if (s == State::Pressed) c = &colors.pressedColor;
        if (s == State::Disabled) c = &colors.disabledColor;
        const float k = colors.colorMultiplier;
        // The multiplier scales alpha as well: a disabled alpha of 0.5 with a multiplier of 2
        // gives 1.
        g->SetTint({c->r * k, c->g * k, c->b * k, c->a * k});
      }
      break;
    case Transition::SpriteSwap:
      if (auto* img = dynamic_cast<UIImage*>(g)) {
        // Read only while no swap is showing; going from Highlighted straight to Pressed would
        // otherwise save the highlighted sprite as the one to return to.
        if (!swapped_) restSprite_ = img->SharedSprite();
        const AssetRef<Sprite>* swap = s == State::Pressed       ? &spriteState.pressedSprite
                                       : s == State::Disabled    ? &spriteState.disabledSprite
                                       : s == State::Highlighted ? &spriteState.highlightedSprite
                                                                 : nullptr;
        if (swap && *swap) {
          img->SetSprite(swap->Shared());
          swapped_ = true;
        } else if (swapped_) {
          img->SetSprite(restSprite_);
          swapped_ = false;
        }
      }
      break;
    case Transition::Scale: {
      Transform* t = transform();
      // scaled_ keeps a repeated Pressed from shrinking twice. A rest scale of 1 with pressedScale
      // 0.9 goes to 0.9, and release restores the saved 1 instead of dividing.
      if (s == State::Pressed && !scaled_) {
        restScale_ = t->LocalScale();
        t->SetLocalScale(restScale_ * pressedScale);
        scaled_ = true;
      } else if (s != State::Pressed && scaled_) {
        t->SetLocalScale(restScale_);
        scaled_ = false;
      }
      break;
    }
    case Transition::None:
    case Transition::Animation:
      break;
  }
}

}  // namespace engine
