// The validator's check of the pipe levels: the shipped table passes; a table with an unreadable
// cell, a level without a source and a level no turns can win is reported level by level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "minigame/LevelValidation.h"

namespace {

namespace fs = std::filesystem;

TEST(LevelValidation, TheShippedLevelsPass) {
  EXPECT_EQ(ValidatePipeLevels(AQUARIUM_ASSET_DIR), std::vector<std::string>{});
}

TEST(LevelValidation, EveryFaultOfATableIsNamedWithItsLevel) {
  char tmpl[] = "/tmp/pipe-levels-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path dir = tmpl;
  fs::create_directories(dir / "Templates");
  fs::copy(fs::path(AQUARIUM_ASSET_DIR) / "Templates/MiniGame", dir / "Templates/MiniGame");
  fs::create_directories(dir / "Datas/MiniGame");
  // One row a level; the cells not given are empty ("0"), as level sheets hold them.
  auto row = [](std::vector<std::string> codes) {
    std::string r = "[{";
    for (int c = 0; c < 28; ++c)
      r += (c ? ", " : "") + std::string("\"Colume") + std::to_string(c + 1) + "\": \"" +
           (c < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(c)] : "0") + "\"";
    return r + "}]";
  };
  std::ofstream(dir / "Datas/MiniGame/SheetLevelData.asset.json")
      << "{\"type\": \"SheetLevelData\", \"fields\": {\"Level1\": " << row({"115", "125", "245"})
      << ", \"Level2\": " << row({"115", "12.5", "245"}) << ", \"Level3\": " << row({"0", "125", "245"})
      << ", \"Level4\": " << row({"115", "0", "245"}) << "}}";
  const std::vector<std::string> errors = ValidatePipeLevels(dir.string());
  fs::remove_all(dir);
  ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("Level2, row 1, Colume2: \"12.5\" is not a whole number"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Level3: 0 water sources"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("Level4: no turns"), std::string::npos) << errors[2];
}

}  // namespace
