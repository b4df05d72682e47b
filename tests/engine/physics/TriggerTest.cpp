// Trigger reports: enter/stay/exit at the fixed step on both objects, their order, and what
// switching off, deactivating and destroying do to them.
#include <functional>

#include "engine/core/Registry.h"
#include "engine/physics/TriggerReceiver.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

std::vector<std::string>* g_journal = nullptr;

// Writes "Object.Kind(Other)" for every report; a hook may act in the middle of a report.
class TriggerLog : public Component, public ITriggerReceiver {
 public:
  std::string label;  // defaults to the object's name
  std::function<void(TriggerLog&, const std::string& kind, Collider& other)> hook;

  void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }

 private:
  void Note(const std::string& kind, Collider& other) {
    if (g_journal)
      g_journal->push_back((label.empty() ? gameObject()->name() : label) + "." + kind + "(" + other.gameObject()->name() + ")");
    if (hook) hook(*this, kind, other);
  }
};
ENGINE_COMPONENT(TriggerLog);

class TriggerTest : public test::PhysicsScene {
 protected:
  void SetUp() override { g_journal = &journal; }
  void TearDown() override { g_journal = nullptr; }
  Lines Take() { return std::exchange(journal, {}); }

  // A trigger box of size 2 at the origin, listening.
  BoxCollider* Zone(const std::string& name = "Zone", const Vector3& at = Vector3(0.0f)) {
    BoxCollider* c = Box(name, at, Vector3(2.0f), 0, true);
    c->gameObject()->AddComponent<TriggerLog>();
    return c;
  }
  // A moving ball of radius 0.5, listening.
  SphereCollider* Mover(const std::string& name = "Ball", const Vector3& at = Vector3(0.0f)) {
    SphereCollider* c = Ball(name, at, 0.5f);
    c->gameObject()->AddComponent<Rigidbody>();
    c->gameObject()->AddComponent<TriggerLog>();
    return c;
  }
  std::vector<std::string> journal;
};

TEST_F(TriggerTest, EnterStayExitOnBothObjectsAsABallPasses) {
  Zone();
  SphereCollider* ball = Mover("Ball", {-2.6f, 0, 0});
  // Overlap while |x| < 1.5 (box half 1 + radius 0.5).
  const struct {
    float x;
    Lines expected;
  } steps[] = {
      {-2.6f, {}},
      {-1.8f, {}},
      {-1.4f, {"Zone.Enter(Ball)", "Ball.Enter(Zone)"}},
      {-0.2f, {"Zone.Stay(Ball)", "Ball.Stay(Zone)"}},
      {1.4f, {"Zone.Stay(Ball)", "Ball.Stay(Zone)"}},
      {1.8f, {"Zone.Exit(Ball)", "Ball.Exit(Zone)"}},
      {2.6f, {}},
      {0.0f, {"Zone.Enter(Ball)", "Ball.Enter(Zone)"}},  // a jump straight inside
  };
  for (const auto& s : steps) {
    ball->transform()->SetPosition({s.x, 0, 0});
    Step();
    EXPECT_EQ(Take(), s.expected) << "at x = " << s.x;
  }
}

TEST_F(TriggerTest, WithinAStepExitsComeFirstThenEntersThenStaysBySwitchOnOrder) {
  Zone("A", {-2, 0, 0});
  Zone("B", {0, 0, 0});
  Zone("C", {2, 0, 0});
  SphereCollider* ball = Mover("Ball", {1, 0, 0});  // in B and C
  Step();
  EXPECT_EQ(Take(), (Lines{"B.Enter(Ball)", "Ball.Enter(B)", "C.Enter(Ball)", "Ball.Enter(C)"}));
  ball->transform()->SetPosition({-1, 0, 0});  // enters A, stays in B, leaves C
  Step();
  EXPECT_EQ(Take(), (Lines{"C.Exit(Ball)", "Ball.Exit(C)", "A.Enter(Ball)", "Ball.Enter(A)", "B.Stay(Ball)", "Ball.Stay(B)"}));
}

