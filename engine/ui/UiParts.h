#pragma once
// The canvas's per-object view of its widget parts, so that layout, drawing and hit tests do not
// search every object's components on every pass. Kept by RectTransform, rebuilt when the
// object's components change.
#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Component;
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

// The layout's counters of one world, kept by its canvas system, so that two worlds (a tool's
// scratch world beside the game's) never make each other lay out or look parts up again.
struct UiCounters {
  // Bumped by every change that can move, resize or redraw a widget; the canvas lays out again
  // when it differs from the value of its last pass.
  uint64_t changes = 1;
  // Bumped when components go away, so that cached parts are looked up again.
  uint64_t partsEpoch = 1;
  // The layout pass sizes were last worked out in, and whether one is running.
  uint64_t pass = 1;
  bool inPass = false;
};

namespace ui {
// The counters of the component's world (made with its canvas system on first use).
UiCounters& CountersOf(const Component& c);
void Changed(const Component& c);
// A widget part went away; a world being torn down has nothing left to look up again.
void PartsGone(const Component& c);
}  // namespace ui

}  // namespace engine
