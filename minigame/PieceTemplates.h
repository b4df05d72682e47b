#pragma once
// The four piece templates as the mini game's scene names them, for what builds or checks boards
// without that scene: the level tool, the asset validator, tests and benchmarks.
#include <array>

#include "minigame/PipeSolver.h"

namespace engine {
class GameObject;
}

namespace PieceTemplates {

// By PipeType, from the current world's resources; null where one is missing.
std::array<engine::GameObject*, 4> Load();
// Their open ends; false when a template is missing.
bool Shapes(PipeSolver::Shapes& out);

}  // namespace PieceTemplates
