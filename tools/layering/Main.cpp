// layering ROOT: fails when a file of one layer includes a header of a layer above it.
#include <iostream>

#include "tools/layering/Layering.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: layering SOURCE_ROOT\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  if (!std::filesystem::is_directory(root / "engine")) {
    std::cerr << "layering: " << root.string() << " has no engine/ folder\n";
    return 2;
  }
  const auto violations = layering::CheckLayering(root, layering::ProjectLayers());
  for (const auto& v : violations) std::cerr << v.file << ":" << v.line << ": " << v.message << "\n";
  if (!violations.empty()) {
    std::cerr << "layering: " << violations.size() << " include(s) against the layering\n";
    return 1;
  }
  std::cout << "layering: every include points down\n";
  return 0;
}
