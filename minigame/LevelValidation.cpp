#include "minigame/LevelValidation.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ScratchWorld.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "minigame/LevelData.h"
#include "minigame/PieceTemplates.h"
#include "minigame/PipeSolver.h"

std::vector<std::string> ValidatePipeLevels(const std::string& assetDir) {
  static const std::string kTable = "Datas/MiniGame/SheetLevelData";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(assetDir) / (kTable + ".asset.json"), ec)) return {};
  std::vector<std::string> errors;
  {
    engine::LogCapture quiet;  // validate_assets reports the file's own load errors
    engine::ScratchWorld scratch;
    scratch->Emplace<engine::Resources>(scratch.world(), assetDir);
    auto table = engine::Resources::Load<SheetLevelData>(kTable);
    PipeSolver::Shapes shapes;
    const bool havePieces = PieceTemplates::Shapes(shapes);
    if (!havePieces) errors.push_back(kTable + ": the piece templates under Templates/MiniGame are missing");
    for (int level = 1; table && level <= kSheetLevels; ++level) {
      const std::string where = kTable + ", Level" + std::to_string(level);
      const LevelData L = ReadLevel(*table, level, kTable);
      if (!L.Ok()) {
        errors.push_back(L.error);
        continue;
      }
      if (L.pipeDatas.empty() || !havePieces) continue;  // an empty level is an empty board
      const auto board = PipeSolver::StartingBoard(L, shapes);
      int sources = 0, targets = 0;
      for (const auto& p : board) {
        sources += p.type == PipeType::WaterSource;
        targets += p.type == PipeType::Target;
      }
      if (sources != 1) errors.push_back(where + ": " + std::to_string(sources) + " water sources, not one");
      if (targets < 1) errors.push_back(where + ": no target");
      if (sources == 1 && targets >= 1 && !PipeSolver::Solve(board).solved)
        errors.push_back(where + ": no turns of its pieces bring the water to a target");
    }
  }
  return errors;
}
