#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

// One layer of the source tree: its top folder and the top folders its files may include.
struct Layer {
  std::string folder;
  std::vector<std::string> mayInclude;
};

// An include that reaches up (or sideways) past what its layer may see.
struct Violation {
  std::string file;  // relative to the root, with '/' separators
  int line = 0;
  std::string header;  // as written between the quotes or brackets
  std::string message;
};

// The layers as docs/architecture.md draws them: app -> game/minigame/services -> foundation -> engine.
const std::vector<Layer>& ProjectLayers();

// The header an include line names, or empty when the line is not an include.
std::string IncludedHeader(const std::string& line);

// Reads every source file under each layer's folder below root, in path order so the report is stable.
// A folder of the table missing from root is skipped; an unreadable file is reported as a violation
// so that a check which could not look never passes.
std::vector<Violation> CheckLayering(const std::filesystem::path& root, const std::vector<Layer>& layers);

}  // namespace layering
