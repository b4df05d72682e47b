// Every kind of asset file against every way its text can be wrong: the loaders refuse what they
// cannot read and go on, the validator lists it and goes on, and each message names the file and
// the place in it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/AssetValidator.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/resources/TempAssets.h"
#include "tests/engine/scene/TestComponents.h"

using namespace engine;
using namespace scene_test;
using testing_assets::TempAssets;

namespace {

// One kind of file, written around a slot "@" that the failure fills.
struct FileKind {
  const char* name;
  const char* file;
  const char* text;
  const char* path;  // the JSON path of the slot
  const char* field;  // the field label of the slot, as field errors name it
};
const FileKind kKinds[] = {
    {"scene", "Scenes/Case.scene.json",
     R"({"objects": [{"name": "Tank", "components": [{"type": "Probe", "fields": {"count": 1, "speed": @}}]}]})",
     "objects[0].components[0].fields.speed", "Probe.speed"},
    {"template", "Templates/Case.template.json",
     R"({"root": {"name": "Crab", "components": [{"type": "Probe", "fields": {"count": 1, "speed": @}}]}})",
     "root.components[0].fields.speed", "Probe.speed"},
    {"data asset", "Datas/Case.asset.json", R"({"type": "Recipe", "fields": {"ID": "soup", "Price": @}})", "fields.Price",
     "Recipe.Price"},
    {"sprite", "Sprites/Case.sprite.json", R"({"image": "Sprites/icon", "pixelsPerUnit": @})", "pixelsPerUnit",
     "Sprite.pixelsPerUnit"},
};

// One way of being wrong.
struct Failure {
  const char* name;
  const char* value;  // what fills the slot
  bool truncate;      // the file stops right after the slot
  bool unreadable;    // the whole file is refused (otherwise only the field is)
  const char* what;   // the message's last part
};
const Failure kFailures[] = {
    {"a number no double holds", "1e309", false, true, "bad JSON: the number 1e309 is out of range"},
    {"a negative one", "-4e400", false, true, "bad JSON: the number -4e400 is out of range"},
    {"bad syntax", "tru", false, true, "bad JSON: syntax error while parsing value - invalid literal"},
    {"truncated", "2", true, true, "bad JSON: syntax error while parsing object - unexpected end of input"},
    {"wrong type", R"("fast")", false, false, "got a string \"fast\""},
    {"a number the field cannot hold", "1e300", false, false, "the number 1e+300 is out of range"},
};

std::string TextOf(const FileKind& k, const Failure& f) {
  std::string text = k.text;
  const size_t slot = text.find('@');
  text.replace(slot, 1, f.value);
  if (f.truncate) text.resize(slot + std::string(f.value).size());
  return text;
}

// "line 1, column C" of the slot: where the value starts.
std::string PlaceOfSlot(const FileKind& k) { return "line 1, column " + std::to_string(std::string(k.text).find('@') + 1); }

std::string ExpectedStart(const FileKind& k, const Failure& f) {
  if (!f.unreadable) return std::string(k.file) + ": ";
  // Overflows point at the number itself; syntax errors where the reader gave up.
  if (std::string(f.what).find("out of range") != std::string::npos)
    return std::string(k.file) + ": " + PlaceOfSlot(k) + ": " + k.path + ": ";
  return std::string(k.file) + ": line 1, column ";
}

// The one error line about the slot, from whatever the loaders and readers reported.
std::string LineAbout(const std::vector<std::string>& lines, const FileKind& k, const Failure& f) {
  for (const std::string& line : lines)
    if (line.rfind(ExpectedStart(k, f), 0) == 0 && line.find(f.what) != std::string::npos) return line;
  return {};
}

// The image the sprite files name.
void WriteIcon(const TempAssets& dir) {
  std::ifstream icon(std::string(AQUARIUM_TEST_FIXTURES) + "/scene/Sprites/icon.png", std::ios::binary);
  std::stringstream bytes;
  bytes << icon.rdbuf();
  dir.Write("Sprites/icon.png", bytes.str());
}

struct Fixture {
  TempAssets dir;
  World world;
  Resources resources{world, dir.Root()};
  SceneManager scenes{world};
  Fixture() {
    WriteIcon(dir);
    dir.Write("Scenes/Home.scene.json", R"({"objects": [{"name": "Home"}]})");
  }
  // True when the file was taken (perhaps with errors), false when it was refused.
  bool Load(const FileKind& k) {
    const std::string file = k.file;
    const std::string path = file.substr(0, file.find('.'));
    if (file.starts_with("Scenes/")) return scenes.LoadScene(path.substr(7));
    std::string why;
    if (file.starts_with("Templates/")) return resources.LoadTemplate(path, &why) != nullptr;
    if (file.starts_with("Datas/")) return resources.LoadAsset<DataAsset>(path) != nullptr;
    return resources.LoadAsset<Sprite>(path) != nullptr;
  }
};

TEST(FileFailureTest, TheGameRefusesAnUnreadableFileNamingItsPlaceAndGoesOn) {
  for (const FileKind& k : kKinds)
    for (const Failure& f : kFailures) {
      SCOPED_TRACE(std::string(k.name) + ", " + f.name);
      Fixture fx;
      ASSERT_TRUE(fx.scenes.LoadScene("Home"));
      fx.dir.Write(k.file, TextOf(k, f));
      LogCapture log;
      EXPECT_EQ(fx.Load(k), !f.unreadable);
      std::vector<std::string> lines;
      for (const auto& [level, line] : log.Lines()) lines.push_back(line);
      for (const LoadError& e : fx.resources.TakeErrors()) lines.push_back(e.Message());
      for (const LoadError& e : fx.scenes.LastErrors()) lines.push_back(e.Message());
      const std::string line = LineAbout(lines, k, f);
      EXPECT_FALSE(line.empty()) << ::testing::PrintToString(lines);
      if (!f.unreadable) {
        EXPECT_NE(line.find(std::string(": ") + k.field + ": "), std::string::npos) << line;
      }
      // The game is still there: a refused scene leaves the one it had, and a good file still loads.
      if (f.unreadable) {
        EXPECT_NE(fx.world.Find("Home"), nullptr);
      }
      fx.dir.Write(k.file, TextOf(k, {"", "2", false, false, ""}));
      LogCapture quiet;
      fx.resources.ClearCache();
      EXPECT_TRUE(fx.Load(k));
    }
}

TEST(FileFailureTest, TheValidatorListsEveryUnreadableFileAndChecksTheRest) {
  for (const Failure& f : kFailures) {
    SCOPED_TRACE(f.name);
    TempAssets dir;
    for (const FileKind& k : kKinds) dir.Write(k.file, TextOf(k, f));
    WriteIcon(dir);
    dir.Write("Scenes/Zeta.scene.json", R"({"objects": [{"name": "Z", "components": [{"type": "Probe", "fields": {"cuont": 1}}]}]})");
    const ValidationReport report = ValidateAssets(dir.Root());
    EXPECT_EQ(report.files, 5u);
    for (const FileKind& k : kKinds) {
      SCOPED_TRACE(k.name);
      EXPECT_FALSE(LineAbout(report.errors, k, f).empty()) << ::testing::PrintToString(report.errors);
    }
    // The file after them was still read.
    EXPECT_NE(std::find(report.errors.begin(), report.errors.end(),
                        "Scenes/Zeta.scene.json: Z: Probe.cuont: unknown field (did you mean 'count'?)"),
              report.errors.end())
        << ::testing::PrintToString(report.errors);
  }
}

TEST(FileFailureTest, NestingDeeperThanAnyAssetIsRefusedNotFollowed) {
  Fixture fx;
  // Objects inside objects, deep enough that following them would exhaust the stack.
  std::string text = R"({"objects": [)";
  const int depth = 50000;
  for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  text += "]}";
  fx.dir.Write("Scenes/Deep.scene.json", text);
  LogCapture log;
  EXPECT_FALSE(fx.scenes.LoadScene("Deep"));
  EXPECT_TRUE(log.Contains("Scenes/Deep.scene.json: objects[0].children[0].children[0]")) << log.Joined().substr(0, 400);
  EXPECT_TRUE(log.Contains("bad JSON: nested deeper than 256 levels")) << log.Joined().substr(0, 400);
}

}  // namespace
