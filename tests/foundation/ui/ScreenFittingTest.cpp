// Screen fitting: the canvas match, the camera size and the safe-area panel, at start and after
// the window changes size.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/ScreenFitting.h"

namespace {

using namespace engine;
using namespace KeloExtension::UI;

// The match depends on how the window's width / height compares with the reference 720 / 1280 =
// 0.5625. 1080 x 2400 gives 0.45, narrower, so 0 (width); 1536 x 2048 gives 0.75, wider, so 1
// (height). An equal ratio counts as width, and an empty 0 x 0 window also yields 0.
TEST(ScreenFittingTest, TallPhonesMatchWidthTabletsMatchHeight) {
  struct Case {
    int w, h;
    float match;
  };
  for (Case c : {Case{1080, 2400, 0}, Case{1536, 2048, 1}, Case{720, 1280, 0}, Case{1280, 720, 1}, Case{0, 0, 0}})
    EXPECT_EQ(AutoMatchCanvas::MatchFor(c.w, c.h, 720, 1280), c.match) << c.w << "x" << c.h;
}

TEST(ScreenFittingTest, TheCanvasMatchFollowsTheWindow) {
  World w;
  w.screen.Resize(1080, 2400);
  GameObject* g = w.CreateGameObject("Canvas");
  g->AddComponent<RectTransform>();
  g->AddComponent<Canvas>();
  auto* scaler = g->AddComponent<CanvasScaler>();
  // Starts at a value that is neither outcome, so both checks below prove that the component wrote
  // the field.
  scaler->matchWidthOrHeight = 0.5f;
  g->AddComponent<AutoMatchCanvas>();
  EXPECT_EQ(scaler->matchWidthOrHeight, 0) << "set when created";
  w.screen.Resize(1536, 2048);  // the window resized, or F11
  w.Frame(1.0f / 60);
  EXPECT_EQ(scaler->matchWidthOrHeight, 1);
}

TEST(ScreenFittingTest, TheCameraGrowsWithTheScreenRatioAndNeverCompounds) {
  World w;
  w.screen.Resize(1920, 1080);
  GameObject* g = w.CreateGameObject("Camera");
  auto* cam = g->AddComponent<Camera>();
  // Size and field of view are set before AutoSizeCamera is added, since it scales from the values
  // it remembers.
  cam->orthographicSize = 5;
  cam->fieldOfView = 40;
  auto* fit = g->AddComponent<AutoSizeCamera>();
  EXPECT_FLOAT_EQ(fit->GetRatio(), 1);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
  w.screen.Resize(2400, 1080);
  w.Frame(1.0f / 60);
  // A second frame at the same size would expose compounding. The ratio grows from 1.778 to 2.222,
  // a factor of 1.25, so the size must stay 6.25 and the angle 50; applying the factor twice would
  // give 7.8125.
  w.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(fit->GetCurrentRatio(), 2400.0f / 1080);
  EXPECT_NEAR(cam->orthographicSize, 5 * (2400.0f / 1080) / (1920.0f / 1080), 1e-4);
  EXPECT_NEAR(cam->fieldOfView, 40 * 1.25f, 1e-3);
  w.screen.Resize(1920, 1080);
  w.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5) << "back to the design size, from the remembered one";
}

TEST(ScreenFittingTest, ThePanelCoversExactlyTheSafeArea) {
  World w;
  w.screen.Resize(540, 960);
  // Set after Resize, because a resize makes the whole window safe again. The area runs from y =
  // 40 to 40 + 880 = 920 of 960, which gives the anchors 40 / 960 and 920 / 960.
  w.screen.safeArea = {0, 40, 540, 880};  // a notch above, a bar below
  GameObject* canvas = w.CreateGameObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* g = w.CreateGameObject("Safe Area", canvas->transform());
  auto* rect = g->AddComponent<RectTransform>();
  g->AddComponent<UpdateCanvasSafeSize>();
  // No frame has run yet: the anchors are fitted as soon as the component is added.
  EXPECT_EQ(rect->AnchorMin(), Vector2(0, 40.0f / 960));
  EXPECT_EQ(rect->AnchorMax(), Vector2(1, 920.0f / 960));
  w.screen.Resize(1280, 720);  // the whole window is safe
  w.Frame(1.0f / 60);
  EXPECT_EQ(rect->AnchorMin(), Vector2(0, 0));
  EXPECT_EQ(rect->AnchorMax(), Vector2(1, 1));
}

}  // namespace
