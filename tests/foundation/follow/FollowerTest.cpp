// Screen followers: placed over their world point every frame, owned and pooled by follow points.
#include <cmath>
#include <functional>
#include <vector>

#include "FollowStage.h"
#include "foundation/follow/FollowerKeepOut.h"

namespace followtest {
namespace {

// Tolerance in screen pixels, loose enough for float rounding in the projection and far tighter
// than an error of one frame's movement in these tests.
constexpr float kPixel = 0.01f;

// Moves its object during the late update, like a camera rig or a carried item.
class LateMover : public Component {
 public:
  // Zero by default, so the object rests until a test sets a step. The step is added once per late
  // update and is not scaled by frame time.
  Vector3 step{0.0f};

 protected:
  void LateUpdate() override { transform()->SetPosition(transform()->Position() + step); }
};

// At depth 10 one world unit covers 96 pixels, so a point at x 1, y 2 has the layer offset (96,
// 192) from the screen's centre.
TEST(FollowerTest, SitsOverItsTargetOnTheScreenEveryFrame) {
  FollowStage s;
  BasicFP* point = s.MakePoint("Tank", {1, 2, 10});
  TransformFollowerUI* f = point->Follower();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->transform()->Parent(), s.layer->transform());
  EXPECT_EQ(f->transform()->LocalScale(), Vector3(1.0f));
  // Placed at once on spawning, before any frame has run.
  EXPECT_LT(glm::distance(f->TargetAnchorPos(), Vector2(96, 192)), kPixel);
  s.Frames(1);
  EXPECT_LT(glm::distance(FollowStage::Drawn(f), FollowStage::ScreenOf({1, 2, 10})), kPixel);

