#include "minigame/PieceTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "minigame/Pipe.h"

namespace PieceTemplates {

std::array<engine::GameObject*, 4> Load() {
  // The order of PipeType.
  static const char* const kNames[4] = {"WaterSourcePipe", "StraightPipe", "CurvyPipe", "TargetPipe"};
  std::array<engine::GameObject*, 4> out{};
  for (size_t t = 0; t < out.size(); ++t)
    out[t] = engine::Resources::Load<engine::GameObject>(std::string("Templates/MiniGame/") + kNames[t]);
  return out;
}

bool Shapes(PipeSolver::Shapes& out) {
  const auto templates = Load();
  bool all = true;
  for (size_t t = 0; t < templates.size(); ++t) {
    if (templates[t]) out[t] = Pipe::ShapeOf(*templates[t]);
    else all = false;
  }
  return all;
}

}  // namespace PieceTemplates
