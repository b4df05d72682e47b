#pragma once
// ButtonScale: sits beside a Button and makes it give under the finger: it shrinks while held
// and eases back when let go; every click also plays the button sound and is announced by the
// button object's name.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace KeloExtension::GUI {

enum class ButtonScaleType { ZoomIn = 0, ZoomOut = 1 };

class ButtonScale : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  // The transform that gives: the tinted graphic of a colour-tint button, else the button.
  engine::Transform* ScaledTransform();

  float zoomInScale = 0.9f;
  float zoomSpeed = 0.5f;
  bool isPressed = false;
  std::function<void()> OnPointerDownCallback;
  // Every click of every scaling button, with the button object's name (analytics, tutorials).
  static inline engine::Event<const std::string&> OnClickButtonCallback;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Button* TheButton();
  void OnClick();
  engine::Ref<engine::Button> button_;
  engine::Subscription click_;
  bool settling_ = false;  // released, easing back to 1
};

}  // namespace KeloExtension::GUI
