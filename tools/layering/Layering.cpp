/*
 * Scans a source tree for includes that break a layer table and returns them as violations.
 * CheckLayering takes the layers in table order, collects the source files below each folder and
 * passes them one by one to CheckFile. That reads a file line by line, gets the header through
 * IncludedHeader and judges it by its first path segment alone. Findings gather in one shared
 * vector, so a violation never stops the scan.
 */
#include "tools/layering/Layering.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace layering {

namespace {

bool IsSourceFile(const std::filesystem::path& path) {
  static const std::vector<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".inl"};
  const std::string ext = path.extension().string();
  return std::find(kExtensions.begin(), kExtensions.end(), ext) != kExtensions.end();
}

std::string Joined(const std::vector<std::string>& folders) {
  std::string text;
  for (const std::string& folder : folders) {
    if (!text.empty()) text += ", ";
    text += folder + "/";
  }
  return text;
}

void CheckFile(const std::filesystem::path& root, const std::filesystem::path& path, const Layer& layer,
               const std::vector<Layer>& layers, std::vector<Violation>& out) {
  const std::string relative = std::filesystem::relative(path, root).generic_string();
  std::ifstream in(path);
  if (!in) {
    out.push_back({relative, 0, "", "could not be read"});
    return;
  }
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    const std::string header = IncludedHeader(text);
    const std::size_t slash = header.find('/');
    // No slash covers both a line that is no include, where the header is empty, and a header
    // without a folder, such as <vector>.
    if (slash == std::string::npos) continue;
    const std::string top = header.substr(0, slash);
    // Only the project's own folders are layers; <nlohmann/json.hpp> and the like are libraries.
    const bool isLayer =
        std::any_of(layers.begin(), layers.end(), [&](const Layer& other) { return other.folder == top; });
    if (!isLayer || top == layer.folder) continue;
    // In an engine/ file, "game/Foo.h" gives "game": a layer, not the file's own and not in
    // engine's empty list, so it is reported.
    if (std::find(layer.mayInclude.begin(), layer.mayInclude.end(), top) != layer.mayInclude.end()) continue;
    std::vector<std::string> visible = {layer.folder};
    visible.insert(visible.end(), layer.mayInclude.begin(), layer.mayInclude.end());
    out.push_back({relative, number, header,
                   "includes " + header + ", but " + layer.folder + "/ may include only " + Joined(visible)});
  }
}

}  // namespace

const std::vector<Layer>& ProjectLayers() {
  // A layer's own folder is not listed because CheckFile lets it through. No list names tools or
  // app, so including either from another layer is a violation.
  static const std::vector<Layer> kLayers = {
      {"engine", {}},
      {"foundation", {"engine"}},
      {"services", {"engine", "foundation"}},
      {"game", {"engine", "foundation", "services"}},
      {"minigame", {"engine", "foundation", "services", "game"}},
      {"tools", {"engine", "foundation", "services", "game", "minigame"}},
      {"app", {"engine", "foundation", "services", "game", "minigame"}},
  };
  return kLayers;
}

std::string IncludedHeader(const std::string& line) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  std::smatch match;
  if (!std::regex_search(line, match, kInclude)) return "";
  return match[1].str();
}

std::vector<Violation> CheckLayering(const std::filesystem::path& root, const std::vector<Layer>& layers) {
  std::vector<Violation> out;
  for (const Layer& layer : layers) {
    const std::filesystem::path folder = root / layer.folder;
    if (!std::filesystem::is_directory(folder)) continue;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file() && IsSourceFile(entry.path())) files.push_back(entry.path());
    }
    // Directory iteration has no specified order, so this sort is what fixes it within a layer.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) CheckFile(root, file, layer, layers, out);
  }
  return out;
}

}  // namespace layering
