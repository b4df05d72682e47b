#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string>* g_journal = nullptr;

// Writes every callback it receives into the journal, prefixed with its label.
class Recorder : public Component {
 public:
  static inline std::string nextLabel = "r";  // the label of the next one made, seen by its Awake
  std::string label = std::exchange(nextLabel, "r");
  std::function<void(Recorder&, const char*)> hook;
  void VisitFields(FieldVisitor& v) override { Field(v, "label", label); }

 protected:
  void Note(const char* what) {
    if (g_journal) g_journal->push_back(label + "." + what);
    if (hook) hook(*this, what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};
ENGINE_COMPONENT(Recorder);

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_journal = &journal; }
  void TearDown() override { g_journal = nullptr; }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  std::vector<std::string> journal;
  World world;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, FullOrderOverTwoFrames) {
  GameObject* g = world.CreateGameObject("A");
  auto* r = g->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable"}));
  world.Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(Take(), (Lines{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  world.Destroy(g);
  EXPECT_EQ(Take(), Lines{});  // deferred
  EXPECT_TRUE(r->IsDestroying());
  world.Frame(0.0f);
  // A destroyed object takes no further part in the loop.
  EXPECT_EQ(Take(), (Lines{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, CreatedInactiveWakesOnlyWhenActivated) {
  GameObject* g = world.CreateGameObject("A");
  g->SetActive(false);
  g->AddComponent<Recorder>();
  world.Frame(0.02f);
  EXPECT_EQ(Take(), Lines{});
  g->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable"}));
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"r.OnDisable", "r.OnEnable"}));  // Awake happens once
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrStarted) {
  GameObject* g = world.CreateGameObject("A");
  g->SetActive(false);
  auto* r = g->AddComponent<Recorder>();
  r->SetEnabled(false);
  g->SetActive(true);
  world.Frame(0.02f);
  EXPECT_EQ(Take(), (Lines{"r.Awake"}));
  r->SetEnabled(true);
  world.Frame(0.0f);
  EXPECT_EQ(Take(), (Lines{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndKeepsTheirOwnFlag) {
  GameObject* parent = world.CreateGameObject("P");
  GameObject* child = world.CreateGameObject("C", parent->transform());
  child->AddComponent<Recorder>()->label = "c";
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(Take(), (Lines{"c.OnDisable"}));
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), Lines{});
  child->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"c.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
  GameObject* off = world.CreateGameObject("Off");
  off->SetActive(false);
  GameObject* g = world.CreateGameObject("G");
  g->AddComponent<Recorder>();
  Take();
  g->transform()->SetParent(off->transform());
  EXPECT_EQ(Take(), (Lines{"r.OnDisable"}));
  g->transform()->SetParent(nullptr);
  EXPECT_EQ(Take(), (Lines{"r.OnEnable"}));
}

TEST_F(LifecycleTest, ConstructionDefersAwakeUntilTheBatchEnds) {
  world.BeginConstruction();
  GameObject* g = world.CreateGameObject("A");
  g->AddComponent<Recorder>()->label = "a";
  world.CreateGameObject("B", g->transform())->AddComponent<Recorder>()->label = "b";
  EXPECT_EQ(Take(), Lines{});
  world.EndConstruction();
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyInsideUpdateIsSafeAndDestroysChildren) {
  GameObject* a = world.CreateGameObject("A");
  GameObject* child = world.CreateGameObject("Child", a->transform());
  child->AddComponent<Recorder>()->label = "child";
  GameObject* killer = world.CreateGameObject("Killer");
  auto* k = killer->AddComponent<Recorder>();
  k->label = "k";
  k->hook = [&](Recorder&, const char* what) {
    if (std::string(what) == "Update") world.Destroy(a);
  };
  world.Frame(0.0f);
  const Lines lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "child.OnDestroy"), lines.end());
  EXPECT_EQ(world.Find("Child"), nullptr);
  EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  GameObject* g = world.CreateGameObject("A");
  Recorder::nextLabel = "s";
  auto* spawner = g->AddComponent<Recorder>();
  Take();
  bool spawned = false;
  spawner->hook = [&](Recorder& self, const char* what) {
    if (std::string(what) == "Update" && !spawned) {
      spawned = true;
      Recorder::nextLabel = "n";
      self.gameObject()->AddComponent<Recorder>();
    }
  };
  world.Frame(0.0f);
  EXPECT_EQ(Take(), (Lines{"s.Start", "s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
  world.Frame(0.0f);
  EXPECT_EQ(Take(), (Lines{"s.Update", "n.Start", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
  GameObject* g = world.CreateGameObject("A");
  g->AddComponent<Recorder>();
  Take();
  world.Frame(0.05f);  // 2 steps of 0.02, 0.01 carried
  world.Frame(0.01f);  // the carried 0.01 completes a third
  const Lines lines = Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "r.FixedUpdate"), 3);
  world.time.timeScale = 0.0f;
  world.Frame(1.0f);
  const Lines paused = Take();
  EXPECT_EQ(std::count(paused.begin(), paused.end(), "r.FixedUpdate"), 0);
  EXPECT_FLOAT_EQ(world.time.unscaledTime, 1.06f);
}

TEST_F(LifecycleTest, TeardownDeliversOnDestroy) {
  {
    World local;
    local.CreateGameObject("A")->AddComponent<Recorder>()->label = "l";
    Take();
  }
  EXPECT_EQ(Take(), (Lines{"l.OnDisable", "l.OnDestroy"}));
}

TEST_F(LifecycleTest, LookupsBreadthFirstParentsAndInterfaces) {
  GameObject* root = world.CreateGameObject("Root");
  GameObject* a = world.CreateGameObject("A", root->transform());
  GameObject* deep = world.CreateGameObject("Deep", a->transform());
  GameObject* b = world.CreateGameObject("B", root->transform());
  deep->AddComponent<Recorder>()->label = "deep";
  b->AddComponent<Recorder>()->label = "b";
  // Breadth-first: B (depth 1) comes before Deep (depth 2) although A precedes B.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label, "b");
  b->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label, "deep");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->label, "b");
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  root->AddComponent<Recorder>()->label = "root";
  EXPECT_EQ(deep->GetComponentInParent<Recorder>()->label, "deep");
  EXPECT_EQ(a->GetComponentInParent<Recorder>()->label, "root");
  EXPECT_EQ(world.Find("Root/A/Deep"), deep);
  EXPECT_NE(world.FindObjectOfType<Recorder>(), nullptr);
}

}  // namespace

namespace {

// Overrides one phase only; the world skips the others for it after their first empty call.
class LateOnly : public Component {
 public:
  int starts = 0, lates = 0;

 protected:
  void Start() override { ++starts; }
  void LateUpdate() override { ++lates; }
};

class UpdateOnly : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};
ENGINE_COMPONENT(LateOnly);
ENGINE_COMPONENT(UpdateOnly);

TEST(PhaseSkipTest, APhaseAComponentLeavesToTheBaseIsSkippedWithoutLosingStartOrItsOwnPhase) {
  World world;
  auto* late = world.CreateGameObject("Late")->AddComponent<LateOnly>();
  auto* update = world.CreateGameObject("Update")->AddComponent<UpdateOnly>();
  for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(late->starts, 1);
  EXPECT_EQ(late->lates, 10);
  EXPECT_EQ(update->updates, 10);

  // Switched off and on again, it still runs its own phase and nothing else changes.
  late->gameObject()->SetActive(false);
  world.Frame(1.0f / 60.0f);
  late->gameObject()->SetActive(true);
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(late->starts, 1);
  EXPECT_EQ(late->lates, 11);

  // A copy starts afresh and runs its phase from its first frame.
  auto* copy = world.Instantiate(*late)->GetComponent<LateOnly>();
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(copy->starts, 1);
  EXPECT_EQ(copy->lates, 1);
}

}  // namespace
