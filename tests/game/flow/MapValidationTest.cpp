// The map check of the asset validator: two objects of one scene sharing a save identifier are
// an error naming the scene, the identifier and both objects; the game's own scenes have none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "game/flow/MapValidation.h"

namespace {

std::string Tagged(const std::string& name, const std::string& id) {
  return "{\"name\": \"" + name + "\", \"components\": [{\"type\": \"DataIdentifierR\", \"fields\": {\"UniqueID\": \"" + id +
         "\"}}]}";
}

TEST(MapValidation, AnIdentifierSharedWithinASceneIsAnErrorAndAcrossScenesIsNot) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("map-validation-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir / "Scenes");
  std::ofstream(dir / "Scenes" / "Shore.scene.json")
      << "{\"objects\": [" << Tagged("Tank A", "aaaa") << ", " << Tagged("Tank B", "aaaa") << ", " << Tagged("Zone", "bbbb")
      << "]}";
  std::ofstream(dir / "Scenes" / "Reef.scene.json") << "{\"objects\": [" << Tagged("Zone", "bbbb") << "]}";

  const std::vector<std::string> errors = ValidateMapIdentifiers(dir.string());
  ASSERT_EQ(errors.size(), 1u);
  for (const char* part : {"Scenes/Shore.scene.json", "duplicatedDataIdentifiers", "\"aaaa\"", "Tank A", "Tank B"})
    EXPECT_NE(errors[0].find(part), std::string::npos) << part << " in " << errors[0];
  fs::remove_all(dir);

  EXPECT_TRUE(ValidateMapIdentifiers(AQUARIUM_ASSET_DIR).empty()) << "the game's own scenes";
}

}  // namespace
