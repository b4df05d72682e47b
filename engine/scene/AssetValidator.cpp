/*
 * Loads each scene, template, data asset and sprite file found under a folder into a throwaway
 * world, and turns what the loaders return and log into two lists of distinct lines. Scenes go
 * straight through SceneReader; the other kinds go through Resources, by path without the
 * extension. One log capture spans the whole run, and each file looks only at the lines added
 * since its own turn began.
 */
#include "engine/scene/AssetValidator.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/SceneReader.h"

namespace engine {

namespace {

// The size test is strict, so a path that is nothing but the suffix does not match and pathOf
// never returns an empty path.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

ValidationReport ValidateAssets(const std::string& assetDir, const std::string& folder) {
  namespace fs = std::filesystem;
  ValidationReport report;
  std::error_code ec;
  if (!fs::is_directory(assetDir, ec)) {
    report.errors.push_back(assetDir + ": not a folder");
    return report;
  }
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(assetDir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) {
      std::string rel = fs::relative(it->path(), assetDir, ec).generic_string();
      // Prefix test. The added slash keeps folder "Engine" from also taking in
      // "Engine2/a.sprite.json".
      if (folder.empty() || rel.rfind(folder + "/", 0) == 0) files.push_back(std::move(rel));
    }
  std::sort(files.begin(), files.end());

  World* previous = World::Current();
  std::set<std::string> seen;
  auto add = [&](std::vector<std::string>& to, const std::string& line) {
    // One set serves both lists, so a scene error that was also logged as the same line is listed
    // once.
    if (seen.insert(line).second) to.push_back(line);
  };
  {
    LogCapture capture;  // everything the loaders log, kept out of the output
    World world;
    world.MakeCurrent();
    Resources resources(world, assetDir);
    // Scenes go under an inactive object: nothing wakes up, so no component needs its services.
    GameObject* staging = world.CreateGameObject("Validation");
    staging->SetActive(false);
    for (const std::string& file : files) {
      const size_t before = capture.Lines().size();
      const size_t errorsBefore = report.errors.size();
      std::string why;
      bool ok = true;
      auto pathOf = [&](std::string_view ext) { return file.substr(0, file.size() - ext.size()); };
      if (EndsWith(file, ".scene.json")) {
        std::string text;
        Json doc;
        LoadErrors errors;
        if (!Resources::ReadFile(assetDir + "/" + file, text)) errors.push_back({file, "", "", "cannot read the file"});
        else if (ParseJson(text, file, doc, errors)) errors = SceneReader(world, &resources, file).ReadScene(doc, staging->transform()).errors;
        for (const LoadError& e : errors) add(report.errors, e.Message());
      } else if (EndsWith(file, ".template.json")) {
        ok = resources.LoadUntyped(pathOf(".template.json"), typeid(GameObject), &why) != nullptr;
      } else if (EndsWith(file, ".asset.json")) {
        ok = resources.LoadUntyped(pathOf(".asset.json"), typeid(DataAsset), &why) != nullptr;
      } else if (EndsWith(file, ".sprite.json")) {
        ok = resources.LoadUntyped(pathOf(".sprite.json"), typeid(Sprite), &why) != nullptr;
      } else {
        continue;
      }
      ++report.files;
      for (size_t i = before; i < capture.Lines().size(); ++i) {
        const auto& [level, line] = capture.Lines()[i];
        if (level == LogLevel::Error) add(report.errors, line);
        else if (level == LogLevel::Warning) add(report.warnings, line);
      }
      // Compares list sizes, not log lines: if the loader's only error was already listed for an
      // earlier file, nothing was added, and this file still gets a line of its own.
      if (!ok && report.errors.size() == errorsBefore) add(report.errors, file + ": " + why);
    }
  }
  // Runs after the block above, when the validation world is already destroyed.
  if (previous) previous->MakeCurrent();
  return report;
}

}  // namespace engine
