/*
 * Checks when SceneManager swaps one scene for another and what survives the swap. The Fixture
 * writes two good scenes and a broken one; each test loads First between frames, then asks for
 * another scene directly, through LoadSceneAsync or from a component's Update, and steps the world
 * where the swap has to wait for a frame. Witness components write their Awake and Destroy into a
 * shared list, which gives the order of the swap.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/resources/TempAssets.h"
#include "tests/engine/scene/TestComponents.h"

using namespace engine;
using namespace scene_test;
using testing_assets::TempAssets;

namespace {

// Loads another scene from its own Update, as a button or a trigger would.
class SceneSwitcher : public Component {
 public:
  // The scene to ask for on the next Update; empty means there is nothing to do.
  std::string next;
  void VisitFields(FieldVisitor& v) override { Field(v, "next", next); }

 protected:
  // Clearing next makes the request happen once. It also uses the component after LoadScene has
  // returned, so a load asked for here must not delete the object at once.
  void Update() override {
    if (!next.empty()) SceneManager::Of(World::Get()).LoadScene(next);
    next.clear();
  }
};
ENGINE_COMPONENT(SceneSwitcher);

constexpr float kStep = 1.0f / 60;

// The constructor's body runs after the members are built, so the files are written once the
// folder exists and before a test loads a scene.
struct Fixture {
  TempAssets dir;
  World world;
  Resources resources{world, dir.Root()};
  SceneManager scenes{world};
  Fixture() {
    dir.Write("Scenes/First.scene.json", R"({"objects": [
      {"name": "Old", "components": [{"type": "Witness"}, {"type": "SceneSwitcher"}]},
      {"name": "Keeper", "children": [{"name": "Heart", "components": [{"type": "Witness"}]}]}]})");
    dir.Write("Scenes/Second.scene.json", R"({"objects": [{"name": "New", "components": [{"type": "Witness"}]}]})");
    // The text stops inside the list: the file is found but cannot be parsed, unlike "Nope", which
    // has no file.
    dir.Write("Scenes/Broken.scene.json", "{\"objects\": [");
    // The list is static and outlives a test, so events left by an earlier one are dropped here.
    Witness::events.clear();
  }
};

TEST(SceneManagerTest, AsyncLoadReplacesTheSceneOnALaterFrameAndKeepsPersistentRoots) {
  Fixture f;
  LogCapture log;
  ASSERT_TRUE(f.scenes.LoadScene("First"));  // between frames: in place on return
  const Scene first = f.scenes.GetActiveScene();
  EXPECT_EQ(first.name, "First");
  EXPECT_TRUE(first.isLoaded);
  // A Ref turns false once its object is destroyed, so it can be tested after the swap, when a
  // plain pointer would dangle.
  Ref<GameObject> old = f.world.Find("Old");
  ASSERT_TRUE(old);
  EXPECT_EQ(old->Scene(), first.index);
  SceneManager::DontDestroyOnLoad(f.world.Find("Keeper/Heart"));  // keeps its root
  EXPECT_EQ(f.world.Find("Keeper")->Scene(), kPersistentScene);
  EXPECT_EQ(f.world.CreateGameObject("MadeInFirst")->Scene(), first.index);

  std::vector<std::string> loaded;
  // Listening starts after First was loaded, so only the load of Second is recorded.
  Subscription sub = f.scenes.OnSceneLoaded.Listen([&](const Scene& s) { loaded.push_back(s.name); });
  // Drops the Awake entries of First. What follows is the swap alone, and an entry for Heart would
  // show that the persistent root had been touched.
  Witness::events.clear();
  // The call only queues the load. Until the next frame the old scene, its objects and the active
  // scene stay as they were.
  auto op = f.scenes.LoadSceneAsync("Second");
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(op->progress, 0.0f);
  EXPECT_TRUE(old);
  EXPECT_EQ(f.scenes.GetActiveScene(), first);

  f.world.Frame(kStep);
  ASSERT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_EQ(op->progress, 1.0f);
  const Scene second = f.scenes.GetActiveScene();
  EXPECT_EQ(second.name, "Second");
  EXPECT_NE(second.index, first.index);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Second"}));
  EXPECT_EQ(log.Count("Loaded scene: Second"), 1u);
  EXPECT_FALSE(old);
  EXPECT_EQ(f.world.Find("MadeInFirst"), nullptr);
  ASSERT_NE(f.world.Find("New"), nullptr);
  EXPECT_EQ(f.world.Find("New")->Scene(), second.index);
  EXPECT_NE(f.world.Find("Keeper/Heart"), nullptr);
  // The old scene is gone before the new one wakes, so singletons never meet their successor.
  EXPECT_EQ(Witness::events, (std::vector<std::string>{"Destroy Old", "Awake New"}));
  // New objects join whichever scene is active, so this one lands in Second just as MadeInFirst
  // landed in First.
  EXPECT_EQ(f.world.CreateGameObject("MadeInSecond")->Scene(), second.index);

  // One more frame shows that the finished request is not carried out again.
  f.world.Frame(kStep);
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_NE(f.world.Find("Keeper/Heart"), nullptr);
}

// A plain LoadScene swaps at once between frames, but during a frame it has to wait, since the
// caller belongs to the scene being removed.
TEST(SceneManagerTest, LoadingFromAComponentOfTheSceneWaitsForTheEndOfTheFrame) {
  Fixture f;
  LogCapture log;
  ASSERT_TRUE(f.scenes.LoadScene("First"));
  f.world.Find("Old")->GetComponent<SceneSwitcher>()->next = "Second";
  f.world.Frame(kStep);  // the switcher's Update asks; its object is deleted after the frame's callbacks
  EXPECT_EQ(f.scenes.GetActiveScene().name, "Second");
  EXPECT_EQ(f.world.Find("Old"), nullptr);
  EXPECT_NE(f.world.Find("New"), nullptr);
}

// Runs both kinds of failure through both ways of loading. In each, the log names the scene, no
// listener is called and the old scene stays active with its objects.
TEST(SceneManagerTest, AMissingOrBrokenSceneLeavesTheCurrentOneInPlace) {
  struct Case {
    const char* name;
    bool async;
    const char* scene;
    const char* line;
  };
  const Case cases[] = {
      {"missing", false, "Nope", "[SceneManager] no scene 'Nope' (Scenes/Nope.scene.json)"},
      {"missing, async", true, "Nope", "[SceneManager] no scene 'Nope' (Scenes/Nope.scene.json)"},
      {"broken", false, "Broken", "[SceneManager] scene 'Broken' was not loaded; the current scene stays"},
      {"broken, async", true, "Broken", "[SceneManager] scene 'Broken' was not loaded; the current scene stays"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    LogCapture log;
    ASSERT_TRUE(f.scenes.LoadScene("First"));
    const Scene first = f.scenes.GetActiveScene();
    int loaded = 0;
    Subscription sub = f.scenes.OnSceneLoaded.Listen([&](const Scene&) { ++loaded; });
    if (c.async) {
      auto op = f.scenes.LoadSceneAsync(c.scene);
      f.world.Frame(kStep);
      // The second frame gives a late callback or swap the chance to show up in the checks below.
      f.world.Frame(kStep);
      // A failed load is still done, so code that waits for isDone goes on and has to look at
      // failed for the outcome.
      EXPECT_TRUE(op->isDone);
      EXPECT_TRUE(op->failed);
    } else {
      EXPECT_FALSE(f.scenes.LoadScene(c.scene));
    }
    EXPECT_TRUE(log.Contains(c.line)) << log.Joined();
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(f.scenes.GetActiveScene(), first);
    EXPECT_NE(f.world.Find("Old"), nullptr);
  }
}

}  // namespace
