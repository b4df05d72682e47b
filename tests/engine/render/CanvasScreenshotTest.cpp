// A lit scene with a real screen canvas on top, drawn offscreen: the canvas's image, its half
// filled bar and its text land where the layout put them, over the 3D frame.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/render/OffscreenGl.h"

using namespace engine;
using engine::testing::At;
using engine::testing::Rgb;

namespace {

constexpr int kWidth = 400, kHeight = 600;

// A widget anchored at the top left, `x`, `y` pixels in, of the given size.
GameObject* Widget(World& w, Transform* parent, const char* name, float x, float y, float width, float height) {
  GameObject* g = w.CreateGameObject(name, parent);
  auto* r = g->AddComponent<RectTransform>();
  r->SetAnchors({0, 1}, {0, 1});
  r->SetPivot({0, 1});
  r->SetSizeDelta({width, height});
  r->SetAnchoredPosition({x, -y});
  return g;
}

TEST(CanvasScreenshotTest, ImageBarAndTextDrawOverTheLitScene) {
  LogCapture quiet;
  engine::testing::OffscreenGl gl{kWidth, kHeight};
  ASSERT_TRUE(gl.Ok()) << "no offscreen GL";
  World world;
  world.screen.Resize(kWidth, kHeight);
  gl.window->BindWorld(&world);
  RenderSystem system(world, gl.renderer.get());
  EventSystem::Of(world);

  GameObject* cam = world.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 2, -6});
  cam->transform()->LookAt(Vector3{0, 1, 0});
  cam->AddComponent<Camera>()->clearColor = {0.2f, 0.5f, 0.8f, 1};
  world.CreateGameObject("Sun")->AddComponent<Light>();
  GameObject* box = world.CreateGameObject("Box");
  box->transform()->SetPosition({0, 1, 0});
  auto* mesh = box->AddComponent<MeshRenderer>();
  mesh->size = {2, 2, 2};
  mesh->material.color = {0.9f, 0.1f, 0.1f, 1};

  GameObject* root = world.CreateGameObject("Screen");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  Transform* screen = root->transform();
  auto* icon = Widget(world, screen, "Icon", 20, 20, 80, 80)->AddComponent<UIImage>();
  icon->SetColor({0.1f, 0.9f, 0.2f, 1});
  auto* barBack = Widget(world, screen, "Bar Back", 40, 520, 320, 30)->AddComponent<UIImage>();
  barBack->SetColor({0.1f, 0.1f, 0.1f, 1});
  auto* bar = Widget(world, screen, "Bar", 40, 520, 320, 30)->AddComponent<UIImage>();
  bar->SetColor({1.0f, 0.8f, 0.1f, 1});
  bar->SetType(ImageType::Filled);
  bar->SetFillMethod(FillMethod::Horizontal);
  bar->SetFillAmount(0.5f);
  auto* label = Widget(world, screen, "Label", 120, 30, 260, 60)->AddComponent<Text>();
  label->SetText("Aquarium");
  label->SetFontSize(40);
  label->SetColor({1, 1, 1, 1});

  world.Frame(1.0f / 60.0f);
  Image frame;
  ASSERT_TRUE(gl.renderer->ReadPixels(frame));
  ASSERT_EQ(frame.width, kWidth);

  auto near = [](Rgb got, Rgb want) {
    return std::abs(got.r - want.r) <= 4 && std::abs(got.g - want.g) <= 4 && std::abs(got.b - want.b) <= 4;
  };
  EXPECT_TRUE(near(At(frame, 60, 60), {26, 230, 51})) << "the icon";
  EXPECT_TRUE(near(At(frame, 100, 535), {255, 204, 26})) << "the filled half of the bar";
  EXPECT_TRUE(near(At(frame, 300, 535), {26, 26, 26})) << "the empty half shows the bar's back";
  EXPECT_TRUE(near(At(frame, 5, 300), {51, 128, 204})) << "the sky around the scene";
  // The box is lit red under the canvas, in the middle of the frame.
  const Rgb mid = At(frame, kWidth / 2, kHeight / 2);
  EXPECT_GT(mid.r, 120);
  EXPECT_LT(mid.g, 60);
  // The label's glyphs are white pixels inside its box, and nowhere else nearby.
  int inside = 0, outsideRow = 0;
  for (int y = 30; y < 90; ++y)
    for (int x = 120; x < 380; ++x) inside += At(frame, x, y).b > 240 && At(frame, x, y).r > 240;
  for (int x = 120; x < 380; ++x) outsideRow += At(frame, x, 110).r > 240 && At(frame, x, 110).b > 240;
  EXPECT_GT(inside, 150);
  EXPECT_EQ(outsideRow, 0);
}

}  // namespace
