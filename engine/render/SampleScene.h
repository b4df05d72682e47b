#pragma once
// The sample scene: a small lit world (boxes, a sphere, a see-through box, a particle burst,
// a fish, a character, a line and sign text) with a 2D overlay standing in for the screen
// canvas (an image, a half-filled bar, text). Tests check its pixels; the app and the
// benchmark show it.
#include <memory>
#include <string>

#include "engine/render/DrawList2D.h"

namespace engine {

class Camera;
class GameObject;
class Light;
class ParticleSystem;
class World;
class WorldFont;

// Stands in for the screen canvas: fixed widgets laid out from the screen size.
class SampleOverlay : public OverlaySource {
 public:
  SampleOverlay(const WorldFont& font, int extraWidgets = 0);
  void CollectOverlay(DrawList2D& out, int screenWidth, int screenHeight) override;

  struct Layout {
    Rect image, bar, textPanel, text;  // screen pixels, origin top-left
  };
  static Layout LayoutFor(int screenWidth, int screenHeight);

  float barFill = 0.5f;
  std::string text = "Sample 120";
  Color imageColor{1.0f, 0.55f, 0.0f, 1};  // also the image's pixels
  Color barBack{0.12f, 0.12f, 0.14f, 1};
  Color barFront{0.2f, 0.8f, 0.3f, 1};
  Color panel{0.05f, 0.05f, 0.08f, 1};
  Color textColor{1, 1, 1, 1};

 private:
  const WorldFont& font_;
  std::shared_ptr<Image> image_;
  int extraWidgets_;
};

struct SampleSceneOptions {
  int extraObjects = 0;  // more shapes and creatures spread over the ground
  int extraWidgets = 0;  // more overlay quads
};

struct SampleScene {
  Camera* camera = nullptr;
  Light* light = nullptr;
  GameObject* litBox = nullptr;
  GameObject* sphere = nullptr;
  GameObject* glassBox = nullptr;
  ParticleSystem* burst = nullptr;
  std::unique_ptr<SampleOverlay> overlay;  // registered with the world's overlays while alive
  ~SampleScene();
  SampleScene() = default;
  SampleScene(SampleScene&&) = default;
  SampleScene& operator=(SampleScene&&) = default;
  World* world = nullptr;
};

SampleScene BuildSampleScene(World& world, const SampleSceneOptions& options = {});

}  // namespace engine
