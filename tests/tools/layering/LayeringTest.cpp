// The layering check on tiny trees: what it lets through, what it names, and where.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

#include "tools/layering/Layering.h"

namespace {

// A source tree in a temporary folder of its own, deleted with the object. The root stays empty
// when the folder cannot be made, and the destructor then deletes nothing.
struct Tree {
  std::filesystem::path root;
  Tree() {
    char tmpl[] = "/tmp/layering-XXXXXX";
    if (mkdtemp(tmpl)) root = tmpl;
  }
  ~Tree() {
    if (!root.empty()) std::filesystem::remove_all(root);
  }
  void Write(const std::string& file, const std::string& text) {
    const auto path = root / file;
    // A file stream does not create folders, so the parents are made first.
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // check reads it.
    std::ofstream(path) << text;
  }
};

// One include line placed in one file, and whether the layers permit it.
struct Case {
  const char* file;
  const char* include;
  bool allowed;
};

TEST(LayeringTest, EachLayerSeesOnlyTheLayersBelowIt) {
  // From the bottom up the layers are engine, foundation, services, game, minigame and app. Angle
  // brackets and spaces around the "#" do not hide an include, while a commented-out one does not
  // count and a library header such as nlohmann/json.hpp is allowed.
  const Case cases[] = {
      {"engine/core/A.cpp", "#include \"engine/core/B.h\"", true},
      {"engine/core/A.cpp", "#include \"game/flow/Flow.h\"", false},
      {"engine/core/A.h", "#include <foundation/pool/Pool.h>", false},
      {"engine/core/A.cpp", "  #  include \"app/Game.h\"", false},
      {"engine/render/A.cpp", "#include \"services/ads/Ads.h\"", false},
      {"engine/render/A.cpp", "#include \"minigame/Board.h\"", false},
      {"engine/core/A.cpp", "#include <nlohmann/json.hpp>", true},
      {"engine/core/A.cpp", "// #include \"game/flow/Flow.h\"", true},
      {"foundation/gui/A.cpp", "#include \"engine/ui/Canvas.h\"", true},
      {"foundation/gui/A.cpp", "#include \"game/flow/Flow.h\"", false},
      {"foundation/gui/A.cpp", "#include \"services/ads/Ads.h\"", false},
      {"services/ads/A.cpp", "#include \"foundation/gui/Gui.h\"", true},
      {"services/ads/A.cpp", "#include \"game/flow/Flow.h\"", false},
      {"services/ads/A.cpp", "#include \"minigame/Board.h\"", false},
      {"game/flow/A.cpp", "#include \"services/ads/Ads.h\"", true},
      {"game/flow/A.cpp", "#include \"minigame/Board.h\"", false},
      {"game/flow/A.cpp", "#include \"app/Game.h\"", false},
      {"minigame/A.cpp", "#include \"game/flow/Flow.h\"", true},
      {"minigame/A.cpp", "#include \"app/Game.h\"", false},
      {"tools/validate/Main.cpp", "#include \"app/Game.h\"", false},
      {"app/Main.cpp", "#include \"minigame/Board.h\"", true},
  };
  for (const Case& c : cases) {
    // A fresh tree for each case keeps an earlier case's file out of the count.
    Tree tree;
    tree.Write(c.file, "// first line\n" + std::string(c.include) + "\n");
    const auto violations = layering::CheckLayering(tree.root, layering::ProjectLayers());
    if (c.allowed) {
      EXPECT_TRUE(violations.empty()) << c.file << ": " << c.include;
    } else {
      ASSERT_EQ(violations.size(), 1u) << c.file << ": " << c.include;
      EXPECT_EQ(violations[0].file, c.file);
      EXPECT_EQ(violations[0].line, 2);
    }
  }
}

TEST(LayeringTest, TheReportNamesTheFileTheLineAndTheHeader) {
  Tree tree;
  tree.Write("engine/nav/Nav.cpp", "#include \"engine/nav/Nav.h\"\n\n#include \"game/bots/Bot.h\"\n");
  tree.Write("engine/nav/Nav.h", "#pragma once\n");
  tree.Write("engine/nav/notes.txt", "#include \"game/bots/Bot.h\"\n");  // not a source file
  tree.Write("tests/engine/NavTest.cpp", "#include \"game/bots/Bot.h\"\n");  // tests see everything

  const auto violations = layering::CheckLayering(tree.root, layering::ProjectLayers());
  ASSERT_EQ(violations.size(), 1u);
  EXPECT_EQ(violations[0].file, "engine/nav/Nav.cpp");
  EXPECT_EQ(violations[0].line, 3);
  EXPECT_EQ(violations[0].header, "game/bots/Bot.h");
  EXPECT_EQ(violations[0].message, "includes game/bots/Bot.h, but engine/ may include only engine/");
}

TEST(LayeringTest, EveryBadIncludeOfEveryFileIsListedInPathOrder) {
  Tree tree;
  // Written out of order on purpose: the report must put engine/a before engine/z and foundation
  // last. Within Z.cpp the includes keep their order in the file, game before foundation, which
  // makes 1 + 2 + 1 = 4 entries.
  tree.Write("foundation/b/B.cpp", "#include \"app/Main.h\"\n");
  tree.Write("engine/z/Z.cpp", "#include \"game/G.h\"\n#include \"foundation/F.h\"\n");
  tree.Write("engine/a/A.cpp", "#include \"minigame/M.h\"\n");

  const auto violations = layering::CheckLayering(tree.root, layering::ProjectLayers());
  ASSERT_EQ(violations.size(), 4u);
  EXPECT_EQ(violations[0].file, "engine/a/A.cpp");
  EXPECT_EQ(violations[1].header, "game/G.h");
  EXPECT_EQ(violations[2].header, "foundation/F.h");
  EXPECT_EQ(violations[3].file, "foundation/b/B.cpp");
  // The message lists a layer's own folder first and then the one below it.
  EXPECT_EQ(violations[3].message,
            "includes app/Main.h, but foundation/ may include only foundation/, engine/");
}

}  // namespace
