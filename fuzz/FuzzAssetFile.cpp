// One asset file of the kind FUZZ_KIND names, read as the game and the validator read it: every
// component and data asset type is linked in, and paths inside the file reach the real assets/.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/SceneReader.h"

namespace {

enum Kind { kScene = 0, kTemplate = 1, kDataAsset = 2, kSprite = 3 };
constexpr Kind kKind = static_cast<Kind>(FUZZ_KIND);

// A folder whose entries are links to the real asset folders, plus Fuzz/ for the input itself.
std::string MakeRoot() {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "aquarium-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  for (const auto& entry : fs::directory_iterator(AQUARIUM_ASSET_DIR))
    fs::create_symlink(entry.path(), fs::path(pattern) / entry.path().filename());
  fs::create_directory(fs::path(pattern) / "Fuzz");
  return pattern;
}

const char* Extension() {
  switch (kKind) {
    case kScene: return ".scene.json";
    case kTemplate: return ".template.json";
    case kDataAsset: return ".asset.json";
    case kSprite: return ".sprite.json";
  }
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = [] {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetInfoEnabled(false);
    return MakeRoot();
  }();
  static const bool cleanUp = [] {
    std::atexit([] { std::filesystem::remove_all(root); });
    return true;
  }();
  (void)cleanUp;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string file = std::string("Fuzz/Input") + Extension();
  engine::World world;
  world.MakeCurrent();
  engine::Resources resources(world, root);
  std::string why;
  if (kKind == kScene) {
    // Under an inactive object, as the validator reads scenes: nothing wakes up.
    engine::GameObject* staging = world.CreateGameObject("Fuzz");
    staging->SetActive(false);
    engine::SceneReader(world, &resources, file).ReadText(text, staging->transform());
  } else {
    std::ofstream(root + "/" + file, std::ios::binary | std::ios::trunc) << text;
    if (kKind == kTemplate) resources.LoadTemplate("Fuzz/Input", &why);
    else if (kKind == kDataAsset) resources.LoadUntyped("Fuzz/Input", typeid(engine::DataAsset), &why);
    else resources.LoadUntyped("Fuzz/Input", typeid(engine::Sprite), &why);
  }
  return 0;
}
