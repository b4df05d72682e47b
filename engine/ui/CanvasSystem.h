#pragma once
// CanvasSystem: lays out the world's screen canvases, finds the widget under a screen point,
// and draws them into a 2D draw list for the renderer (it joins the world's overlay sources
// while a canvas is enabled). Layout and hit tests need no renderer, so
// everything works headless. It lays out on every frame's render phase, and on demand before a
// hit test when something changed since.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiParts.h"

namespace engine {

class Canvas;
class Graphic;
class ICanvasRaycastFilter;
class RectTransform;

class CanvasSystem final : public System, public OverlaySource {
 public:
  explicit CanvasSystem(World& world);
  ~CanvasSystem() override;
  CanvasSystem(const CanvasSystem&) = delete;
  CanvasSystem& operator=(const CanvasSystem&) = delete;
  // The world's canvas system, made and added to its systems on first use.
  static CanvasSystem& Of(World& world);

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  // Components whose plain fields shape the layout (groups, fitters, scalers): their fields are
  // compared each frame, so that changing one lays the canvas out again.
  void Watch(Component* c);
  void Unwatch(Component* c);
  const std::vector<Canvas*>& Canvases() const { return canvases_; }

  // Canvas scalers, safe areas, fitters and layout groups, then every rectangle's placement.
  void Layout();
  // Lays out when something changed since the last pass (a widget, a watched field, the screen).
  void EnsureLayout();
  size_t LayoutPasses() const { return passes_; }
  // This world's layout counters; widgets reach them through ui::CountersOf.
  UiCounters& Counters() { return counters_; }

  struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
  };
  // The widgets under the point that take the pointer, topmost first: raycast targets, not under
  // a CanvasGroup that lets the pointer through, inside their masks, and passed by every hit
  // filter on them and their parents.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  GameObject* Raycast(Vector2 screenPoint);

  // Screen pixels with the origin at the top left, in drawing order.
  void Draw(DrawList2D& out, int screenWidth, int screenHeight);
  void CollectOverlay(DrawList2D& out, int screenWidth, int screenHeight) override { Draw(out, screenWidth, screenHeight); }
  size_t LastQuadCount() const { return lastQuads_; }

  static constexpr int kOrder = 900;  // late in the render phase
  int Order() const override { return kOrder; }
  void OnRender() override { EnsureLayout(); }
  void OnComponentDestroyed(Component& c) override;

 private:
  struct State {
    float alpha = 1;
    bool blocks = true;
    bool clip = false;
    Rect clipRect;
  };
  std::vector<Canvas*> DrawRoots();
  std::vector<Canvas*> RootCanvases();
  State StateAbove(RectTransform& node);
  static void Enter(const UiParts& parts, State& st);
  static void EnterMask(RectTransform& node, const UiParts& parts, State& st);
  template <class Visit>
  void Walk(RectTransform& node, Vector2 size, State st, Visit& visit);
  template <class Visit>
  void WalkRoot(Canvas& root, Visit& visit);
  void LayoutAxis(RectTransform& node, int axis, bool place, Vector2 parentSize);
  uint64_t WatchedFields();

  World& world_;
  UiCounters counters_;
  std::vector<Canvas*> canvases_;
  std::vector<ICanvasRaycastFilter*> filters_;  // of the nodes on the walk's path
  std::vector<Component*> watched_;
  uint64_t laidOutChanges_ = 0;
  uint64_t laidOutWatched_ = 0;
  Screen laidOutScreen_;
  bool laidOut_ = false;
  size_t passes_ = 0;
  size_t lastQuads_ = 0;
};

}  // namespace engine
