#pragma once
// OpenGUIOnStart: opens a screen by name when its scene starts (showcase and test scenes that
// have no game flow of their own to open it).
#include <string>

#include "engine/core/Component.h"

namespace KeloExtension::GUI {

class OpenGUIOnStart : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  std::string guiName;

 protected:
  void Start() override;
};

}  // namespace KeloExtension::GUI
