/*
 * Resolves font paths to shared fonts and keeps every answer, placeholders included, in a map, so
 * asking for the same path again does no further search. A lookup tries that map first, then the
 * world's Resources, then the files Locate can find, and last makes a placeholder.
 */
#include "engine/text/FontLibrary.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace fs = std::filesystem;

FontLibrary& FontLibrary::For(World& world) {
  if (auto* lib = world.GetService<FontLibrary>()) return *lib;
  FontLibrary& lib = world.Emplace<FontLibrary>();
  lib.world_ = &world;
  return lib;
}

// Returns the first candidate that is a regular file, or an empty string. With asset root "/a",
// "Fonts/X" tries "/a/Fonts/X", "/a/Fonts/X.ttf", the same two without the root, then "X" and
// "X.ttf" in the system folder.
std::string FontLibrary::Locate(std::string_view path) const {
  std::vector<fs::path> candidates;
  const fs::path p(path);
  const bool hasExt = p.has_extension();
  auto add = [&](const fs::path& base) {
    candidates.push_back(base);
    if (!hasExt) candidates.push_back(fs::path(base).concat(".ttf"));
  };
  if (p.is_absolute()) {
    add(p);
  } else {
    if (!assetRoot_.empty()) add(fs::path(assetRoot_) / p.relative_path());
    add(p);
    // The engine's own fonts ship with the system; content may name them by file name alone.
    add(fs::path(kSystemFontDir) / p.filename());
  }
  // The overload taking an error code returns false for an unreadable path instead of throwing.
  std::error_code ec;
  for (const fs::path& c : candidates)
    if (fs::is_regular_file(c, ec)) return c.string();
  return {};
}

std::shared_ptr<Font> FontLibrary::Get(std::string_view path) {
  if (auto it = fonts_.find(path); it != fonts_.end()) return it->second;
  std::shared_ptr<Font> font;
  std::string error;
  if (auto* res = world_ ? world_->GetService<Resources>() : nullptr)
    font = std::static_pointer_cast<Font>(res->LoadUntyped(path, typeid(Font), &error));
  // An error text left by Resources is kept; "not found" fills in only when there was none.
  if (!font) {
    const std::string file = Locate(path);
    if (!file.empty()) font = Font::FromFile(file, &error);
    else if (error.empty()) error = "not found";
  }
  if (!font) {
    font = Font::Placeholder(std::string(path));
    Log::Error("[Font] Missing font '" + std::string(path) + "' (" + error + "): its text is drawn as boxes");
    reported_.insert(std::string(path));
  }
  if (font->IsPlaceholder()) ReportPlaceholder(*font);
  fonts_.emplace(std::string(path), font);
  return font;
}

void FontLibrary::ReportPlaceholder(const Font& font) {
  if (reported_.count(font.Name())) return;
  reported_.insert(font.Name());
  Log::Error("[Font] Missing font '" + font.Name() + "' (" + (font.Problem().empty() ? "not loaded" : font.Problem()) +
             "): its text is drawn as boxes");
}

std::shared_ptr<Font> FontLibrary::Default() { return Get(kDefaultFont); }

}  // namespace engine
