// validate_assets [ASSET_DIR]: loads every scene, template, data asset and sprite file under the
// folder (the source tree's assets/ by default) and prints every problem; exits 1 if any.
#include <cstdio>
#include <string>

#include "engine/scene/AssetValidator.h"
#include "game/facilities/CounterValidation.h"
#include "game/flow/MapValidation.h"
#include "game/profile/CatalogValidation.h"
#include "minigame/LevelValidation.h"

int main(int argc, char** argv) {
  std::string dir = AQUARIUM_ASSET_DIR;
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
    std::fprintf(stderr, "usage: validate_assets [ASSET_DIR]\n");
    return 2;
  }
  if (argc == 2) dir = argv[1];
  engine::ValidationReport report = engine::ValidateAssets(dir);
  // The game's own rules over its catalogs: unique IDs, references that resolve, sane numbers.
  for (std::string& e : ValidateCatalogs(dir)) report.errors.push_back(std::move(e));
  for (std::string& e : ValidateMapIdentifiers(dir)) report.errors.push_back(std::move(e));
  for (std::string& e : ValidatePipeLevels(dir)) report.errors.push_back(std::move(e));
  for (std::string& w : ValidateCounters(dir)) report.warnings.push_back(std::move(w));
  for (const std::string& w : report.warnings) std::printf("warning: %s\n", w.c_str());
  for (const std::string& e : report.errors) std::printf("error: %s\n", e.c_str());
  std::printf("%zu files checked, %zu errors, %zu warnings\n", report.files, report.errors.size(),
              report.warnings.size());
  return report.Ok() ? 0 : 1;
}