// What makes a pair report: a trigger, and at least one moving side.
TEST_F(TriggerTest, APairReportsOnlyWithAMovingSide) {
  const struct {
    const char* name;
    std::function<void(World&, GameObject* zone, GameObject* other)> setup;
    Lines expected;
  } cases[] = {
      {"static against static", [](auto&, auto*, auto*) {}, {}},
      {"Rigidbody on the other", [](auto&, auto*, GameObject* o) { o->AddComponent<Rigidbody>(); },
       {"Zone.Enter(Other)", "Other.Enter(Zone)"}},
      {"Rigidbody on the trigger", [](auto&, GameObject* z, auto*) { z->AddComponent<Rigidbody>(); },
       {"Zone.Enter(Other)", "Other.Enter(Zone)"}},
      {"disabled Rigidbody", [](auto&, auto*, GameObject* o) { o->AddComponent<Rigidbody>()->SetEnabled(false); }, {}},
      {"Rigidbody on the other's parent, which hears too",
       [](World& w, auto*, GameObject* o) {
         GameObject* rig = w.CreateGameObject("Rig");
         rig->AddComponent<Rigidbody>();
         rig->AddComponent<TriggerLog>();
         o->transform()->SetParent(rig->transform());
       },
       {"Zone.Enter(Other)", "Other.Enter(Zone)", "Rig.Enter(Zone)"}},
      {"the other is a character body", [](auto&, auto*, GameObject* o) { o->AddComponent<CharacterBody>()->radius = 0.3f; },
       {"Zone.Enter(Other)", "Other.Enter(Zone)"}},
      {"a second collider on the trigger's own moving object",
       [](auto&, GameObject* z, auto*) {
         z->AddComponent<Rigidbody>();
         z->AddComponent<SphereCollider>();
       },
       {"Zone.Enter(Other)", "Other.Enter(Zone)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;  // a fresh world per case
    GameObject* zone = w.CreateGameObject("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->size = Vector3(2.0f);
    box->isTrigger = true;
    zone->AddComponent<TriggerLog>();
    GameObject* other = w.CreateGameObject("Other");
    other->AddComponent<SphereCollider>();
    other->AddComponent<TriggerLog>();
    c.setup(w, zone, other);
    w.Frame(w.time.fixedDeltaTime);
    EXPECT_EQ(Take(), c.expected);
  }
}

// Switching either side off (or parking its object) sends no exit to anyone; switching it back on
// with the other still inside brings a fresh enter. The same holds when the switch happens
// between two steps without a step in between.
TEST_F(TriggerTest, SwitchedOffSendsNoExitAndSwitchedOnEntersAfresh) {
  struct Switch {
    const char* name;
    std::function<void(Collider* zone, Collider* ball, bool on)> set;
  };
  const Switch switches[] = {
      {"trigger collider", [](Collider* z, Collider*, bool on) { z->SetEnabled(on); }},
      {"moving collider", [](Collider*, Collider* b, bool on) { b->SetEnabled(on); }},
      {"trigger object", [](Collider* z, Collider*, bool on) { z->gameObject()->SetActive(on); }},
      {"moving object", [](Collider*, Collider* b, bool on) { b->gameObject()->SetActive(on); }},
      {"parent of the trigger",
       [](Collider* z, Collider*, bool on) { z->transform()->Parent()->gameObject()->SetActive(on); }},
  };
  const Lines enter{"Zone.Enter(Ball)", "Ball.Enter(Zone)"};
  const Lines stay{"Zone.Stay(Ball)", "Ball.Stay(Zone)"};
  for (const Switch& sw : switches) {
    for (bool stepWhileOff : {true, false}) {
      SCOPED_TRACE(std::string(sw.name) + (stepWhileOff ? ", steps while off" : ", off and on between steps"));
      GameObject* holder = Make("Holder", Vector3(0.0f));
      BoxCollider* zone = Zone();
      zone->transform()->SetParent(holder->transform());
      SphereCollider* ball = Mover();
      Step();
      EXPECT_EQ(Take(), enter);
      Step();
      EXPECT_EQ(Take(), stay);
      sw.set(zone, ball, false);
      if (stepWhileOff) {
        Step(2);
        EXPECT_EQ(Take(), Lines{});
      }
      sw.set(zone, ball, true);
      Step();
      EXPECT_EQ(Take(), enter);
      Step();
      EXPECT_EQ(Take(), stay);
      world.DestroyImmediate(holder);
      world.DestroyImmediate(ball->gameObject());
    }
  }
}

// Destroying either object while they overlap, from outside or from inside a report (also
// between two fixed steps of one frame), reports nothing more and leaves nothing behind.
TEST_F(TriggerTest, DestroyedInsideATriggerLeavesNothingBehind) {
  const struct {
    const char* name;
    bool destroyZone;
    bool fromReport;  // from the ball's stay report, with a second fixed step in the same frame
  } cases[] = {
      {"trigger destroyed", true, false},
      {"mover destroyed", false, false},
      {"trigger destroyed from a report", true, true},
      {"mover destroyed from its own report", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider* zone = Zone();
    SphereCollider* ball = Mover();
    Step(2);
    Take();
    GameObject* victim = c.destroyZone ? zone->gameObject() : ball->gameObject();
    GameObject* survivor = c.destroyZone ? ball->gameObject() : zone->gameObject();
    if (c.fromReport) {
      ball->GetComponent<TriggerLog>()->hook = [&](TriggerLog&, const std::string& kind, Collider&) {
        if (kind == "Stay") world.Destroy(victim);
      };
      world.Frame(2 * world.time.fixedDeltaTime);  // two fixed steps, the destroy runs at frame end
      // The report that destroyed is the last one: the rest of its step and the next step are quiet.
      EXPECT_EQ(Take(), (Lines{"Zone.Stay(Ball)", "Ball.Stay(Zone)"}));
    } else {
      world.Destroy(victim);
      Step();
      EXPECT_EQ(Take(), Lines{});
    }
    EXPECT_EQ(physics.ColliderCount(), 1u);
    Step();
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(physics.OverlapCount(), 0u);
    world.DestroyImmediate(survivor);
  }
}

// Receivers may tear down anything during a report: the reports that would involve a collider
// or receiver gone since are skipped, the rest go on.
TEST_F(TriggerTest, ReceiversMayTearDownDuringAReport) {
  const struct {
    const char* name;
    std::function<void(World&, TriggerLog& self, Collider& other)> onEnter;  // run by the zone's first receiver
    Lines expected;
    size_t collidersLeft;
  } cases[] = {
      {"destroys the other object at once",
       [](World& w, TriggerLog&, Collider& o) { w.DestroyImmediate(o.gameObject()); },
       {"Zone.Enter(Ball)", "Zone.Enter(Other)", "Zone2.Enter(Other)", "Other.Enter(Zone)"}, 2},
      {"switches its own trigger off", [](World&, TriggerLog& s, Collider&) { s.GetComponent<BoxCollider>()->SetEnabled(false); },
       {"Zone.Enter(Ball)"}, 2},
      {"parks its own object", [](World&, TriggerLog& s, Collider&) { s.gameObject()->SetActive(false); }, {"Zone.Enter(Ball)"}, 2},
      {"destroys its second receiver", [](World& w, TriggerLog& s, Collider&) {
         w.DestroyImmediate(s.gameObject()->GetComponents<TriggerLog>()[1]);
       },
       {"Zone.Enter(Ball)", "Ball.Enter(Zone)", "Zone.Enter(Other)", "Other.Enter(Zone)"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider* zone = Zone();
    auto* second = zone->gameObject()->AddComponent<TriggerLog>();
    second->label = "Zone2";
    Mover("Ball", {-0.5f, 0, 0});
    Mover("Other", {0.5f, 0, 0});
    bool done = false;
    zone->GetComponent<TriggerLog>()->hook = [&](TriggerLog& self, const std::string& kind, Collider& o) {
      if (kind == "Enter" && !done) {
        done = true;
        c.onEnter(world, self, o);
      }
    };
    Step();
    EXPECT_EQ(Take(), c.expected);
    EXPECT_EQ(physics.ColliderCount(), c.collidersLeft);
    Step();  // nothing dangles
    Take();
    for (GameObject* g : world.AllRoots()) world.DestroyImmediate(g);
  }
}

TEST_F(TriggerTest, LayerMatrixDecidesWhichPairsReport) {
  BoxCollider* zone = Zone();
  zone->gameObject()->SetLayer(9);
  SphereCollider* ball = Mover();
  ball->gameObject()->SetLayer(8);
  physics.IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
  Step();
  EXPECT_EQ(Take(), Lines{});
  physics.IgnoreLayerCollision(8, 9, false);
  Step();
  EXPECT_EQ(Take(), (Lines{"Zone.Enter(Ball)", "Ball.Enter(Zone)"}));
  ball->gameObject()->SetLayer(10);  // a layer change is picked up at the next step
  physics.IgnoreLayerCollision(9, 10);
  Step();
  EXPECT_EQ(Take(), (Lines{"Zone.Exit(Ball)", "Ball.Exit(Zone)"}));
}

// A trigger carried by a moving object finds static solid colliders it sweeps over, and the
// pose follows rotation and scale of its transform.
TEST_F(TriggerTest, MovingTriggerFollowsItsTransform) {
  Box("Post", {3, 0, 0}, {0.2f, 4, 0.2f})->gameObject()->AddComponent<TriggerLog>();
  GameObject* rig = Make("Rig", Vector3(0.0f));
  rig->AddComponent<Rigidbody>();
  rig->AddComponent<TriggerLog>();
  auto* blade = Make("Blade", Vector3(0.0f), 0, rig->transform())->AddComponent<BoxCollider>();
  blade->isTrigger = true;
  blade->size = {1, 0.2f, 0.2f};
  blade->center = {0.5f, 0, 0};  // reaches x = 1 from the rig
  Step();
  EXPECT_EQ(Take(), Lines{});
  rig->transform()->SetLocalScale(Vector3(2.0f));  // now reaches x = 2
  Step();
  EXPECT_EQ(Take(), Lines{});
  rig->transform()->SetPosition({1.5f, 0, 0});  // reaches 3.5, over the post
  Step();
  EXPECT_EQ(Take(), (Lines{"Rig.Enter(Post)", "Post.Enter(Blade)"}));  // the trigger's side first
  rig->transform()->SetEulerAngles({0, 90, 0});  // swings away along z
  Step();
  EXPECT_EQ(Take(), (Lines{"Rig.Exit(Post)", "Post.Exit(Blade)"}));
}

}  // namespace
