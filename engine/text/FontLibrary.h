#pragma once
// FontLibrary: the world's fonts by path, loaded once. A font that cannot be found is reported
// once in the log and replaced by a placeholder, so the screens still show where text goes.
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/Font.h"

namespace engine {

class World;

class FontLibrary {
 public:
  // The library of that world, made on first use.
  static FontLibrary& For(World& world);

  // Resource paths ("Fonts/DejaVuSans") are looked up through the world's Resources, then under
  // this folder, then among the system's DejaVu fonts; absolute paths are used as given.
  void SetAssetRoot(std::string dir) { assetRoot_ = std::move(dir); }
  const std::string& AssetRoot() const { return assetRoot_; }

  // By resource path or file path, with or without ".ttf". Never null.
  std::shared_ptr<Font> Get(std::string_view path);
  // DejaVu Sans: what labels without a font of their own use.
  std::shared_ptr<Font> Default();
  // Registers a font under a name (tests, fonts made in memory).
  void Add(std::string name, std::shared_ptr<Font> font) { fonts_[std::move(name)] = std::move(font); }
  // Logs, once per name, that a placeholder stands in for a font.
  void ReportPlaceholder(const Font& font);

  static constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
  static constexpr const char* kDefaultFont = "DejaVuSans.ttf";

 private:
  std::string Locate(std::string_view path) const;
  World* world_ = nullptr;
  std::string assetRoot_;
  std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
