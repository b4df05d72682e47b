#pragma once
// A screen canvas with a follower layer over an orthographic camera (96 screen pixels per world
// unit, the screen's centre on the world's z axis), the pool, and a follower template.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/common/PoolObjects.h"
#include "foundation/follow/BasicFP.h"
#include "foundation/follow/TransformFollowerManager.h"
#include "foundation/follow/TransformFollowerUI.h"

namespace followtest {

using namespace engine;
using KeloExtension::PoolObjects;
using KeloExtension::UI::BasicFP;
using KeloExtension::UI::TransformFollowerManager;
using KeloExtension::UI::TransformFollowerUI;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kPixelsPerUnit = 96;  // 960 pixels over an orthographic height of 10
const Vector2 kScreenCentre{270, 480};

struct FollowStage {
  World world{7};
  LogCapture log;
  PoolObjects* pool = nullptr;
  TransformFollowerManager* manager = nullptr;
  RectTransform* layer = nullptr;
  Camera* camera = nullptr;
  TransformFollowerUI* followerTemplate = nullptr;

  explicit FollowStage(bool withManager = true, bool withPool = true) {
    world.MakeCurrent();
    TweenSystem::Of(world);
    CanvasSystem::Of(world);
    if (withPool) pool = world.CreateGameObject("Pool")->AddComponent<PoolObjects>();
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    GameObject* canvas = world.CreateGameObject("Follower Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* layerObject = world.CreateGameObject("World Followers", canvas->transform());
    layer = &RectTransform::Ensure(*layerObject);
    layer->SetAnchors({0, 0}, {1, 1});
    layer->SetSizeDelta({0, 0});
    if (withManager) {
      manager = canvas->AddComponent<TransformFollowerManager>();
      manager->worldFollowerParent = layer;
      manager->mainCavas = canvas->GetComponent<Canvas>();
    }
    GameObject* t = world.CreateGameObject("Marker", world.TemplateRoot());
    RectTransform::Ensure(*t);
    followerTemplate = t->AddComponent<TransformFollowerUI>();
    Frames(1);  // the canvas is laid out once
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kStep);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kStep))); }

  // A world object ten units in front of the camera, with a follow point.
  BasicFP* MakePoint(const char* name, Vector3 at) {
    GameObject* g = world.CreateGameObject(name);
    g->transform()->SetPosition(at);
    BasicFP* fp = g->AddComponent<BasicFP>();
    fp->followerTemplate = followerTemplate;
    return fp;
  }
  // Where a world point is drawn, in screen pixels (origin bottom left).
  static Vector2 ScreenOf(Vector3 world) {
    return kScreenCentre + Vector2(world.x, world.y) * kPixelsPerUnit;
  }
  // Where the widget is drawn: its pivot in canvas space, which is screen pixels here.
  static Vector2 Drawn(const TransformFollowerUI* f) {
    const Vector3 p = f->transform()->Position();
    return {p.x, p.y};
  }
};

}  // namespace followtest
