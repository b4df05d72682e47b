#pragma once
// Button: raises onClick when a press and release land on it without a drag in between. It
// looks pressed while held and disabled while it (or a CanvasGroup above) is not interactable:
// by tinting its target graphic, by swapping its sprite, or by scaling.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
  Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
  Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
  Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // kept for screen files; the tint changes at once
  void VisitFields(FieldVisitor& v);
};

struct SpriteState {
  AssetRef<Sprite> highlightedSprite;
  AssetRef<Sprite> pressedSprite;
  AssetRef<Sprite> disabledSprite;
  void VisitFields(FieldVisitor& v);
};

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation, Scale };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Event<> onClick;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // the graphic on this object when unset
  ColorBlock colors;
  SpriteState spriteState;
  float pressedScale = 0.9f;  // Scale transition

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable, and every CanvasGroup above lets it be.
  bool IsInteractable() const;
  State CurrentState() const { return state_; }
  // Raises onClick as a tap would, if interactable (the debug console, tests).
  void Press();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Graphic* Target();
  void Refresh();
  void Apply(State s);

  bool interactable_ = true;
  bool down_ = false;
  bool inside_ = false;
  State state_ = State::Normal;
  bool applied_ = false;
  Vector3 restScale_{1, 1, 1};
  bool scaled_ = false;
  std::shared_ptr<Sprite> restSprite_;
  bool swapped_ = false;
};

}  // namespace engine
