/*
 * Checks the folder text first, then finds the profile through the preference store, and only then
 * touches the disk, so a refused folder creates nothing.
 */
#include "services/debug/ProfileFolder.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace DebugFiles {

std::optional<std::string> FolderInProfile(engine::World& world, const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path relative(folder);
  bool climbs = false;
  // Compared part by part: "shots/../x" is refused, while a folder called "a..b" passes.
  for (const fs::path& part : relative)
    if (part == "..") climbs = true;
  if (folder.empty() || relative.is_absolute() || relative.has_root_name() || climbs ||
      folder.find(':') != std::string::npos) {
    engine::Log::Error("[Debug] '" + folder + "' is not a folder inside the profile");
    return std::nullopt;
  }
  auto* store = world.GetService<engine::PrefsStore>();
  if (!store || store->Path().empty()) {
    engine::Log::Error("[Debug] no profile folder to write " + folder + " in");
    return std::nullopt;
  }
  // The store's path names a file, so its parent is the profile folder.
  const fs::path dir = fs::path(store->Path()).parent_path() / relative;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // An existing folder sets no error, so calling again with the same folder succeeds.
  if (ec) {
    engine::Log::Error("[Debug] cannot make " + dir.string() + ": " + ec.message());
    return std::nullopt;
  }
  return dir.string();
}

}  // namespace DebugFiles
