#pragma once
// AssetValidator: loads every scene, template, data asset and sprite file under an asset folder
// in a fresh world, with nothing awake or rendered, and lists every problem found.
#include <string>
#include <vector>

namespace engine {

struct ValidationReport {
  size_t files = 0;                   // files checked
  std::vector<std::string> errors;    // "<file>: <object path>: <Component>.<field>: <what>"
  std::vector<std::string> warnings;
  bool Ok() const { return errors.empty(); }
};

// `folder` ("Engine") limits the check to the files under it; paths still start at assetDir.
ValidationReport ValidateAssets(const std::string& assetDir, const std::string& folder = "");

}  // namespace engine
