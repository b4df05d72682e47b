#pragma once
// Where the debug tools write: a folder inside the profile, never a drive path.
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace DebugFiles {

// PROFILE/folder, made when missing. Nothing (logged) for a folder that is absolute or climbs
// out of the profile, or that cannot be made.
std::optional<std::string> FolderInProfile(engine::World& world, const std::string& folder);

}  // namespace DebugFiles
