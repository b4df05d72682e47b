#pragma once
// ControlPositionJoyStick: the touch area of the play screen; publishes every frame the stick's
// direction, the keyboard's axes taking precedence, and places the floating joystick under the thumb.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "foundation/common/Singleton.h"

class CustomDynamicJoystick;

class ControlPositionJoyStick : public engine::Component,
                                public engine::IPointerDownHandler,
                                public engine::IDragHandler,
                                public engine::IPointerUpHandler {
 public:
  engine::Ref<CustomDynamicJoystick> _mJoyStick;
  bool disableWhenNotUse = true;

  static inline engine::Event<engine::Vector2> OnChangeMoveInput;

  // The direction of this frame: keyboard axes when pressed, else the joystick (or the script).
  engine::Vector2 CurrentInput() const;
  // The finger's stick when it is pressed, else the scripted one.
  engine::Vector2 StickInput() const;
  void SetMainJoyStick(CustomDynamicJoystick* joystick);
  void Release();
  // The local point of a screen point in `rect`.
  static engine::Vector2 GetAnchorPos(engine::RectTransform& rect, engine::Vector2 screen);

  engine::RectTransform* JoyStickParent() const { return joyStickParent_.Get(); }
  engine::RectTransform* JoyStickRect() const { return joyStickRect_.Get(); }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override { Release(); }
  // Hooks for touch areas that do more with the stick; empty here.
  virtual void Init() {}
  virtual void OnPointerUpCallback() {}
  virtual void OnPointerDownCallback() {}
  virtual void OnDragCallback() {}

 private:
  engine::SubscriptionSet appEvents_;
  engine::SubscriptionSet stickHooks_;
  engine::Ref<engine::RectTransform> joyStickParent_, joyStickRect_;
};
