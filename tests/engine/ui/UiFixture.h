#pragma once
// A world with a 400 x 300 screen and one canvas at one canvas unit per pixel, and a quick way
// to add widgets to it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    world.screen.Resize(400, 300);
    canvasObject = world.CreateGameObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    root = canvasObject->GetComponent<RectTransform>();
    canvases = world.GetService<CanvasSystem>();
  }

  // A widget under `parent` (the canvas when null), placed the way screen files place them.
  RectTransform* Widget(const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size,
                        RectTransform* parent = nullptr, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* g = world.CreateGameObject(name, (parent ? parent : root)->transform());
    auto* r = g->AddComponent<RectTransform>();
    r->SetAnchors(anchorMin, anchorMax);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
  }
  // The same with an image that takes the pointer.
  UIImage* Panel(const char* name, Vector2 position, Vector2 size, RectTransform* parent = nullptr) {
    RectTransform* r = Widget(name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, parent);
    return r->gameObject()->AddComponent<UIImage>();
  }

  World world;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
  CanvasSystem* canvases = nullptr;
};

inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what = {}) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

}  // namespace engine::testing
