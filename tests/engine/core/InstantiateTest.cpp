/*
 * Checks what a copy made by World::Instantiate takes from its original. Holder exposes its fields
 * through VisitFields, and the tests compare original and copy after cloning. References within
 * the copied hierarchy must point into the copy, while outside ones keep their target. Awake
 * counters show whether and when the copy came to life.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Stat {
  std::string name;
  int value = 0;
  void VisitFields(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "value", value);
  }
};

class Holder : public Component {
 public:
  int count = 0;
  float speed = 1;
  std::string title;
  std::vector<int> numbers;
  std::vector<Stat> stats;
  Ref<GameObject> inside;
  Ref<GameObject> outside;
  Ref<Holder> peer;
  int awakeCalls = 0;
  // The awakeCalls and seenCountAtAwake fields are left out on purpose: they are not visited, so a
  // copy starts with their initial values and its counters describe its own life alone.
  void VisitFields(FieldVisitor& v) override {
    Field(v, "count", count);
    Field(v, "speed", speed);
    Field(v, "title", title);
    Field(v, "numbers", numbers);
    Field(v, "stats", stats);
    Field(v, "inside", inside);
    Field(v, "outside", outside);
    Field(v, "peer", peer);
  }
  void Awake() override {
    ++awakeCalls;
    // Records count as Awake finds it, which tells a field copied before Awake (7 in the test
    // below) from one filled in later.
    seenCountAtAwake = count;
  }
  int seenCountAtAwake = -1;
};
ENGINE_COMPONENT(Holder);

// Has no ENGINE_COMPONENT line, so instantiating an object that carries it must log a message and
// leave the component off the copy.
class Unregistered : public Component {};

TEST(InstantiateTest, CopiesFieldsAndRemapsInnerReferences) {
  World w;
  GameObject* other = w.CreateGameObject("Other");
  GameObject* tmpl = w.CreateGameObject("Fish", w.TemplateRoot());
  GameObject* child = w.CreateGameObject("Fin", tmpl->transform());
  auto* h = tmpl->AddComponent<Holder>();
  auto* ch = child->AddComponent<Holder>();
  h->count = 7;
  h->speed = 2.5f;
  h->title = "gold";
  h->numbers = {1, 2, 3};
  h->stats = {{"a", 1}, {"b", 2}};
  h->inside = child;
  h->outside = other;
  h->peer = ch;
  child->transform()->SetLocalPosition({0, 1, 0});
  EXPECT_EQ(h->awakeCalls, 0);  // templates never run

  GameObject* copy = w.Instantiate(*tmpl);
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_EQ(copy->name(), "Fish(Clone)");
  EXPECT_EQ(hc->count, 7);
  EXPECT_EQ(hc->seenCountAtAwake, 7);  // fields are in place before Awake
  EXPECT_FLOAT_EQ(hc->speed, 2.5f);
  EXPECT_EQ(hc->title, "gold");
  EXPECT_EQ(hc->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(hc->stats.size(), 2u);
  EXPECT_EQ(hc->stats[1].name, "b");
  GameObject* fin = copy->transform()->Find("Fin")->gameObject();
  // Child and peer both lie inside the template's hierarchy, so the copy must refer to its own Fin
  // and to that Fin's Holder, not to the template's.
  EXPECT_EQ(hc->inside.Get(), fin);
  EXPECT_EQ(hc->outside.Get(), other);
  EXPECT_EQ(hc->peer.Get(), fin->GetComponent<Holder>());
  EXPECT_FLOAT_EQ(fin->transform()->LocalPosition().y, 1.0f);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  // The original sits under the template root, yet the copy made without a parent lands in the
  // active scene.
  EXPECT_EQ(copy->Scene(), w.ActiveScene());
}

TEST(InstantiateTest, InactiveOriginalsGiveInactiveCopiesUnderAParent) {
  World w;
  GameObject* parent = w.CreateGameObject("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* tmpl = w.CreateGameObject("T");
  tmpl->transform()->SetLocalPosition({1, 0, 0});
  tmpl->AddComponent<Holder>();
  tmpl->SetActive(false);
  GameObject* copy = w.Instantiate(*tmpl, parent->transform());
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->GetComponent<Holder>()->awakeCalls, 0);
  // The local position is kept under the new parent: 10 + 1 = 11.
  EXPECT_FLOAT_EQ(copy->transform()->Position().x, 11.0f);
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Holder>()->awakeCalls, 1);
}

TEST(InstantiateTest, UnregisteredComponentsAreReported) {
  World w;
  // Has to exist before Instantiate is called, so that it catches the message logged there.
  LogCapture log;
  GameObject* tmpl = w.CreateGameObject("T");
  tmpl->AddComponent<Unregistered>();
  GameObject* copy = w.Instantiate(*tmpl);
  EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
  EXPECT_TRUE(log.Contains("is not registered"));
}

}  // namespace
