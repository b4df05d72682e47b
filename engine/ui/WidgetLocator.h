#pragma once
// Finds widgets by path for input scripts ("PlayGUI/SettingButton": the screen, then the path
// under its root), giving their rectangle on the screen.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class World;
class GameObject;

// The active widget at that path: the first segment names the screen (an object under a canvas,
// or a root, "(Clone)" allowed), the rest the path below it. Null when not found or not shown.
GameObject* FindWidget(World& world, std::string_view path);
// A locator for Input's tapWidget lines, built on the world's canvases.
WidgetLocator CanvasWidgetLocator(World& world);

}  // namespace engine