  // The target moves, and also the camera.
  point->transform()->SetPosition({-2, 0.5f, 4});
  // The camera's move to x 1 shifts the view the other way: a point at world x -2 is seen at -3,
  // which is the x handed to ScreenOf below.
  s.camera->transform()->SetPosition({1, 0, 0});
  s.Frames(1);
  EXPECT_LT(glm::distance(FollowStage::Drawn(f), FollowStage::ScreenOf({-3, 0.5f, 4})), kPixel);
}

// The mover changes the point in the same late update phase the follower could be placed in. Three
// steps of 0.5 end at x 1.5; a widget placed before the third step would show x 1.0, which is 48
// pixels off at depth 10.
TEST(FollowerTest, FollowsAfterEveryLateUpdateOfTheFrame) {
  FollowStage s;
  BasicFP* point = s.MakePoint("Carried", {0, 0, 10});
  point->gameObject()->AddComponent<LateMover>()->step = {0.5f, 0, 0};
  TransformFollowerUI* f = point->Follower();
  s.Frames(3);
  // Three late moves so far; the widget shows the last one, not the one before.
  EXPECT_LT(glm::distance(FollowStage::Drawn(f), FollowStage::ScreenOf({1.5f, 0, 10})), kPixel);
}

// TargetAnchorPos is measured from the layer's centre, while Drawn is a screen position, hence the
// added kScreenCentre. With the flag on, the captured x of 1 at depth 10 stays at (96, 0) whatever
// happens to the target. With it off, a move to (-1, 1) gives (-96, 96), and a destroyed target
// gives kNoTargetPos.
TEST(FollowerTest, ACapturedPointStaysPutAndALostTargetGoesToTheCorner) {
  struct Case {
    const char* name;
    bool notFollowByTransform;
    std::function<void(FollowStage&, GameObject* target)> change;
    Vector2 expected;  // in the layer
  };
  const Case cases[] = {
      {"captured point, target moved", true,
       [](FollowStage&, GameObject* t) { t->transform()->SetPosition({3, 3, 10}); }, {96, 0}},
      {"captured point, target destroyed", true, [](FollowStage& s, GameObject* t) { s.world.Destroy(t); }, {96, 0}},
      {"following the target, target destroyed", false,
       [](FollowStage& s, GameObject* t) { s.world.Destroy(t); }, TransformFollowerUI::kNoTargetPos},
      {"following the target, target moved", false,
       [](FollowStage&, GameObject* t) { t->transform()->SetPosition({-1, 1, 10}); }, {-96, 96}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FollowStage s;
    // Set on the template before spawning, because the widget under test is made from that
    // template.
    s.followerTemplate->notFollowByTransform = c.notFollowByTransform;
    GameObject* target = s.world.CreateGameObject("Target");
    target->transform()->SetPosition({1, 0, 10});
    TransformFollowerUI* f = s.manager->SpawnControlPositionUI(s.followerTemplate, target->transform());
    ASSERT_NE(f, nullptr);
    // One frame runs with the target still in place, so the change hits a follower that is already
    // following.
    s.Frames(1);
    c.change(s, target);
    s.Frames(2);
    EXPECT_LT(glm::distance(f->TargetAnchorPos(), c.expected), kPixel);
    EXPECT_LT(glm::distance(FollowStage::Drawn(f), kScreenCentre + c.expected), kPixel);
  }
}

// Asking twice must give the same widget, and giving it back must park it for reuse instead of
// destroying it. The object count is taken while the first widget exists, so an equal count at the
// end shows that the second request created nothing.
TEST(FollowPointTest, OneFollowerUntilItIsGivenBackThenAPooledOne) {
  FollowStage s;
  BasicFP* point = s.MakePoint("Zone", {0, 0, 10});
  TransformFollowerUI* first = point->Follower();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(point->Follower(), first);
  const size_t objects = s.world.ObjectCount();

  // Despite its name this returns the widget to the pool; the object lives on, which is why first
  // can still be read on the next line.
  point->DestroyFollower();
  EXPECT_TRUE(first->IsInPool());
  EXPECT_FALSE(point->HasFollower());
  TransformFollowerUI* second = point->Follower();
  EXPECT_EQ(second, first);  // the parked widget, handed out again
  EXPECT_FALSE(second->IsInPool());
  EXPECT_TRUE(second->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(s.world.ObjectCount(), objects);
}

// A follow point may remember a widget that has since been recycled and given to another point.
// Ownership must therefore be checked before the widget is returned, parked or hidden, or one
// point would take away the other's widget.
TEST(FollowPointTest, AFollowerRecycledElsewhereIsNotTakenBackFromItsNewOwner) {
  FollowStage s;
  BasicFP* a = s.MakePoint("A", {-1, 0, 10});
  BasicFP* b = s.MakePoint("B", {1, 0, 10});
  TransformFollowerUI* f = a->Follower();
  f->Recyle();  // someone else gave it back
  EXPECT_EQ(b->Follower(), f);  // and the pool handed it to b
  // The point must notice that the widget it remembers now serves b, and obtain a different one.
  TransformFollowerUI* forA = a->Follower();
  ASSERT_NE(forA, nullptr);
  EXPECT_NE(forA, f);
  a->DestroyFollower();  // gives back a's own only
  EXPECT_FALSE(f->IsInPool());
  a->gameObject()->SetActive(false);  // hides a's own only
  EXPECT_TRUE(f->gameObject()->ActiveInHierarchy());
  // The shared history must not affect placement either: f belongs over b's point at x 1, 192
  // pixels to the right of a's.
  s.Frames(1);
  EXPECT_LT(glm::distance(FollowStage::Drawn(f), FollowStage::ScreenOf({1, 0, 10})), kPixel);
}

// Hiding the owner hides the widget but keeps it reserved, so showing the owner brings back the
// same one. Destroying the owner destroys the widget as well.
TEST(FollowPointTest, HidesAndShowsWithItsOwnerAndDiesWithIt) {
  FollowStage s;
  BasicFP* point = s.MakePoint("Tank", {0, 1, 10});
  TransformFollowerUI* f = point->Follower();
  point->gameObject()->SetActive(false);
  EXPECT_FALSE(f->gameObject()->ActiveSelf());
  EXPECT_FALSE(f->IsInPool());
  // Moved while hidden, so a widget that kept its last position would show up at x 0 instead of x
  // 2.
  point->transform()->SetPosition({2, 1, 10});
  s.Frames(1);
  point->gameObject()->SetActive(true);
  EXPECT_TRUE(f->gameObject()->ActiveSelf());
  EXPECT_EQ(point->Follower(), f);
  s.Frames(1);
  EXPECT_LT(glm::distance(FollowStage::Drawn(f), FollowStage::ScreenOf({2, 1, 10})), kPixel);

  // A Ref turns false once its object is gone; the raw pointer f could not be tested after the
  // destruction.
  Ref<TransformFollowerUI> widget = f;
  s.world.Destroy(point->gameObject());
  s.Frames(1);
  EXPECT_FALSE(widget);  // destroyed outright, not parked
  // An empty queue under the template's pool name confirms that the widget was not parked on its
  // way out.
  EXPECT_EQ(s.pool->Dequeue(s.followerTemplate->PoolName()), nullptr);
}

// Follower() must give null and log the cause once when the manager, the pool or the template is
// absent. The first two are left out through the stage's constructor, the third is cleared on a
// complete stage.
TEST(FollowPointTest, WithoutAManagerOrAPoolThereIsNoFollowerAndOneLogLine) {
  struct Case {
    const char* name;
    bool manager, pool;
    const char* line;
  };
  for (const Case& c : {Case{"no manager", false, true, "no TransformFollowerManager in the scene"},
                        Case{"no pool", true, false, "no PoolObjects in the scene"}}) {
    SCOPED_TRACE(c.name);
    FollowStage s(c.manager, c.pool);
    BasicFP* point = s.MakePoint("Zone", {0, 0, 10});
    EXPECT_EQ(point->Follower(), nullptr);
    EXPECT_EQ(s.log.Count(c.line), 1u) << s.log.Joined();
    // No expectation follows these steps: they pass if hiding, showing and running a point that
    // has no follower does not crash.
    point->gameObject()->SetActive(false);
    point->gameObject()->SetActive(true);
    s.Frames(2);
  }
  FollowStage s;
  BasicFP* point = s.MakePoint("Zone", {0, 0, 10});
  point->followerTemplate = nullptr;
  EXPECT_EQ(point->Follower(), nullptr);
  EXPECT_EQ(s.log.Count("the follower template is missing"), 1u);
}

// At 60 frames a second a fifth of a second is 12 frames. Six frames land midway, between 1.05 and
// 1.3, and seven more pass the end, where the scale must be exactly 1.3.
TEST(FollowerTest, ScaleUpAndDownOverAFifthOfASecondEachReplacingTheOther) {
  FollowStage s;
  TransformFollowerUI* f = s.MakePoint("Zone", {0, 0, 10})->Follower();
  f->ScaleUp();
  s.Frames(6);
  EXPECT_GT(f->transform()->LocalScale().x, 1.05f);
  EXPECT_LT(f->transform()->LocalScale().x, 1.3f);
  s.Frames(7);
  EXPECT_FLOAT_EQ(f->transform()->LocalScale().x, 1.3f);
  f->ScaleUp();
  f->ScaleDown();  // the second kills the first: it goes down at once, never above 1.3
  // The peak is sampled after each frame, since a leftover scale-up fighting the scale-down would
  // be missed by looking at the final value alone.
  float highest = 0;
  for (int i = 0; i < 13; ++i) {
    s.Frames(1);
    highest = std::max(highest, f->transform()->LocalScale().x);
  }
  EXPECT_LE(highest, 1.3f + 1e-5f);
  EXPECT_FLOAT_EQ(f->transform()->LocalScale().x, 1.0f);
  // The check above reads x alone; this one makes sure that y and z came back too.
  EXPECT_EQ(f->transform()->LocalScale(), Vector3(1.0f));
}

// Degrees count from the right, anticlockwise, with down as -90 and not 270. Depth plays no part:
// (1, 1, 5) still gives 45.
TEST(FollowerTest, RightZAngleOfScreenDirections) {
  struct Case {
    Vector3 direction;
    float degrees;
  };
  for (const Case& c : {Case{{1, 0, 0}, 0}, Case{{0, 1, 0}, 90}, Case{{-1, 0, 0}, 180}, Case{{0, -1, 0}, -90},
                        Case{{1, 1, 5}, 45}}) {
    EXPECT_NEAR(TransformFollowerUI::GetRightZAngle(c.direction), c.degrees, 1e-4f);
  }
}

// A covered widget moves until it just touches the bar's edge. Under the top bar, which spans y
// 860 to 940, a widget 40 high ends at 860 - 20 = 840. Going up would be shorter (to 960, against
// 62.4 pixels down) but would push it past the screen's top.
TEST(FollowerTest, SlidesJustClearOfTheHudsKeepOuts) {
  struct Bar {
    Vector2 centre, size;
    bool active = true;
  };
  // At the bar's end the target is at x 270 + 1.75 * 96 = 438, and the bar ends at 420. Moving
  // right by 32 pixels would clear it, yet down is expected. Sideways is left for the tall bar,
  // which spans x 140 to 260 and the screen's full height: the widget goes to 260 + 50 = 310.
  struct Case {
    const char* name;
    std::vector<Bar> bars;
    Vector3 target;
    Vector2 expected;  // where the widget is drawn
  };
  // The widget is 100 x 40 with its pivot in the middle; its target at y 4.4 draws it at 902.4.
  const Case cases[] = {
      {"clear of the bars: where its target is", {{{270, 900}, {300, 80}}}, {0, 0, 10}, {270, 480}},
      {"under a top bar: slid down, not off the screen's top", {{{270, 900}, {300, 80}}}, {0, 4.4f, 10}, {270, 840}},
      {"under a bar that is hidden: stays", {{{270, 900}, {300, 80}, false}}, {0, 4.4f, 10}, {270, 902.4f}},
      {"under two stacked bars: below both", {{{270, 900}, {300, 80}}, {{270, 820}, {300, 80}}}, {0, 4.4f, 10}, {270, 760}},
      {"at a bar's end: down, not sideways onto its neighbours", {{{270, 900}, {300, 80}}}, {1.75f, 4.4f, 10}, {438, 840}},
      {"beside a bar as tall as the screen: sideways", {{{200, 480}, {120, 960}}}, {0.25f, 0, 10}, {310, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FollowStage s;
    // Sized on the template before the point spawns its widget, so that the overlap sums use 100 x
    // 40.
    RectTransform::Ensure(*s.followerTemplate->gameObject()).SetSizeDelta({100, 40});
    std::vector<KeloExtension::UI::FollowerKeepOut*> keepOuts;
    for (const Bar& b : c.bars) {
      GameObject* g = s.world.CreateGameObject("Bar", s.layer->transform()->Parent());
      RectTransform& r = RectTransform::Ensure(*g);
      // Both anchors at the parent's lower left corner make the anchored position a screen
      // position, so the centres in the table can be used directly.
      r.SetAnchors({0, 0}, {0, 0});
      r.SetSizeDelta(b.size);
      r.SetAnchoredPosition(b.centre);
      auto* k = g->AddComponent<KeloExtension::UI::FollowerKeepOut>();
      // Without a margin the widget stops edge to edge with the bar, which keeps the expected
      // numbers exact.
      k->margin = 0;
      keepOuts.push_back(k);
      g->SetActive(b.active);
    }
    BasicFP* point = s.MakePoint("Tank", c.target);
    TransformFollowerUI* f = point->Follower();
    s.Frames(2);
    EXPECT_LT(glm::distance(FollowStage::Drawn(f), c.expected), kPixel);
    // The point under the target is still what it reports.
    EXPECT_LT(glm::distance(f->TargetAnchorPos() + kScreenCentre, FollowStage::ScreenOf(c.target)), kPixel);
    // Hidden bars are skipped, as the widget is meant to lie over them. For active ones the edges
    // may meet, for example both at y 860, so Overlaps has to treat touching as clear.
    for (size_t i = 0; i < keepOuts.size(); ++i)
      if (c.bars[i].active) {
        EXPECT_FALSE(f->Rect()->WorldRect().Overlaps(keepOuts[i]->ScreenRect())) << "bar " << i;
      }
  }
}

}  // namespace
}  // namespace followtest
