/*
 * Finds template files under the asset directory's Templates folder, loads them into a scratch
 * world and returns a warning for each counter with fewer queue slots than the first sale's
 * buyers. Files that fail to load are skipped.
 */
#include "game/facilities/CounterValidation.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ScratchWorld.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/facilities/CashierDeskR.h"

std::vector<std::string> ValidateCounters(const std::string& assetDir) {
  namespace fs = std::filesystem;
  static const std::string kSuffix = ".template.json";
  std::error_code ec;
  const fs::path templates = fs::path(assetDir) / "Templates";
  if (!fs::is_directory(templates, ec)) return {};
  std::vector<std::string> files;
  // The error_code forms keep a failed directory step from throwing; the walk ends with the files
  // found so far.
  for (fs::recursive_directory_iterator it(templates, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string rel = fs::relative(it->path(), assetDir, ec).generic_string();
    if (it->is_regular_file(ec) && rel.size() > kSuffix.size() && rel.ends_with(kSuffix)) files.push_back(rel);
  }
  // Directory order is unspecified, so sorting keeps the warnings in the same order from run to
  // run.
  std::sort(files.begin(), files.end());

  std::vector<std::string> warnings;
  {
    // Declared first and so destroyed last, which keeps log lines from the scratch world's
    // teardown captured too.
    engine::LogCapture quiet;  // the loader's own lines belong to validate_assets
    engine::ScratchWorld scratch;
    engine::Resources resources(scratch.world(), assetDir);
    for (const std::string& file : files) {
      std::string why;
      // The loader takes the path without its suffix: "Templates/Shop.template.json" is passed as
      // "Templates/Shop".
      engine::GameObject* root = resources.LoadTemplate(file.substr(0, file.size() - kSuffix.size()), &why);
      if (!root) continue;  // validate_assets reports the file itself
      for (CashierDeskR* desk : root->GetComponentsInChildren<CashierDeskR>(true)) {
        if (desk->QueueCount() >= CashierDeskR::FIRST_CASH_CUSTOMER_NUM) continue;
        warnings.push_back(file + ": " + desk->gameObject()->Path() + ": CashierDeskR.queuePositions: " +
                           std::to_string(desk->QueueCount()) + " slots, fewer than the " +
                           std::to_string(CashierDeskR::FIRST_CASH_CUSTOMER_NUM) +
                           " buyers of the first sale; it then waits for a full queue instead");
      }
    }
  }
  return warnings;
}
