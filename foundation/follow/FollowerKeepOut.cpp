#include "foundation/follow/FollowerKeepOut.h"

#include <cmath>

#include "engine/camera/ActiveSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace KeloExtension::UI {

ENGINE_COMPONENT(FollowerKeepOut);

void FollowerKeepOut::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "margin", margin); }

void FollowerKeepOut::OnEnable() { engine::ActiveSet<FollowerKeepOut>::Of(world()).Add(this); }

void FollowerKeepOut::OnDisable() { engine::ActiveSet<FollowerKeepOut>::Of(world()).Remove(this); }

const std::vector<FollowerKeepOut*>& FollowerKeepOut::All(engine::World& world) {
  return engine::ActiveSet<FollowerKeepOut>::Of(world).Items();
}

std::vector<engine::Rect> FollowerKeepOut::ScreenRects(engine::World& world) {
  const std::vector<FollowerKeepOut*>& keepOuts = All(world);
  std::vector<engine::Rect> rects;
  rects.reserve(keepOuts.size());
  for (const FollowerKeepOut* k : keepOuts) rects.push_back(k->ScreenRect());
  return rects;
}

engine::Rect FollowerKeepOut::ScreenRect() const {
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return {};
  engine::Rect r = rect->WorldRect();
  const engine::Vector3 scale = transform()->LossyScale();
  const float mx = margin * std::fabs(scale.x), my = margin * std::fabs(scale.y);
  return {r.x - mx, r.y - my, r.width + 2 * mx, r.height + 2 * my};
}

engine::Vector2 FollowerKeepOut::ClearingShift(const engine::Rect& follower, const std::vector<engine::Rect>& keepOuts,
                                               const engine::Rect& screen) {
  const bool bounded = screen.width > 0 && screen.height > 0;
  auto at = [&](const engine::Vector2& s) { return engine::Rect{follower.x + s.x, follower.y + s.y, follower.width, follower.height}; };
  auto inside = [&](const engine::Rect& r) {
    return !bounded || (r.xMin() >= screen.xMin() && r.xMax() <= screen.xMax() && r.yMin() >= screen.yMin() &&
                        r.yMax() <= screen.yMax());
  };
  auto clear = [&](const engine::Rect& r) {
    for (const engine::Rect& k : keepOuts)
      if (k.width > 0 && k.height > 0 && r.Overlaps(k)) return false;
    return true;
  };
  if (clear(follower)) return {0, 0};
  // Every way out lines the follower up with an edge of some rectangle. The HUD's bars run
  // along the screen's top and bottom, and followers stand in rows (the tanks' counters), so a
  // slide up or down keeps a row apart where a sideways one would stack it: the shortest
  // vertical slide that clears them all on the screen wins, else the shortest sideways one.
  engine::Vector2 best{0, 0};
  int bestRank = 4;  // 0 vertical inside, 1 sideways inside, 2 vertical off screen, 3 sideways off screen
  float bestLength = INFINITY;
  for (const engine::Rect& k : keepOuts) {
    if (k.width <= 0 || k.height <= 0) continue;
    const engine::Vector2 slides[] = {{0, k.yMin() - follower.yMax()},
                                      {0, k.yMax() - follower.yMin()},
                                      {k.xMin() - follower.xMax(), 0},
                                      {k.xMax() - follower.xMin(), 0}};
    for (const engine::Vector2& s : slides) {
      const engine::Rect r = at(s);
      if (!clear(r)) continue;
      const int rank = (inside(r) ? 0 : 2) + (s.x != 0 ? 1 : 0);
      const float length = std::fabs(s.x) + std::fabs(s.y);
      if (rank < bestRank || (rank == bestRank && length < bestLength)) {
        best = s;
        bestRank = rank;
        bestLength = length;
      }
    }
  }
  return best;
}

}  // namespace KeloExtension::UI
