// The small helpers of characters: the worker's jump body, footprints, and the joystick area's hooks.
#include "PlayerFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/common/PoolObjects.h"
#include "game/player/CharacterJumperR.h"
#include "game/player/ControlPositionJoyStick.h"
#include "game/player/CustomDynamicJoystick.h"
#include "game/player/FootPrinterR.h"

namespace {

using engine::Vector3;

TEST_F(PlayerFixture, AJumperFliesForwardAndFallsOnlyWhileJumping) {
  engine::GameObject* g = world.CreateGameObject("Worker");
  g->transform()->SetPosition({0, 10, 0});
  g->AddComponent<engine::CharacterBody>();
  auto* jumper = g->AddComponent<CharacterJumperR>();
  // Nobody switches the body off here: the jumper does so itself when it starts.
  Frames(2);
  EXPECT_FALSE(jumper->body->enabled());
  EXPECT_EQ(g->transform()->Position(), Vector3(0, 10, 0));  // no body, no fall

  // Forward speed first, then upward speed. The jump turns the body on, which is what lets gravity
  // act on the worker.
  jumper->Jump(3.0f, 5.0f);
  EXPECT_TRUE(jumper->IsJumping());
  Seconds(0.5f);
  const Vector3 p = g->transform()->Position();
  EXPECT_NEAR(p.z, 1.5f, 0.05f);  // forward at 3 for 0.5 s
  // Up at 5 under 9.81: 5·0.5 − 9.81·0.5²/2 ≈ 1.27 (stepped, so a little less)
  EXPECT_NEAR(p.y, 11.2f, 0.15f);

  jumper->StopJump();
  EXPECT_FALSE(jumper->body->enabled());
  // Compared exactly and not within a tolerance: with the body off, even a tiny drift over these
  // frames would be a fault in StopJump.
  Frames(10);
  EXPECT_EQ(g->transform()->Position(), p);
}

// A foot under an animated model, with a pooled print as its template. Tests fire the animation
// event by hand, so no animation has to play.
struct FootprintStage : PlayerFixture {
  FootPrintR* print = nullptr;
  AnimationEventTriggerR* trigger = nullptr;
  FootPrinterR* printer = nullptr;

