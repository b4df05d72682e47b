/*
 * Registers GUIEditor as an engine component; the class adds nothing else.
 */
#include "foundation/gui/GUIEditor.h"

#include "engine/core/Registry.h"

namespace KeloExtension::GUI {

ENGINE_COMPONENT(GUIEditor);

}  // namespace KeloExtension::GUI
