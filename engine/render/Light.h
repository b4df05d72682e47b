#pragma once
// Light: the directional light of the scene; it shines along its transform's forward.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;

  void VisitFields(FieldVisitor& v) override;
  // The light the render system uses: the first enabled one of the world, or null.
  static Light* Main(class World& world);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
