#pragma once
// The aquarium command line, parsed into plain options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/profile/DateTime.h"
#include "services/sdk/AdFill.h"

namespace app {

struct ScreenshotRequest {
  std::string file;
  double seconds = 0;
};

struct Options {
  std::string profileDir;  // empty: the user's data folder
  std::string assetDir;    // empty: the built-in default
  bool headless = false;
  std::optional<double> seconds;
  std::optional<uint64_t> seed;
  bool autoplay = false;
  std::string inputFile;
  std::string recordFile;
  std::optional<ScreenshotRequest> screenshot;
  int width = 540;
  int height = 960;
  bool stats = false;
  sdk::AdFill ads = sdk::AdFill::Fill;  // how the stand-in ad networks answer
  std::optional<DateTime> clock;  // the game's clock starts at this local time instead of the wall clock's
  std::string scene;  // boot into this scene instead of the game's first one (tools, demos)
  // "aquarium prefs ...": the words after "prefs".
  bool prefsCommand = false;
  std::vector<std::string> prefsArgs;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when parsing succeeded
  bool help = false;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
// $XDG_DATA_HOME/aquarium, else ~/.local/share/aquarium.
std::string DefaultProfileDir();

}  // namespace app
