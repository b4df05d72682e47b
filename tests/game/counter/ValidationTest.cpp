// The counter check of the asset validator: a counter with fewer queue slots than the first
// sale's five buyers is warned about; the game's own counter is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "game/facilities/CounterValidation.h"

namespace {

// Writes counter templates with three, five and eight slots into a temporary asset folder, runs
// the validator over it and expects a single line, about the shortest. Each slot reference, q0, q1
// and so on, is matched by a child with the same id, so the number of slots is what sets the
// templates apart.
std::string CounterWithSlots(int slots) {
  std::string refs, children;
  for (int i = 0; i < slots; ++i) {
    refs += std::string(i ? ", " : "") + "{\"ref\": \"q" + std::to_string(i) + "\"}";
    children += std::string(i ? ", " : "") + "{\"name\": \"Slot\", \"id\": \"q" + std::to_string(i) + "\"}";
  }
  return "{\"root\": {\"name\": \"Desk\", \"components\": [{\"type\": \"CashierDeskR\", \"fields\": {\"queuePositions\": [" + refs +
         "]}}], \"children\": [" + children + "]}}";
}

TEST(CounterValidation, ACounterWithFewerThanFiveSlotsIsWarnedAboutAndTheGamesCounterIsNot) {
  namespace fs = std::filesystem;
  // The random number keeps runs that share the temporary folder apart.
  const fs::path dir = fs::temp_directory_path() / ("counter-validation-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir / "Templates" / "Shops");
  // Five is the smallest count that passes. Each stream is a temporary that closes at the end of
  // its statement, so the files are complete before the validator reads them.
  for (auto [name, slots] : {std::pair{"Short", 3}, {"Five", 5}, {"Long", 8}})
    std::ofstream(dir / "Templates" / "Shops" / (std::string(name) + ".template.json")) << CounterWithSlots(slots);

  const std::vector<std::string> lines = ValidateCounters(dir.string());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Templates/Shops/Short.template.json"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("CashierDeskR.queuePositions"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("3 slots"), std::string::npos) << lines[0];
  fs::remove_all(dir);

  EXPECT_TRUE(ValidateCounters(AQUARIUM_ASSET_DIR).empty()) << "the game's own counter";
  // A folder that doesn't exist gives no lines.
  EXPECT_TRUE(ValidateCounters((dir / "missing").string()).empty());
}

}  // namespace
