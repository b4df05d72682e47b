#pragma once
// Environment: a scene's sky, ambient light and fog. While enabled it writes them into the
// world's RenderSettings; disabled, it puts the plain defaults back.
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Environment : public Component {
 public:
  Color ambientLight = RenderSettings::kDefaultAmbient;
  Color groundAmbient = RenderSettings::kDefaultAmbient;
  bool sky = true;
  Color skyZenith{0.2f, 0.5f, 0.9f, 1.0f};
  Color skyHorizon{0.8f, 0.9f, 1.0f, 1.0f};
  bool fog = true;
  Color fogColor{0.8f, 0.9f, 1.0f, 1.0f};
  float fogStart = 40.0f;
  float fogEnd = 160.0f;

  void VisitFields(FieldVisitor& v) override;
  // Writes the fields into the world's settings now (after a change from code).
  void Apply();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
