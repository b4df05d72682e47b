#pragma once
// GUIEditor: a marker on screen objects for editor tooling; it has no behaviour in the game.
#include "engine/core/Component.h"

namespace KeloExtension::GUI {

class GUIEditor : public engine::Component {};

}  // namespace KeloExtension::GUI
