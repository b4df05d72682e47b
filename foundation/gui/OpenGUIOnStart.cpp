/*
 * Asks the GUIController singleton to show the screen named by guiName when this component starts;
 * without a controller it logs a warning that carries the object's path and opens nothing.
 */
#include "foundation/gui/OpenGUIOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "foundation/gui/GUIController.h"

namespace KeloExtension::GUI {

ENGINE_COMPONENT(OpenGUIOnStart);

void OpenGUIOnStart::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "guiName", guiName); }

void OpenGUIOnStart::Start() {
  GUIController* gui = GUIController::Ins();
  if (!gui) {
    engine::Log::Warning("[OpenGUIOnStart] " + gameObject()->Path() + ": no screen controller to open \"" + guiName +
                         "\" with");
    return;
  }
  gui->ShowGUI(guiName);
}

}  // namespace KeloExtension::GUI
