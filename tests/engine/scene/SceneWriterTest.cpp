/*
 * Reads scene text into a World, writes the objects back as JSON and checks that the output is
 * stable and its references have the expected form. The round trip runs twice in separate worlds,
 * with the first output as the second input, and both outputs must be equal. Output is not
 * compared with the source text, because the writer picks its own ids and expands template
 * instances. The last test writes one object by itself to see what becomes of a reference leading
 * out of it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/SceneWriter.h"
#include "tests/engine/resources/TempAssets.h"
#include "tests/engine/scene/TestComponents.h"

using namespace engine;
using namespace scene_test;
using testing_assets::TempAssets;

namespace {

// A refers to ids declared further down, so references can be resolved only after the later
// objects are known. The two objects named C make the writer tell equal names apart, and the null
// in the list has to keep its place.
const char* kScene = R"({"objects": [
  {"name": "A", "tag": "Player", "layer": 4, "position": [1, 0.1, -2], "rotation": [10, 45, 0], "scale": [1, 2, 1],
   "components": [{"type": "Probe", "fields": {
     "flag": true, "count": 3, "big": -5, "speed": 0.3, "precise": 0.1, "title": "t", "v2": [0.5, 1], "v3": [1, 2, 3],
     "v4": [0, 0, 0, 1], "turn": [0, 30, 0], "tint": "#10203040", "mood": 2, "numbers": [1, 2],
     "stats": [{"name": "x", "value": 1}], "main": {"name": "m"}, "note": "Texts/hello",
     "target": {"ref": "c"}, "anchor": {"ref": "b"}, "peer": {"ref": "second"},
     "list": [{"ref": "b", "path": "Inner"}, null, {"asset": "Templates/Fish"}, {"ref": "c2"}]}},
     {"type": "Marker", "enabled": false, "fields": {"value": 2}}]},
  {"name": "B", "id": "b", "components": [{"type": "Probe"}, {"type": "Probe", "id": "second"}],
   "children": [{"name": "Inner", "active": false}]},
  {"name": "C", "id": "c"},
  {"name": "C", "id": "c2"},
  {"template": "Templates/Fish", "name": "Nemo", "overrides": {".": {"Probe": {"count": 8}}}}
]})";

// The root points at its child's component by an id local to the template, which must still lead
// to the right component once an instance is written into a scene.
const char* kFish = R"({"root": {"name": "Fish", "components": [{"type": "Probe", "fields": {"peer": {"ref": "fin"}}}],
  "children": [{"name": "Fin", "components": [{"type": "Probe", "id": "fin"}]}]}})";

struct Fixture {
  World world;
  Resources resources;
  explicit Fixture(const TempAssets& dir) : resources(world, dir.Root()) {}
  Json LoadAndWrite(const std::string& text) {
    SceneLoadResult r = SceneReader(world, &resources, "Scenes/Test.scene.json").ReadText(text);
    // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and this function
    // returns Json.
    EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors.front().Message());
    return SceneWriter(&resources).WriteScene(r.roots);
  }
};

TEST(SceneWriterTest, AWrittenSceneReadsBackAndWritesTheSame) {
  TempAssets dir;
  dir.Write("Texts/hello.txt", "hi");
  dir.Write("Templates/Fish.template.json", kFish);
  Fixture first(dir);
  const Json once = first.LoadAndWrite(kScene);
  // A second world ensures that nothing but the written text carries over from the first pass.
  Fixture second(dir);
  const Json twice = second.LoadAndWrite(SceneWriter::ToText(once));
  EXPECT_EQ(once, twice) << SceneWriter::ToText(once) << "\n---\n" << SceneWriter::ToText(twice);

  const Json& a = once["objects"][0];
  EXPECT_EQ(a["tag"], "Player");
  EXPECT_EQ(a["layer"], 4);
  EXPECT_EQ(a["position"], Json::parse("[1.0, 0.1, -2.0]"));
  EXPECT_EQ(a["rotation"], Json::parse("[10.0, 45.0, 0.0]"));
  const Json& probe = a["components"][0]["fields"];
  // speed is a float, and 0.3f widened to double is about 0.300000012. Equality with 0.3 therefore
  // needs the writer to emit the short decimal.
  EXPECT_EQ(probe["speed"], 0.3);
  // Ids from the source are not kept: "c" comes back as "C", taken from the object's name.
  EXPECT_EQ(probe["target"], Json::parse(R"({"ref": "C"})"));
  EXPECT_EQ(probe["anchor"], Json::parse(R"({"ref": "B"})"));
  EXPECT_EQ(probe["peer"], Json::parse(R"({"ref": "B.Probe"})"));  // not B's first Probe: the component gets an id
  // The id and path pair becomes a direct id for Inner, and the second C gets "C#2" because "C" is
  // taken.
  EXPECT_EQ(probe["list"], Json::parse(R"([{"ref": "Inner"}, null, {"asset": "Templates/Fish"}, {"ref": "C#2"}])"));
  EXPECT_EQ(probe["note"], "Texts/hello");
  EXPECT_EQ(a["components"][1]["enabled"], false);
  EXPECT_EQ(once["objects"][1]["components"][1]["id"], "B.Probe");
  EXPECT_EQ(once["objects"][1]["children"][0]["active"], false);
  // An instance is written out in full, its inner reference now by an id of this file.
  const Json& nemo = once["objects"][4];
  EXPECT_FALSE(nemo.contains("template"));
  // The override replaces the template's count, and the result is stored as a plain field.
  EXPECT_EQ(nemo["components"][0]["fields"]["count"], 8);
  EXPECT_EQ(nemo["components"][0]["fields"]["peer"], Json::parse(R"({"ref": "Fin"})"));
}

TEST(SceneWriterTest, ReferencesOutOfTheWrittenObjectsBecomeNullWithAWarning) {
  TempAssets dir;
  World world;
  GameObject* a = world.CreateGameObject("A");
  GameObject* b = world.CreateGameObject("B");
  a->AddComponent<Probe>()->target = b;
  SceneWriter writer;
  // Writes A alone; B lives in the same world but is not below A, so no id in the output could
  // name it.
  const Json doc = writer.WriteTemplate(*a);
  EXPECT_TRUE(doc["root"]["components"][0]["fields"]["target"].is_null());
  ASSERT_EQ(writer.Warnings().size(), 1u);
  EXPECT_EQ(writer.Warnings()[0], "a reference to B, outside the written objects, was written as null");
}

}  // namespace
