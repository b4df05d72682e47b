/*
 * Checks each map scene under assetDir/Scenes by loading it into a world of its own and asking
 * AquaWorldManagerR for the identifiers used more than once. The object paths gathered beforehand
 * turn each such identifier into one error line. A missing folder, or a scene that cannot be read
 * or loaded, adds no error here.
 */
#include "game/flow/MapValidation.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ScratchWorld.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneReader.h"
#include "game/flow/AquaWorldManagerR.h"
#include "game/flow/DataIdentifierR.h"

std::vector<std::string> ValidateMapIdentifiers(const std::string& assetDir) {
  namespace fs = std::filesystem;
  static const std::string kSuffix = ".scene.json";
  std::error_code ec;
  const fs::path scenes = fs::path(assetDir) / "Scenes";
  if (!fs::is_directory(scenes, ec)) return {};
  std::vector<std::string> files;
  for (fs::directory_iterator it(scenes, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(ec) && name.size() > kSuffix.size() && name.ends_with(kSuffix))
      files.push_back("Scenes/" + name);
  }
  // Directory order is unspecified; sorting keeps the error list the same from run to run.
  std::sort(files.begin(), files.end());

  std::vector<std::string> errors;
  for (const std::string& file : files) {
    std::string text;
    if (!engine::Resources::ReadFile((fs::path(assetDir) / file).string(), text)) continue;
    engine::LogCapture quiet;  // validate_assets reports the file's own load errors
    // A new world per file keeps one scene's identifiers from counting as duplicates of another's.
    engine::ScratchWorld scratch;
    engine::World& world = scratch.world();
    engine::Resources resources(world, assetDir);
    engine::SceneReader reader(world, &resources, file);
    if (!reader.ReadText(text).ok) continue;
    // The same collection the map's world manager makes at run time.
    engine::GameObject* holder = world.CreateGameObject("Map Validation");
    auto* manager = holder->AddComponent<AquaWorldManagerR>();
    std::map<std::string, std::vector<std::string>> owners;
    for (DataIdentifierR* id : world.FindObjectsOfType<DataIdentifierR>(true))
      owners[id->UniqueID].push_back(id->gameObject()->Path());
    for (const std::string& dup : manager->CollectIdentifiers()) {
      std::string who;
      // Paths are joined with commas: objects Tank/A and Tank/B sharing "t1" end the line with:
      // "t1" is used by Tank/A, Tank/B.
      for (const std::string& path : owners[dup]) who += (who.empty() ? "" : ", ") + path;
      errors.push_back(file + ": duplicatedDataIdentifiers: \"" + dup + "\" is used by " + who);
    }
  }
  return errors;
}
