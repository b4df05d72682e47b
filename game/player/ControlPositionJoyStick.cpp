#include "game/player/ControlPositionJoyStick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/player/CustomDynamicJoystick.h"

ENGINE_COMPONENT(ControlPositionJoyStick);

void ControlPositionJoyStick::Awake() {
  SetMainJoyStick(_mJoyStick.Get());
  // Going to the background lifts no finger: let go so the player stops.
  engine::Application& app = engine::Application::Of(world());
  appEvents_ += app.onFocusChanged.Listen([this](bool) { Release(); });
  appEvents_ += app.onPauseChanged.Listen([this](bool) { Release(); });
}

void ControlPositionJoyStick::SetMainJoyStick(CustomDynamicJoystick* joystick) {
  stickHooks_.Clear();
  _mJoyStick = joystick;
  joyStickParent_ = GetComponent<engine::RectTransform>();
  if (!joystick) return;
  joyStickRect_ = joystick->GetComponent<engine::RectTransform>();
  stickHooks_ += joystick->onPointerUp.Listen([this] { OnPointerUpCallback(); });
  stickHooks_ += joystick->onPointerDown.Listen([this] { OnPointerDownCallback(); });
  stickHooks_ += joystick->onDrag.Listen([this] { OnDragCallback(); });
  Init();
  joystick->SetUp();
  joystick->gameObject()->SetActive(!disableWhenNotUse);
}

engine::Vector2 ControlPositionJoyStick::CurrentInput() const {
  engine::Vector2 v(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"));
  v = glm::length(v) > 0.00001f ? glm::normalize(v) : engine::Vector2(0.0f);
  if (glm::dot(v, v) >= 0.1f) return v;
  return StickInput();
}

engine::Vector2 ControlPositionJoyStick::StickInput() const {
  if (CustomDynamicJoystick* j = _mJoyStick.Get()) {
    const engine::Vector2 stick(j->Horizontal(), j->Vertical());
    if (glm::dot(stick, stick) > 0) return stick;
  }
  // A script or the autopilot steers in place of a finger.
  return engine::Input::ScriptedJoystick();
}

void ControlPositionJoyStick::Update() {
  const engine::Vector2 v = CurrentInput();
  // The recorder hears the stick the player used, finger or script alike, so that a recording
  // replays to the same run; keys are recorded on their own.
  if (auto* in = world().GetService<engine::Input>()) in->ReportJoystick(StickInput());
  OnChangeMoveInput(v);
}

void ControlPositionJoyStick::OnPointerDown(engine::PointerEventData& e) {
  CustomDynamicJoystick* j = _mJoyStick.Get();
  if (!j) return;
  // The ring, not the stick's own rectangle, goes to the thumb: see CustomDynamicJoystick.
  j->gameObject()->SetActive(true);
  j->OnPointerDown(e);
}

void ControlPositionJoyStick::OnDrag(engine::PointerEventData& e) {
  if (_mJoyStick) _mJoyStick->OnDrag(e);
}

void ControlPositionJoyStick::OnPointerUp(engine::PointerEventData& e) {
  CustomDynamicJoystick* j = _mJoyStick.Get();
  if (!j) return;
  j->OnPointerUp(e);
  j->gameObject()->SetActive(!disableWhenNotUse);
}

engine::Vector2 ControlPositionJoyStick::GetAnchorPos(engine::RectTransform& rect, engine::Vector2 screen) {
  engine::Vector2 local(0.0f);
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, local);
  return local;
}

void ControlPositionJoyStick::Release() {
  engine::PointerEventData e;
  OnPointerUp(e);
}

void ControlPositionJoyStick::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_mJoyStick", _mJoyStick);
  engine::Field(v, "disableWhenNotUse", disableWhenNotUse);
}
