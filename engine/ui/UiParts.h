#pragma once
// The canvas's per-object view of its widget parts, so that layout, drawing and hit tests do not
// search every object's components on every pass. Kept by RectTransform, rebuilt when the
// object's components change.
#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class CanvasScaler;
class CanvasGroup;
class Graphic;
class ICanvasRaycastFilter;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class ContentSizeFitter;
class RectMask;
class SafeArea;
class ScrollRect;

struct UiParts {
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
  CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
  RectMask* mask = nullptr;
  SafeArea* safeArea = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* layoutElement = nullptr;
  ScrollRect* scrollRect = nullptr;
  std::vector<ILayoutElement*> layoutElements;
  std::vector<ICanvasRaycastFilter*> filters;
};

namespace ui {
// Bumped by every change that can move, resize or redraw a widget; the canvas lays out again
// when it differs from the value of its last pass.
inline uint64_t g_changes = 1;
inline void Changed() { ++g_changes; }
// Bumped when components go away, so that cached parts are looked up again.
inline uint64_t g_partsEpoch = 1;
}  // namespace ui

}  // namespace engine
