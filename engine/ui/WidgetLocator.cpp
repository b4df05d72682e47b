/*
 * Turns a slash-separated path into an active object and then into a rectangle. FindWidget splits
 * off the first segment, looks for it under the active canvases and resolves the remainder below
 * each match, with a lookup in the whole world as the last resort. The locator wraps that search
 * and brings the layout up to date before it reads the rectangle.
 */
#include "engine/ui/WidgetLocator.h"

#include <deque>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The 7 is the length of "(Clone)": for "PlayGUI" (7) the accepted clone name has 14 characters.
bool NamesScreen(const std::string& name, std::string_view screen) {
  return name == screen || (name.size() == screen.size() + 7 && name.compare(0, screen.size(), screen) == 0 &&
                            name.compare(screen.size(), 7, "(Clone)") == 0);
}
}  // namespace

GameObject* FindWidget(World& world, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view screen = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // A path without a remainder, "PlayGUI" or "PlayGUI/", means the screen's root itself.
  auto below = [&](GameObject* g) -> GameObject* {
    if (rest.empty()) return g;
    Transform* t = g->transform()->Find(rest);
    return t && t->gameObject()->ActiveInHierarchy() ? t->gameObject() : nullptr;
  };
  // Screens live under canvases: search each canvas breadth-first for the screen's root.
  auto* cs = world.GetService<CanvasSystem>();
  if (cs) {
    for (Canvas* c : cs->Canvases()) {
      if (!c->IsActiveAndEnabled()) continue;
      std::deque<GameObject*> queue{c->gameObject()};
      while (!queue.empty()) {
        GameObject* g = queue.front();
        queue.pop_front();
        // A match whose remainder is not found does not end the search: its children and the other
        // canvases are still tried.
        if (NamesScreen(g->name(), screen))
          if (GameObject* found = below(g)) return found;
        for (Transform* k : g->transform()->Children())
          if (k->gameObject()->ActiveInHierarchy()) queue.push_back(k->gameObject());
      }
    }
  }
  if (GameObject* g = world.Find(path)) return g;
  return nullptr;
}

// Holds the world by reference, so the world must outlive the returned locator.
WidgetLocator CanvasWidgetLocator(World& world) {
  return [&world](std::string_view path, Rect& screenRect) {
    GameObject* g = FindWidget(world, path);
    if (!g) return false;
    auto* r = g->GetComponent<RectTransform>();
    if (!r) return false;
    if (auto* cs = world.GetService<CanvasSystem>()) cs->EnsureLayout();
    screenRect = r->WorldRect();
    return true;
  };
}

}  // namespace engine
