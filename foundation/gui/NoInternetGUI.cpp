#include "foundation/gui/NoInternetGUI.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/platform/WebRequest.h"
#include "engine/routine/RoutineSystem.h"

namespace KeloExtension::GUI {

ENGINE_COMPONENT(NoInternetGUI);

void NoInternetGUI::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "popup", popup);
  engine::Field(v, "timeDelay", timeDelay);
  engine::Field(v, "checkAddress", checkAddress);
}

void NoInternetGUI::Start() {
  if (popup) popup->SetActive(false);
}

void NoInternetGUI::Update() {
  if (isRequesting || world().time.time < FirstCheckTime) return;
  engine::StartRoutine(this, IECheck());
}

engine::Routine NoInternetGUI::IECheck() {
  isRequesting = true;
  answered_ = false;
  // The answer may come after this watcher is gone (the request outlives it): it only ever
  // reaches the watcher through a reference that reads null by then.
  engine::Ref<NoInternetGUI> self = this;
  engine::WebRequestSystem::Of(world()).Get(checkAddress, [self](const engine::WebResponse& r) {
    if (!self) return;
    self->offline_ = r.result == engine::WebResponse::Result::ConnectionError;
    self->answered_ = true;
  });
  co_await engine::Seconds{timeDelay};
  co_await engine::Until{[this] { return answered_; }};
  isRequesting = false;
  if (popup) popup->SetActive(offline_);
}

}  // namespace KeloExtension::GUI
