#pragma once
// NoInternetGUI: watches the connection by fetching a page that is always there, one check
// after another, and shows its popup while the last check could not connect.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace KeloExtension::GUI {

class NoInternetGUI : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> popup;
  float timeDelay = 5;
  std::string checkAddress = "https://www.google.com";
  bool isRequesting = false;
  // The first check waits for this much play, so a slow start never looks offline.
  static constexpr double FirstCheckTime = 5.5;

 protected:
  void Start() override;
  void Update() override;
  // A check cut short by a deactivation starts afresh when the watcher is back.
  void OnDisable() override { isRequesting = false; }

 private:
  engine::Routine IECheck();
  bool answered_ = false;
  bool offline_ = false;
};

}  // namespace KeloExtension::GUI
