/*
 * Feeds scene JSON to SceneReader and compares what it builds in a World with what the text asked
 * for: field values, references between objects, template instances with overrides, and error
 * messages. Each test makes its own Fixture, writes the template and text files the scene names
 * into a temporary folder, and only then reads the scene, because the reader looks those paths up
 * through Resources. The checks then go from the returned roots, or from a lookup by path, to the
 * components. Values recorded at Awake show whether fields and references were filled in before
 * the object woke.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneReader.h"
#include "tests/engine/resources/TempAssets.h"
#include "tests/engine/scene/TestComponents.h"

using namespace engine;
using namespace scene_test;
using testing_assets::TempAssets;

namespace {

// The member order matters: resources is built from world and from the folder's root, so both have
// to exist before it, and they are destroyed after it.
struct Fixture {
  TempAssets dir;
  World world;
  Resources resources{world, dir.Root()};
  // The text is read straight from memory. The file argument is not opened here; it is the name
  // that error messages start with, so a test can choose it without writing a scene to disk.
  SceneLoadResult Read(const std::string& text, const std::string& file = "Scenes/Test.scene.json") {
    return SceneReader(world, &resources, file).ReadText(text);
  }
  GameObject* Find(const std::string& path) { return world.Find(path); }
};

// A quaternion and its negation are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so a limit of 1 - 1e-5
// accepts a difference of about half a degree.
bool Near(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

// Reads one scene that sets object settings and many field types at once, then checks each value
// after the conversion from JSON to the field's own type.
TEST(SceneFileTest, LoadsEveryKindOfFieldAndObjectSetting) {
  Fixture f;
  f.dir.Write("Texts/hello.txt", "hi");
  SceneLoadResult r = f.Read(R"({"objects": [
    {"name": "Root", "tag": "Player", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [
       {"type": "Probe", "fields": {
         "flag": true, "count": 3, "big": 9000000000, "speed": 2.5, "precise": 0.125, "title": "gold",
         "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "turn": [0, 0, 0, 1], "tint": "#336699", "mood": 2,
         "numbers": [4, 5, 6], "stats": [{"name": "a", "value": 1}, {"name": "b"}], "main": {"value": 9},
         "note": "Texts/hello"}},
       {"type": "Marker", "enabled": false, "fields": {"value": 4}}
     ],
     "children": [{"name": "Hidden", "active": false, "components": [{"type": "Probe", "fields": {"tint": [0.5, 0.25, 0]}}]}]}
  ]})");
  ASSERT_TRUE(r.ok);
  // The message is only evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(r.errors.empty()) << r.errors.front().Message();
  ASSERT_EQ(r.roots.size(), 1u);
  GameObject* root = r.roots[0];
  EXPECT_EQ(root->name(), "Root");
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(root->Scene(), f.world.ActiveScene());
  EXPECT_EQ(root->transform()->LocalPosition(), Vector3(1, 2, 3));
  // The object's rotation is written as three Euler angles, while a quaternion field such as turn
  // below takes four numbers.
  EXPECT_TRUE(Near(root->transform()->LocalRotation(), math::Euler(0, 90, 0)));
  EXPECT_EQ(root->transform()->LocalScale(), Vector3(2, 2, 2));

  auto* p = root->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->countAtAwake, 3);  // fields are in place before Awake
  // 9000000000 is above 2147483647, the largest 32-bit integer, so a reader that narrowed the
  // value on the way would fail here.
  EXPECT_EQ(p->big, 9000000000LL);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_DOUBLE_EQ(p->precise, 0.125);
  EXPECT_EQ(p->title, "gold");
  EXPECT_EQ(p->v2, Vector2(1, 2));
  EXPECT_EQ(p->v3, Vector3(1, 2, 3));
  EXPECT_EQ(p->v4, Vector4(1, 2, 3, 4));
  // The file lists x, y, z, w, but the constructor takes w first: [0, 0, 0, 1] in the text is
  // Quaternion(1, 0, 0, 0), no rotation.
  EXPECT_TRUE(Near(p->turn, Quaternion(1, 0, 0, 0)));
  // The green byte of #336699 is 0x66, which is 102, and 102 / 255 = 0.4.
  EXPECT_NEAR(p->tint.g, 0x66 / 255.0f, 1e-6);
  // A colour of six hex digits has no alpha, so it comes out opaque.
  EXPECT_FLOAT_EQ(p->tint.a, 1.0f);
  // The enum is written in the file as its number, 2.
  EXPECT_EQ(p->mood, Mood::Angry);
  EXPECT_EQ(p->numbers, (std::vector<int>{4, 5, 6}));
  ASSERT_EQ(p->stats.size(), 2u);
  EXPECT_EQ(p->stats[1].name, "b");
  // The second record gives only a name, so its value stays at the default of 0.
  EXPECT_EQ(p->stats[1].value, 0);
  EXPECT_EQ(p->main.value, 9);
  // The path is written without an extension; Texts/hello is found as Texts/hello.txt, and the
  // reference still reports the short path.
  ASSERT_TRUE(p->note);
  EXPECT_EQ(*p->note.Get(), "hi");
  EXPECT_EQ(p->note.Path(), "Texts/hello");

  auto* m = root->GetComponent<Marker>();
  ASSERT_NE(m, nullptr);
  // Being disabled does not keep a component from getting its fields.
  EXPECT_FALSE(m->enabled());
  EXPECT_EQ(m->value, 4);

  GameObject* hidden = root->transform()->Find("Hidden")->gameObject();
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_EQ(hidden->GetComponent<Probe>()->countAtAwake, -1);  // never woke up
  // A colour may also be a list of numbers. With three of them alpha is filled in as 1.
  EXPECT_EQ(hidden->GetComponent<Probe>()->tint, Color(0.5f, 0.25f, 0, 1));
}

// References may point forward, backward or into a child, so they can only be resolved once the
// objects they name exist. The scene is arranged so that A refers to objects declared after it and
// B refers back to A.
TEST(SceneFileTest, ReferencesFindObjectsAndComponentsAnywhereInTheFile) {
  Fixture f;
  SceneLoadResult r = f.Read(R"({"objects": [
    {"name": "A", "id": "a", "components": [{"type": "Probe", "fields": {
      "target": {"ref": "c"}, "anchor": {"ref": "b"}, "peer": {"ref": "b"},
      "list": [{"ref": "b", "path": "Inner/Deep"}, null, {"ref": "second"}]}}]},
    {"name": "B", "id": "b",
     "components": [{"type": "Probe", "fields": {"count": 5, "peer": {"ref": "b/Probe[1]"}}},
                    {"type": "Probe", "id": "second", "fields": {"count": 6, "peer": {"ref": "a"}, "target": null}}],
     "children": [{"name": "Inner", "children": [{"name": "Deep"}]}]},
    {"name": "C", "id": "c"}
  ]})");
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.errors.empty()) << r.errors.front().Message();
  GameObject* a = f.Find("A");
  GameObject* b = f.Find("B");
  ASSERT_TRUE(a && b);
  auto* pa = a->GetComponent<Probe>();
  // The components come back in file order: bs[0] has count 5, and bs[1] has count 6 and the id
  // "second".
  auto bs = b->GetComponents<Probe>();
  ASSERT_EQ(bs.size(), 2u);
  EXPECT_EQ(pa->target.Get(), f.Find("C"));  // forward
  // The field's type decides what the id yields: "b" names an object, but anchor is a Transform
  // field and so gets that object's transform.
  EXPECT_EQ(pa->anchor.Get(), b->transform());
  EXPECT_EQ(pa->peer.Get(), bs[0]);  // the first Probe of the object
  EXPECT_EQ(pa->peerAtAwake, bs[0]);  // references are in place before Awake
  ASSERT_EQ(pa->list.size(), 3u);
  // The path starts at the object the id names, so from B it goes through Inner to Deep.
  EXPECT_EQ(pa->list[0].Get(), f.Find("B/Inner/Deep"));
  // A null entry keeps its place in the list as an empty reference and is no error; dropping it
  // would shift the entry after it.
  EXPECT_EQ(pa->list[1].Get(), nullptr);
  EXPECT_EQ(pa->list[2].Get(), b);  // a component's id gives its object to an object field
  // The index in "b/Probe[1]" counts from zero among components of that type, so it means the
  // second Probe. Here the first Probe on B refers to its neighbour on the same object.
  EXPECT_EQ(bs[0]->peer.Get(), bs[1]);
  EXPECT_EQ(bs[1]->peer.Get(), pa);  // backward
}

// A template with references inside itself, to its root and to a Probe two levels down, so copies
// can be checked for pointing at their own parts. Fin has two Markers so that an override has to
// pick one by index.
const char* kFish = R"({"root": {
  "name": "Fish", "id": "fish",
  "components": [{"type": "Probe", "fields": {"count": 1, "peer": {"ref": "fin"}, "target": {"ref": "fish"}}}],
  "children": [{"name": "Body", "children": [{"name": "Fin", "components": [
    {"type": "Probe", "id": "fin", "fields": {"count": 2}},
    {"type": "Marker", "fields": {"value": 1}},
    {"type": "Marker", "fields": {"value": 2}}]}]}]}})";

// Makes two instances of one template, one with overrides and one without, and checks that neither
// the other copy nor the stored template picks up the changes.
TEST(SceneFileTest, TemplateInstancesAreCopiesWithTheirOverrides) {
  Fixture f;
  f.dir.Write("Templates/Fish.template.json", kFish);
  // In overrides the key "." is the instance's root and other keys are child paths. Below them,
  // GameObject and Transform hold the object's own settings, and other names are components. The
  // second instance writes its path with a leading slash and must find the same template.
  SceneLoadResult r = f.Read(R"({"objects": [
    {"name": "Lamp", "id": "lamp"},
    {"template": "Templates/Fish", "name": "Nemo", "id": "nemo", "position": [3, 0, 0],
     "overrides": {
       ".": {"Probe": {"count": 5, "target": {"ref": "lamp"}}},
       "Body/Fin": {"GameObject": {"active": false, "tag": "Fin"}, "Transform": {"scale": [2, 2, 2]},
                    "Marker[1]": {"value": 9}}},
     "components": [{"type": "Marker", "fields": {"value": 7}}],
     "children": [{"name": "Label"}]},
    {"template": "/Templates/Fish"},
    {"name": "Watcher", "components": [{"type": "Probe", "fields": {
      "target": {"ref": "nemo", "path": "Body/Fin"}, "peer": {"ref": "nemo"}}}]}
  ]})");
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.errors.empty()) << r.errors.front().Message();
  ASSERT_EQ(r.roots.size(), 4u);

  GameObject* nemo = r.roots[1];
  EXPECT_EQ(nemo->name(), "Nemo");
  EXPECT_EQ(nemo->Scene(), f.world.ActiveScene());
  EXPECT_EQ(nemo->transform()->LocalPosition(), Vector3(3, 0, 0));
  auto* np = nemo->GetComponent<Probe>();
  EXPECT_EQ(np->count, 5);
  // The override is applied before Awake; otherwise the component would have woken with the
  // template's count of 1.
  EXPECT_EQ(np->countAtAwake, 5);
  // In the template this reference points to the root itself. The override is resolved against the
  // ids of the scene, so it reaches Lamp.
  EXPECT_EQ(np->target.Get(), r.roots[0]);
  GameObject* nemoFin = nemo->transform()->Find("Body/Fin")->gameObject();
  EXPECT_EQ(np->peer.Get(), nemoFin->GetComponent<Probe>());  // the copy's own fin
  // The template's root has no Marker; this one comes from the instance's own components list.
  EXPECT_EQ(nemo->GetComponent<Marker>()->value, 7);
  EXPECT_NE(nemo->transform()->Find("Label"), nullptr);
  EXPECT_FALSE(nemoFin->ActiveSelf());
  EXPECT_EQ(nemoFin->tag(), "Fin");
  EXPECT_EQ(nemoFin->transform()->LocalScale(), Vector3(2, 2, 2));
  auto markers = nemoFin->GetComponents<Marker>();
  ASSERT_EQ(markers.size(), 2u);
  // Marker[1] was overridden, so the first Marker keeps the template's value.
  EXPECT_EQ(markers[0]->value, 1);
  EXPECT_EQ(markers[1]->value, 9);

  GameObject* plain = r.roots[2];
  EXPECT_EQ(plain->name(), "Fish");
  EXPECT_EQ(plain->GetComponent<Probe>()->count, 1);
  // A reference inside the template is carried over to the copy: it points to this instance,
  // neither to the stored template nor to Nemo.
  EXPECT_EQ(plain->GetComponent<Probe>()->target.Get(), plain);
  EXPECT_TRUE(plain->transform()->Find("Body/Fin")->gameObject()->ActiveSelf());

  auto* watcher = r.roots[3]->GetComponent<Probe>();
  // A path can go on from the id of an instance into children that came from the template.
  EXPECT_EQ(watcher->target.Get(), nemoFin);
  EXPECT_EQ(watcher->peer.Get(), np);

  // The template itself: loaded once, untouched by overrides, kept asleep in the template store.
  GameObject* tmpl = f.resources.LoadAsset<GameObject>("Templates/Fish");
  ASSERT_NE(tmpl, nullptr);
  // The static call has to reach the same cache as the fixture's Resources, so the pointer must be
  // identical and not merely an equal copy.
  EXPECT_EQ(Resources::Load<GameObject>("Templates/Fish"), tmpl);
  // Asking for a component type gives the component on the template's root.
  EXPECT_EQ(f.resources.LoadAsset<Probe>("Templates/Fish"), tmpl->GetComponent<Probe>());
  EXPECT_EQ(tmpl->Scene(), kTemplateScene);
  EXPECT_FALSE(tmpl->ActiveInHierarchy());
  EXPECT_EQ(tmpl->GetComponent<Probe>()->count, 1);
  EXPECT_EQ(tmpl->GetComponent<Probe>()->countAtAwake, -1);
  EXPECT_EQ(f.resources.PathOf(tmpl), "Templates/Fish");
  // An instance made in code gets "(Clone)" added to its name, unlike the one made by a scene
  // file, which stays "Fish". It wakes even though the template it was copied from is asleep.
  GameObject* clone = f.world.Instantiate(*tmpl);
  EXPECT_EQ(clone->name(), "Fish(Clone)");
  EXPECT_EQ(clone->GetComponent<Probe>()->countAtAwake, 1);
}

// One faulty piece of a scene and the complete message it must give. The objects text is one or
// more entries of the list, without a trailing comma, since the test adds its own.
struct ErrorCase {
  const char* name;
  const char* objects;  // put in a scene before an object that must still load
  const char* error;
};

// Puts each fault in front of a good object and requires exactly one message and an intact good
// object.
TEST(SceneFileTest, EveryProblemNamesFileObjectAndFieldAndTheRestStillLoads) {
  // A message gives the file, the object's path from its root, the field and the problem. An
  // object without a name is called after the last part of its template path, as in Nope and Leaf.
  // For the cycle, the file named is the template in which the loop closes: the scene asks for
  // CycleA, which holds CycleB, which asks for CycleA again.
  const ErrorCase cases[] = {
      {"unknown component", R"({"name": "Root", "components": [{"type": "Spinner"}]})",
       "Scenes/Case.scene.json: Root: Spinner: unknown component type"},
      {"unknown field", R"({"name": "Root", "children": [{"name": "Child", "components": [{"type": "Probe", "fields": {"cuont": 1}}]}]})",
       "Scenes/Case.scene.json: Root/Child: Probe.cuont: unknown field (did you mean 'count'?)"},
      {"wrong type", R"({"name": "Root", "components": [{"type": "Probe", "fields": {"count": "three"}}]})",
       "Scenes/Case.scene.json: Root: Probe.count: expected an integer, got a string \"three\""},
      {"wrong type in a list of records", R"({"name": "Root", "components": [{"type": "Probe", "fields": {"stats": [{"name": "a"}, {"value": true}]}}]})",
       "Scenes/Case.scene.json: Root: Probe.stats[1].value: expected an integer, got true"},
      {"short vector", R"({"name": "Root", "components": [{"type": "Probe", "fields": {"v3": [1, 2]}}]})",
       "Scenes/Case.scene.json: Root: Probe.v3: expected a list of 3 numbers, got a list of 2"},
      {"bad colour", R"({"name": "Root", "components": [{"type": "Probe", "fields": {"tint": "#12345"}}]})",
       "Scenes/Case.scene.json: Root: Probe.tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got a string \"#12345\""},
      {"bad position", R"({"name": "Root", "position": [0, "up", 0]})",
       "Scenes/Case.scene.json: Root: position: expected a list of 3 numbers, got a string \"up\" at [1]"},
      {"dangling reference", R"({"name": "Root", "components": [{"type": "Probe", "fields": {"target": {"ref": "nope"}}}]})",
       "Scenes/Case.scene.json: Root: Probe.target: no object with id \"nope\" in this file"},
      {"target lacks the component", R"({"name": "Root", "components": [{"type": "Probe", "fields": {"peer": {"ref": "other"}}}]}, {"name": "Other", "id": "other"})",
       "Scenes/Case.scene.json: Root: Probe.peer: Other (id \"other\") has no Probe"},
      {"component of another type", R"({"name": "Root", "components": [{"type": "Probe", "fields": {"peer": {"ref": "m"}}}]}, {"name": "Other", "components": [{"type": "Marker", "id": "m"}]})",
       "Scenes/Case.scene.json: Root: Probe.peer: \"m\" is a Marker, not a Probe"},
      {"unknown object key", R"({"name": "Root", "colour": 1})", "Scenes/Case.scene.json: Root: colour: unknown key of an object"},
      {"field beside the type", R"({"name": "Root", "components": [{"type": "Probe", "count": 1}]})",
       "Scenes/Case.scene.json: Root: Probe.count: unknown key of a component (its fields go under \"fields\")"},
      {"Transform as a component", R"({"name": "Root", "components": [{"type": "Transform"}]})",
       "Scenes/Case.scene.json: Root: Transform: every object has its Transform already; use \"position\", \"rotation\" and \"scale\""},
      {"duplicate id", R"({"name": "A", "id": "x"}, {"name": "B", "id": "x"})",
       "Scenes/Case.scene.json: B: id: id \"x\" is already used by A"},
      {"overrides on a plain object", R"({"name": "Root", "overrides": {}})",
       "Scenes/Case.scene.json: Root: overrides: only a template instance has this key"},
      {"missing template", R"({"template": "Templates/Nope"})",
       "Scenes/Case.scene.json: Nope: template: no template at 'Templates/Nope' (no file Templates/Nope with .template.json)"},
      {"missing asset", R"({"name": "Root", "components": [{"type": "Probe", "fields": {"note": "Texts/nope"}}]})",
       "Scenes/Case.scene.json: Root: Probe.note: no text at 'Texts/nope' (no file Texts/nope with .txt, .json, .csv)"},
      {"override of a missing child", R"({"template": "Templates/Leaf", "overrides": {"Nope": {"Marker": {"value": 1}}}})",
       "Scenes/Case.scene.json: Leaf: overrides: the template has no child \"Nope\""},
      {"override of a missing component", R"({"template": "Templates/Leaf", "overrides": {".": {"Probe": {"count": 1}}}})",
       "Scenes/Case.scene.json: Leaf: Probe: the object has no such component to override"},
      {"override of an unknown field", R"({"template": "Templates/Leaf", "overrides": {".": {"Marker": {"valeu": 1}}}})",
       "Scenes/Case.scene.json: Leaf: Marker.valeu: unknown field (did you mean 'value'?)"},
      {"template cycle", R"({"template": "Templates/CycleA"})",
       "Templates/CycleB.template.json: B/CycleA: template: 'Templates/CycleA' contains itself: Templates/CycleA -> "
       "Templates/CycleB -> Templates/CycleA"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world and cache for each case, so objects and loaded templates do not carry over into
    // the next one's results.
    Fixture f;
    // Leaf has only a Marker and no children, which is what makes the overrides of a Probe and of
    // the child "Nope" fail.
    f.dir.Write("Templates/Leaf.template.json", R"({"root": {"components": [{"type": "Marker"}]}})");
    f.dir.Write("Templates/CycleA.template.json", R"({"root": {"name": "A", "children": [{"template": "Templates/CycleB"}]}})");
    f.dir.Write("Templates/CycleB.template.json", R"({"root": {"name": "B", "children": [{"template": "Templates/CycleA"}]}})");
    LogCapture log;
    SceneLoadResult r = f.Read(std::string(R"({"objects": [)") + c.objects +
                                   R"(, {"name": "Ok", "components": [{"type": "Marker", "fields": {"value": 7}}]}]})",
                               "Scenes/Case.scene.json");
    // A message counts whether it came back in the result or went to the log. Joining both lists
    // also lets the size check catch a problem reported in both places.
    std::vector<std::string> all;
    for (const LoadError& e : r.errors) all.push_back(e.Message());
    for (auto& [level, line] : log.Lines()) all.push_back(line);
    EXPECT_NE(std::find(all.begin(), all.end(), c.error), all.end()) << ::testing::PrintToString(all);
    // Exactly one: a fault must not set off further messages about the same object or about the
    // good one after it.
    EXPECT_EQ(all.size(), 1u) << ::testing::PrintToString(all);
    GameObject* ok = f.Find("Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetComponent<Marker>()->value, 7);
  }
}

// Text that does not parse is refused as a whole, unlike the faults above, which cost only the
// part they are in.
TEST(SceneFileTest, BadJsonNamesLineAndColumnAndBuildsNothing) {
  Fixture f;
  const size_t before = f.world.ObjectCount();
  // The second line is two spaces and then {"name": "A",}. The comma is at column 15, so the brace
  // found where another key should start is at column 16.
  SceneLoadResult r = f.Read("{\"objects\": [\n  {\"name\": \"A\",}\n]}", "Scenes/Case.scene.json");
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].Message(),
            "Scenes/Case.scene.json: line 2, column 16: objects[0]: bad JSON: syntax error while parsing object key - unexpected '}'; "
            "expected string literal");
  // The first object looks complete up to the stray comma, so an equal count shows that nothing
  // was built before the error was found.
  EXPECT_EQ(f.world.ObjectCount(), before);
}

}  // namespace