  FootprintStage() {
    world.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
    // The template sits under the template root, where Prints() does not find it: the first test
    // expects an empty list while it exists.
    engine::GameObject* t = world.CreateGameObject("Print", world.TemplateRoot());
    t->AddComponent<engine::SpriteRenderer>();
    print = t->AddComponent<FootPrintR>();
    // A print lives for one second: half a second at full alpha, then half a second fading.
    print->timeStay = 0.5f;
    print->timeFade = 0.5f;
    print->originalAlpha = 0.8f;

    engine::GameObject* model = world.CreateGameObject("Model");
    trigger = model->AddComponent<AnimationEventTriggerR>();
    world.BeginConstruction();  // fields first, then Awake
    // The foot is a child of the model that carries the event trigger. The printer hooks itself up
    // to that trigger when it wakes, as the HasEvent check in the first test shows.
    engine::GameObject* foot = world.CreateGameObject("Foot", model->transform());
    foot->transform()->SetPosition({2, 0, 1});
    printer = foot->AddComponent<FootPrinterR>();
    printer->footPrint = print;
    printer->caller.SetTime(0.3f, 0.3f);
    world.EndConstruction();
    Frames(1);
  }
  std::vector<FootPrintR*> Prints() { return world.FindObjectsOfType<FootPrintR>(); }
};

TEST_F(FootprintStage, StepsPrintOnlyWhileActiveAndAtMostOncePerThrottle) {
  ASSERT_TRUE(trigger->trigger.HasEvent("FootStep"));
  trigger->PatchEvent("FootStep");
  // This step is refused because the printer is off, and it must not start the throttle: the step
  // right after switching on prints at once.
  EXPECT_TRUE(Prints().empty());  // off until switched on
  printer->Active(true);
  trigger->PatchEvent("FootStep");
  trigger->PatchEvent("FootStep");  // within the throttle
  ASSERT_EQ(Prints().size(), 1u);
  EXPECT_EQ(Prints()[0]->transform()->Position(), Vector3(2, 0, 1));
  // 21 frames pass the 0.3 s throttle but not the print's one-second life, so the old print and
  // the new one are both there.
  Seconds(0.35f);
  trigger->PatchEvent("FootStep");
  EXPECT_EQ(Prints().size(), 2u);
}

TEST_F(FootprintStage, APrintStaysThenFadesAndGoesBackToThePool) {
  printer->Active(true);
  trigger->PatchEvent("FootStep");
  ASSERT_EQ(Prints().size(), 1u);
  FootPrintR* p = Prints()[0];
  // Stays valid through the whole test, since the print goes back to the pool and is not
  // destroyed.
  auto* sr = p->GetComponent<engine::SpriteRenderer>();
  EXPECT_FLOAT_EQ(sr->color.a, 0.8f);
  // The checks fall at 0.45 s, still in the stay; at 0.75 s, midway through the fade, where alpha
  // lies between 0 and 0.8; and at 1.15 s, past the end.
  Seconds(0.45f);
  EXPECT_FLOAT_EQ(sr->color.a, 0.8f);
  Seconds(0.3f);
  EXPECT_LT(sr->color.a, 0.8f);
  EXPECT_GT(sr->color.a, 0.0f);
  Seconds(0.4f);
  EXPECT_TRUE(p->IsInPool());

  // Reused, it starts whole again.
  Seconds(0.3f);
  trigger->PatchEvent("FootStep");
  ASSERT_EQ(Prints().size(), 1u);
  // The same object comes back, faded out from its last use, so the spawn has to restore its
  // alpha.
  EXPECT_EQ(Prints()[0], p);
  EXPECT_FLOAT_EQ(sr->color.a, 0.8f);
}

// Overrides the hooks with counters, so the test sees how often the base class calls each one.
class CountingArea : public ControlPositionJoyStick {
 public:
  int inits = 0, downs = 0, drags = 0, ups = 0;

 protected:
  void Init() override { ++inits; }
  void OnPointerDownCallback() override { ++downs; }
  void OnDragCallback() override { ++drags; }
  void OnPointerUpCallback() override { ++ups; }
};

TEST_F(PlayerFixture, TheTouchAreaHearsTheSticksPressDragAndRelease) {
  engine::GameObject* stickObject = world.CreateGameObject("Stick");
  stickObject->AddComponent<engine::RectTransform>();
  auto* stick = stickObject->AddComponent<CustomDynamicJoystick>();
  engine::GameObject* ring = world.CreateGameObject("Ring", stickObject->transform());
  stick->background = ring->AddComponent<engine::RectTransform>();
  stick->background->SetSizeDelta({100, 100});
  // The stick must be assigned before the area wakes, because that is when the area hooks itself
  // to it and calls Init.
  world.BeginConstruction();
  engine::GameObject* areaObject = world.CreateGameObject("Area");
  areaObject->AddComponent<engine::RectTransform>();
  auto* area = areaObject->AddComponent<CountingArea>();
  area->_mJoyStick = stick;
  world.EndConstruction();
  EXPECT_EQ(area->inits, 1);
  EXPECT_EQ(area->JoyStickRect(), stickObject->GetComponent<engine::RectTransform>());
  // The parent rect is the area's own, even though the stick is not its child in this scene.
  EXPECT_EQ(area->JoyStickParent(), areaObject->GetComponent<engine::RectTransform>());

  engine::PointerEventData e;
  area->OnPointerDown(e);
  area->OnDrag(e);
  area->OnPointerUp(e);
  EXPECT_EQ(area->downs, 1);
  EXPECT_EQ(area->drags, 2);  // a press counts as a drag too
  EXPECT_EQ(area->ups, 1);

  // Another stick: the first one's hooks are gone.
  area->SetMainJoyStick(nullptr);
  stick->OnPointerUp(e);
  EXPECT_EQ(area->ups, 1);
}

}  // namespace
