#pragma once
// FollowerKeepOut: marks a screen element (a HUD bar, a button) that screen followers must not
// cover. While it is enabled, every follower that would overlap its rectangle is slid just clear
// of it, so a counter or a price under the HUD stays readable.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace KeloExtension::UI {

class FollowerKeepOut : public engine::Component {
 public:
  // Extra room around the rectangle, in the element's own units.
  float margin = 8.0f;

  // The rectangle followers keep out of, in canvas world space (screen pixels), margin included.
  engine::Rect ScreenRect() const;
  // The enabled keep-outs of `world`, in the order they were enabled.
  static const std::vector<FollowerKeepOut*>& All(engine::World& world);
  // ScreenRect() of each of All(world), in that order.
  static std::vector<engine::Rect> ScreenRects(engine::World& world);

  // The shortest straight slide of `follower` that clears every rectangle of `keepOuts`: up or
  // down when one stays inside `screen`, else sideways, else off it (an empty screen rectangle
  // bounds nothing); no slide when none clears them all.
  static engine::Vector2 ClearingShift(const engine::Rect& follower, const std::vector<engine::Rect>& keepOuts,
                                       const engine::Rect& screen);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace KeloExtension::UI
