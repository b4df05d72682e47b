/*
 * Drives a World frame by frame and compares the callbacks and lookup results it yields with exact
 * expectations. Recorder components append their callbacks to the journal that g_journal points
 * at. The fixture sets that pointer for the length of a test, and Take hands the lines over and
 * empties the journal, so a check covers just what happened since the one before. Hooks on a
 * recorder change the world from inside a callback. The later tests count the phases run by
 * components that override few of them, and look components up by class and by interface.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Null outside a LifecycleTest, in which case Note writes nothing. TearDown clears it before the
// fixture's world is destroyed, so callbacks from that last cleanup are not recorded.
std::vector<std::string>* g_journal = nullptr;

// Writes every callback it receives into the journal, prefixed with its label.
class Recorder : public Component {
 public:
  static inline std::string nextLabel = "r";  // the label of the next one made, seen by its Awake
  // Taken during construction, and nextLabel falls back to "r" at once, so a label set in advance
  // serves one recorder. Assigning label after AddComponent is too late for Awake on an active
  // object, which has by then been noted under the old label.
  std::string label = std::exchange(nextLabel, "r");
  std::function<void(Recorder&, const char*)> hook;
  void VisitFields(FieldVisitor& v) override { Field(v, "label", label); }

 protected:
  void Note(const char* what) {
    // The line is written before the hook runs, so whatever the hook sets off appears after the
    // callback that caused it.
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
  // A frame of zero length still runs the loop and carries out the pending destruction.
  world.Frame(0.0f);
  // A destroyed object takes no further part in the loop.
  EXPECT_EQ(Take(), (Lines{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, CreatedInactiveWakesOnlyWhenActivated) {
  GameObject* g = world.CreateGameObject("A");
  // The object must be inactive before the component is added, since adding one to an active
  // object wakes it inside AddComponent.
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
  // Awake depends on the object being active, while OnEnable and Start also need the component's
  // own flag. With that flag off, activating the object yields Awake alone.
  r->SetEnabled(false);
  g->SetActive(true);
  world.Frame(0.02f);
  EXPECT_EQ(Take(), (Lines{"r.Awake"}));
  r->SetEnabled(true);
  world.Frame(0.0f);
  // There is no FixedUpdate here because a frame of zero length adds no game time for a step.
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
  // The child's own flag is cleared while the parent already keeps it inactive, so nothing changes
  // for the recorder and no callback comes. Reactivating the parent must then leave the child off,
  // until its own flag is set again.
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
  // Moving an object changes whether it is active in the hierarchy just as SetActive does, though
  // its own flag stays set. Detaching it to the top level therefore enables it again.
  g->transform()->SetParent(off->transform());
  EXPECT_EQ(Take(), (Lines{"r.OnDisable"}));
  g->transform()->SetParent(nullptr);
  EXPECT_EQ(Take(), (Lines{"r.OnEnable"}));
}

TEST_F(LifecycleTest, ConstructionDefersAwakeUntilTheBatchEnds) {
  world.BeginConstruction();
  GameObject* g = world.CreateGameObject("A");
  // Inside the batch the label can still be set after AddComponent and reach Awake, because Awake
  // waits for EndConstruction. The parent then gets both its callbacks before the child gets its
  // first.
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
  // The object is destroyed from inside the walk over the components. The hook holds references to
  // locals of this test and outlives them, but touches them on Update alone, so the later
  // OnDisable and OnDestroy calls do not reach them.
  k->hook = [&](Recorder&, const char* what) {
    if (std::string(what) == "Update") world.Destroy(a);
  };
  world.Frame(0.0f);
  const Lines lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "child.OnDestroy"), lines.end());
  EXPECT_EQ(world.Find("Child"), nullptr);
  // Only the killer is left: the child went with its parent by the end of the same frame.
  EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  GameObject* g = world.CreateGameObject("A");
  Recorder::nextLabel = "s";
  auto* spawner = g->AddComponent<Recorder>();
  Take();
  bool spawned = false;
  spawner->hook = [&](Recorder& self, const char* what) {
    // Without the flag each Update would add one more recorder, and the second frame would not
    // match.
    if (std::string(what) == "Update" && !spawned) {
      spawned = true;
      Recorder::nextLabel = "n";
      self.gameObject()->AddComponent<Recorder>();
    }
  };
  world.Frame(0.0f);
  // Awake and OnEnable run inside AddComponent, so they come in the middle of the walk. The
  // newcomer gets no LateUpdate in this frame, because it has not started yet.
  EXPECT_EQ(Take(), (Lines{"s.Start", "s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
  world.Frame(0.0f);
  EXPECT_EQ(Take(), (Lines{"s.Update", "n.Start", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, EveryWayOutOfTheLoopAndBackResumesEveryPhase) {
  // An inactive parent that stays in place for all the cases; the last one moves its object here
  // and back.
  GameObject* shelf = world.CreateGameObject("Shelf");
  shelf->SetActive(false);
  // Each case pairs a way of stopping the recorder with the way of undoing it. The third argument
  // is the holder, the object's usual parent.
  struct Case {
    const char* name;
    std::function<void(GameObject&, Recorder&, GameObject& holder)> off, on;
  } cases[] = {
      {"component disabled", [](GameObject&, Recorder& r, GameObject&) { r.SetEnabled(false); },
       [](GameObject&, Recorder& r, GameObject&) { r.SetEnabled(true); }},
      {"object deactivated", [](GameObject& g, Recorder&, GameObject&) { g.SetActive(false); },
       [](GameObject& g, Recorder&, GameObject&) { g.SetActive(true); }},
      {"parent deactivated", [](GameObject&, Recorder&, GameObject& p) { p.SetActive(false); },
       [](GameObject&, Recorder&, GameObject& p) { p.SetActive(true); }},
      {"moved under an inactive object",
       [&](GameObject& g, Recorder&, GameObject&) { g.transform()->SetParent(shelf->transform()); },
       [](GameObject& g, Recorder&, GameObject& p) { g.transform()->SetParent(p.transform()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* holder = world.CreateGameObject("Holder");
    GameObject* g = world.CreateGameObject("G", holder->transform());
    auto* r = g->AddComponent<Recorder>();
    world.Frame(0.02f);
    Take();
    c.off(*g, *r, *holder);
    world.Frame(0.02f);
    world.Frame(0.02f);
    // Two whole frames pass while it is out of the loop, and the single OnDisable shows that no
    // phase ran in either of them.
    EXPECT_EQ(Take(), (Lines{"r.OnDisable"}));
    c.on(*g, *r, *holder);
    world.Frame(0.02f);
    EXPECT_EQ(Take(), (Lines{"r.OnEnable", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));  // no second Start
    // Each "on" step leaves the object under its holder, so destroying the holder removes both
    // before the next case.
    world.DestroyImmediate(holder);
    Take();
  }
}

TEST_F(LifecycleTest, ChangesMadeDuringTheWalkTakeEffectByLoopOrder) {
  // In loop order: early (disabled), the switcher, late (inactive, never woken), victim.
  Recorder::nextLabel = "early";
  auto* early = world.CreateGameObject("Early")->AddComponent<Recorder>();
  early->SetEnabled(false);
  Recorder::nextLabel = "s";
  auto* switcher = world.CreateGameObject("Switcher")->AddComponent<Recorder>();
  GameObject* late = world.CreateGameObject("Late");
  late->SetActive(false);
  Recorder::nextLabel = "late";
  // The label is taken now, at construction, although Awake comes much later. That frees nextLabel
  // for the victim.
  late->AddComponent<Recorder>();
  Recorder::nextLabel = "v";
  GameObject* victim = world.CreateGameObject("Victim");
  victim->AddComponent<Recorder>();
  world.Frame(0.0f);
  Take();
  switcher->hook = [&](Recorder&, const char* what) {
    if (std::string(what) != "Update") return;
    early->SetEnabled(true);   // already passed: it starts next frame
    late->SetActive(true);     // still ahead: it wakes and runs in this very walk
    victim->SetActive(false);  // still ahead: skipped from now on
  };
  world.Frame(0.0f);
  // Enabling and disabling call back at once, inside s.Update. The walk then goes on from the
  // switcher: late starts and updates, the victim is passed over, and early, whose turn has gone
  // by, gets neither Start nor LateUpdate until the next frame.
  EXPECT_EQ(Take(), (Lines{"s.Update", "early.OnEnable", "late.Awake", "late.OnEnable", "v.OnDisable", "late.Start",
                           "late.Update", "s.LateUpdate", "late.LateUpdate"}));
  switcher->hook = nullptr;
  world.Frame(0.0f);
  // early comes first again, since the order follows creation and not the moment of enabling.
  EXPECT_EQ(Take(), (Lines{"early.Start", "early.Update", "s.Update", "late.Update", "early.LateUpdate",
                           "s.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
  GameObject* g = world.CreateGameObject("A");
  g->AddComponent<Recorder>();
  Take();
  world.Frame(0.05f);  // 2 steps of 0.02, 0.01 carried
  world.Frame(0.01f);  // the carried 0.01 completes a third
  const Lines lines = Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "r.FixedUpdate"), 3);
  // With a scale of zero, game time stands still and no fixed step falls due, while unscaled time
  // goes on: 0.05 + 0.01 + 1.0 = 1.06.
  world.time.timeScale = 0.0f;
  world.Frame(1.0f);
  const Lines paused = Take();
  EXPECT_EQ(std::count(paused.begin(), paused.end(), "r.FixedUpdate"), 0);
  EXPECT_FLOAT_EQ(world.time.unscaledTime, 1.06f);
}

TEST_F(LifecycleTest, TeardownDeliversOnDestroy) {
  {
    // A world of its own, so that its destructor runs at the closing brace while the journal is
    // still connected.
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
  // Inactive objects are left out unless true is passed, so the search goes on to the deeper one.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label, "deep");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->label, "b");
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  root->AddComponent<Recorder>()->label = "root";
  // The search upwards begins at the object itself: deep finds its own recorder, while a has none
  // and gets the root's.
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
  // These counters are not offered to VisitFields, and a copy made by Instantiate begins with both
  // at zero.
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
  // Ten from before plus the one frame after reactivation; the frame spent inactive adds nothing.
  EXPECT_EQ(late->lates, 11);

  // A copy starts afresh and runs its phase from its first frame.
  auto* copy = world.Instantiate(*late)->GetComponent<LateOnly>();
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(copy->starts, 1);
  EXPECT_EQ(copy->lates, 1);
}

}  // namespace

namespace {

// A plain interface that does not derive from Component, so a lookup by it has to find components
// through their second base.
class Pricey {
 public:
  virtual ~Pricey() = default;
  virtual int Price() const = 0;
};
// The prices 3 and 7 differ so that a sum tells which stalls a lookup returned.
class Stall : public Component, public Pricey {
 public:
  int Price() const override { return 3; }
};
class BigStall : public Stall {
 public:
  int Price() const override { return 7; }
};
class Bench : public Component {};
ENGINE_COMPONENT(Stall);
ENGINE_COMPONENT(BigStall);
ENGINE_COMPONENT(Bench);

int TotalPrice(const std::vector<Pricey*>& v) {
  int sum = 0;
  for (const Pricey* p : v) sum += p->Price();
  return sum;
}

TEST(LookupTest, TypeAndInterfaceLookupsAnswerTheSameHoweverOftenAndInWhateverOrderTheyAreAsked) {
  World world;
  GameObject* bench = world.CreateGameObject("Bench");
  bench->AddComponent<Bench>();
  GameObject* stall = world.CreateGameObject("Stall");
  stall->AddComponent<Stall>();
  GameObject* big = world.CreateGameObject("Big");
  big->AddComponent<Bench>();
  big->AddComponent<BigStall>();
  GameObject* parked = world.CreateGameObject("Parked");
  parked->AddComponent<Stall>();
  parked->SetActive(false);
  // Its price of 7 would show at once if the template store were searched: the sum of 10 below
  // would be 17.
  world.CreateGameObject("Template", world.TemplateRoot())->AddComponent<BigStall>();

  // Asking again checks that later answers agree with the first, after hits and misses on other
  // types have come in between.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // A miss on one type is remembered for that type only.
    EXPECT_EQ(bench->GetComponent<Pricey>(), nullptr);
    EXPECT_EQ(bench->GetComponent<Stall>(), nullptr);
    ASSERT_NE(stall->GetComponent<Pricey>(), nullptr);
    EXPECT_EQ(stall->GetComponent<Pricey>()->Price(), 3);
    ASSERT_NE(big->GetComponent<Pricey>(), nullptr);
    EXPECT_EQ(big->GetComponent<Pricey>()->Price(), 7);
    EXPECT_EQ(big->GetComponent<Stall>(), big->GetComponent<BigStall>());
    EXPECT_EQ(big->GetComponents<Component>().size(), 3u);  // the transform too
    // Active ones only, or the inactive ones too; never the template store.
    EXPECT_EQ(TotalPrice(world.FindObjectsOfType<Pricey>()), 10);
    // The active stalls give 3 + 7 = 10, and the parked one adds its 3.
    EXPECT_EQ(TotalPrice(world.FindObjectsOfType<Pricey>(true)), 13);
    // A BigStall counts as a Stall, so this finds the one on Stall and the one on Big.
    EXPECT_EQ(world.FindObjectsOfType<Stall>().size(), 2u);
    EXPECT_EQ(world.FindObjectsOfType<BigStall>(true).size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Bench>().size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<BigStall>(), big->GetComponent<BigStall>());
  }
  parked->SetActive(true);
  EXPECT_EQ(TotalPrice(world.FindObjectsOfType<Pricey>()), 13);
}

// Keeps the order of the lookup, so comparing the names checks the order as well as the contents.
std::vector<std::string> Names(const std::vector<Stall*>& v) {
  std::vector<std::string> out;
  for (const Stall* s : v) out.push_back(s->gameObject()->name());
  return out;
}

// A lookup by type keeps a list per type asked for: it must follow components added, switched
// off, destroyed (a component alone or its whole object) and the slots closing up at the frame's
// end, and keep the update order.
TEST(LookupTest, TheListsOfTheLookupsByTypeFollowComponentsComingAndGoingInUpdateOrder) {
  World world;
  GameObject* a = world.CreateGameObject("A");
  a->AddComponent<Stall>();
  EXPECT_EQ(Names(world.FindObjectsOfType<Stall>()), (std::vector<std::string>{"A"}));  // the list is built
  GameObject* b = world.CreateGameObject("B");
  b->AddComponent<BigStall>();
  world.CreateGameObject("Seat")->AddComponent<Bench>();
  GameObject* d = world.CreateGameObject("D");
  d->AddComponent<Bench>();
  auto* dStall = d->AddComponent<Stall>();
  using Want = std::vector<std::string>;
  EXPECT_EQ(Names(world.FindObjectsOfType<Stall>()), (Want{"A", "B", "D"}));
  // The steps build on one another and must run in this order; wants[i] is the state after
  // steps[i]. B and D's stall vanish from the answers as soon as Destroy is called, and the frame
  // that follows must change nothing.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"an object destroyed", [&] { world.Destroy(b); }},
      {"the frame closes up its slots", [&] { world.Frame(1 / 60.0f); }},
      {"one more", [&] { world.CreateGameObject("E")->AddComponent<BigStall>(); }},
      {"a component alone destroyed", [&] { world.Destroy(dStall); }},
      {"the frame closes up its slots", [&] { world.Frame(1 / 60.0f); }},
      {"one switched off", [&] { a->GetComponent<Stall>()->SetEnabled(false); }},
      {"and on again, after one made later", [&] {
         world.CreateGameObject("F")->AddComponent<Stall>();
         // A returns to its old place ahead of E and F, though it was enabled after F was made.
         a->GetComponent<Stall>()->SetEnabled(true);
       }},
  };
  const Want wants[] = {{"A", "D"}, {"A", "D"}, {"A", "D", "E"}, {"A", "E"}, {"A", "E"}, {"E"}, {"A", "E", "F"}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].first);
    steps[i].second();
    EXPECT_EQ(Names(world.FindObjectsOfType<Stall>()), wants[i]);
    // Every stall here is also a Pricey, so the interface's list must shrink and grow in step with
    // the class's.
    EXPECT_EQ(world.FindObjectsOfType<Pricey>().size(), wants[i].size());
    EXPECT_EQ(world.FindObjectOfType<Stall>()->gameObject()->name(), wants[i].front());
    // Seat and D keep their benches throughout, even when D loses its stall.
    EXPECT_EQ(world.FindObjectsOfType<Bench>().size(), 2u);
  }
}

// Each world numbers the component classes it meets in its own order; one world's answers must
// never be read as another's.
TEST(LookupTest, TwoWorldsNumberingClassesInOtherOrdersAnswerEachForItself) {
  // The two worlds meet Bench and Stall in opposite orders, so a class number carried from one to
  // the other would pick the wrong class.
  World first, second;
  first.CreateGameObject("Bench")->AddComponent<Bench>();
  first.CreateGameObject("Stall")->AddComponent<Stall>();
  second.CreateGameObject("Stall")->AddComponent<Stall>();
  second.CreateGameObject("Bench")->AddComponent<Bench>();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Switching worlds within each round puts every question to the second world right after the
    // first has answered it, and the second round goes back again.
    for (World* w : {&first, &second}) {
      ASSERT_EQ(w->FindObjectsOfType<Stall>().size(), 1u);
      EXPECT_EQ(w->FindObjectsOfType<Stall>().front()->gameObject()->name(), "Stall");
      ASSERT_EQ(w->FindObjectsOfType<Bench>().size(), 1u);
      EXPECT_EQ(w->FindObjectsOfType<Bench>().front()->gameObject()->name(), "Bench");
      EXPECT_EQ(w->Find("Bench")->GetComponent<Stall>(), nullptr);
      EXPECT_NE(w->Find("Stall")->GetComponent<Pricey>(), nullptr);
    }
  }
}

}  // namespace
