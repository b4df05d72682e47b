#pragma once
// Gradient: colour (with alpha) keyed over 0..1, e.g. a particle's colour over its life.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

struct GradientKey {
  float time = 0;
  Color color{};
  void VisitFields(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "color", color);
  }
};

struct Gradient {
  std::vector<GradientKey> keys;  // by ascending time; none means plain white
  void VisitFields(FieldVisitor& v) { Field(v, "keys", keys); }
  Color Evaluate(float t) const {
    if (keys.empty()) return Color{};
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
      if (t <= keys[i].time) {
        const float span = keys[i].time - keys[i - 1].time;
        return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
      }
    return keys.back().color;
  }
};

}  // namespace engine
