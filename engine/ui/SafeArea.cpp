/*
 * Turns the screen's safe area into anchor fractions and writes them to the object's
 * RectTransform, on enable and again whenever Apply is called. Enabling also registers it with the
 * layout watch, and disabling removes it.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(SafeArea);

void SafeArea::VisitFields(FieldVisitor& v) {
  Field(v, "conformX", conformX);
  Field(v, "conformY", conformY);
}

bool SafeArea::Anchors(const Screen& s, Vector2& min, Vector2& max) {
  if (s.width <= 0 || s.height <= 0) return false;
  const Vector2 size{static_cast<float>(s.width), static_cast<float>(s.height)};
  // On a screen 1000 wide, a safe area from x = 50 to 950 gives anchors 0.05 and 0.95.
  min = Vector2{s.safeArea.xMin(), s.safeArea.yMin()} / size;
  max = Vector2{s.safeArea.xMax(), s.safeArea.yMax()} / size;
  return true;
}

void SafeArea::OnEnable() {
  ui::WatchLayout(*this, true);
  Apply();
}
void SafeArea::OnDisable() { ui::WatchLayout(*this, false); }

void SafeArea::Apply() {
  Vector2 min, max;
  if (!Anchors(world().screen, min, max)) return;
  RectTransform& r = RectTransform::Ensure(*gameObject());
  // Starts from the present anchors so that an axis with its conform flag off keeps them.
  Vector2 lo = r.AnchorMin(), hi = r.AnchorMax();
  if (conformX) {
    lo.x = min.x;
    hi.x = max.x;
  }
  if (conformY) {
    lo.y = min.y;
    hi.y = max.y;
  }
  r.SetAnchors(lo, hi);
}

}  // namespace engine
