/*
 * Registers the journal screens in one place, outside the shared header.
 */
#include "GuiStage.h"

#include "engine/core/Registry.h"

namespace guitest {

ENGINE_COMPONENT(JournalGUI);
ENGINE_COMPONENT(JournalPopupGUI);

}  // namespace guitest
