// Reading and writing scene files: what a map load costs per object, and what a template
// instance in a file costs next to a plain Instantiate.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/SceneWriter.h"

using namespace engine;

namespace {

// Times reading scene text into a world, reading the same number of tanks as template instances,
// instantiating that template directly, and writing a loaded scene back to text. The scene JSON is
// generated in memory before the timed loops, while the template is loaded from a temporary
// directory. The reading and instantiating loops unload their objects inside the timed loop, so
// their figures include teardown and the world does not grow from pass to pass. The writing loop
// serialises one loaded scene again and again.
struct Stat {
  std::string name;
  int value = 0;
  void VisitFields(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "value", value);
  }
};

class BenchTank : public Component {
 public:
  int capacity = 0;
  float speed = 0;
  Vector3 offset{0};
  Color tint;
  std::vector<Stat> stats;
  Ref<GameObject> door;
  // These names are the JSON keys used by both SceneText and kTankTemplate, so renaming one means
  // changing all three places.
  void VisitFields(FieldVisitor& v) override {
    Field(v, "capacity", capacity);
    Field(v, "speed", speed);
    Field(v, "offset", offset);
    Field(v, "tint", tint);
    Field(v, "stats", stats);
    Field(v, "door", door);
  }
};
ENGINE_COMPONENT(BenchTank);

// N tanks, each with a door child that its component points at.
std::string SceneText(int n, bool instances) {
  Json objects = Json::array();
  for (int i = 0; i < n; ++i) {
    // Ids differ per tank within the one scene text, so tank 3 refers to "door3" and its component
    // points at its own child.
    const std::string id = "door" + std::to_string(i);
    if (instances) {
      // The override replaces the template's capacity of 4 with i, giving the instance the same
      // field values as the plain tank written below.
      objects.push_back({{"template", "Templates/Tank"}, {"position", {i, 0, 0}},
                         {"overrides", {{".", {{"BenchTank", {{"capacity", i}}}}}}}});
      continue;
    }
    Json tank = {{"name", "Tank " + std::to_string(i)},
                 {"position", {i, 0, 0}},
                 {"components", Json::array({{{"type", "BenchTank"},
                                              {"fields", {{"capacity", i}, {"speed", 1.5}, {"offset", {0, 1, 0}},
                                                          {"tint", "#ff8800"},
                                                          {"stats", Json::array({{{"name", "a"}, {"value", 1}}})},
                                                          {"door", {{"ref", id}}}}}}})},
                 {"children", Json::array({{{"name", "Door"}, {"id", id}}})}};
    objects.push_back(std::move(tank));
  }
  return Json{{"objects", objects}}.dump();
}

// Field values and the door child mirror the plain tank in SceneText. Keep the two in step, or the
// plain and instance benchmarks will no longer build comparable objects.
const char* kTankTemplate = R"({"root": {"name": "Tank", "id": "tank", "components": [{"type": "BenchTank", "fields": {
  "capacity": 4, "speed": 1.5, "offset": [0, 1, 0], "tint": "#ff8800", "stats": [{"name": "a", "value": 1}],
  "door": {"ref": "door"}}}], "children": [{"name": "Door", "id": "door"}]}})";

struct BenchAssets {
  std::string root;
  BenchAssets() {
    root = (std::filesystem::temp_directory_path() / "aquarium-scene-bench").string();
    std::filesystem::create_directories(root + "/Templates");
    // The directory must exist first, because ofstream does not create it. The temporary stream
    // closes at the end of this statement, so the file is complete before anything loads it.
    std::ofstream(root + "/Templates/Tank.template.json") << kTankTemplate;
  }
  ~BenchAssets() {
    std::error_code ec;
    // Uses the non-throwing overload, since this runs in a destructor.
    std::filesystem::remove_all(root, ec);
  }
};

void Unload(World& w) {
  for (GameObject* g : w.Roots(w.ActiveScene())) w.DestroyImmediate(g);
  w.RunEndOfFrame();  // compacts the world's object lists, as every frame does
}

void BM_ReadScene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = SceneText(n, false);
  World w;
  // The plain scene text names no templates, so this benchmark needs no asset directory behind its
  // Resources.
  Resources r(w, "/nonexistent");
  for (auto _ : state) {
    SceneLoadResult res = SceneReader(w, &r, "Scenes/Bench.scene.json").ReadText(text);
    benchmark::DoNotOptimize(res.roots.data());
    // Runs inside the timed loop, so the reported time covers loading and destroying; without it
    // each pass would add another n tanks to the world.
    Unload(w);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReadScene)->Arg(100)->Arg(1000);

void BM_ReadSceneOfTemplateInstances(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = SceneText(n, true);
  // Declared before the world and Resources, so the directory is deleted only after both are gone.
  BenchAssets assets;
  World w;
  Resources r(w, assets.root);
  for (auto _ : state) {
    SceneLoadResult res = SceneReader(w, &r, "Scenes/Bench.scene.json").ReadText(text);
    benchmark::DoNotOptimize(res.roots.data());
    Unload(w);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReadSceneOfTemplateInstances)->Arg(100)->Arg(1000);

void BM_InstantiateTemplate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BenchAssets assets;
  World w;
  Resources r(w, assets.root);
  // Loaded before timing starts, so the loop pays for cloning and unloading but not for reading or
  // parsing the template file.
  GameObject* tank = r.LoadAsset<GameObject>("Templates/Tank");
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(w.Instantiate(*tank));
    Unload(w);
  }
  // An item is one tank, which is two game objects: the tank and its door.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_InstantiateTemplate)->Arg(100)->Arg(1000);

void BM_WriteScene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World w;
  Resources r(w, "/nonexistent");
  // The loaded objects stay alive for the whole run, because every pass writes from the same
  // res.roots.
  SceneLoadResult res = SceneReader(w, &r, "Scenes/Bench.scene.json").ReadText(SceneText(n, false));
  for (auto _ : state) {
    // Each pass covers both building the document from the objects and turning it into text.
    const std::string text = SceneWriter::ToText(SceneWriter(&r).WriteScene(res.roots));
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WriteScene)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
