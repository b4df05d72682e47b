#pragma once
// PipeSolver: the fewest taps that carry water from the source to a target, as a shortest path
// over (piece, side water enters by): passing a piece costs the quarter turns that make its ends
// meet both neighbours. Used by the level tool to prove a board solvable and by the autopilot to
// play one from the pieces it sees.
#include <vector>

#include <array>

#include "minigame/LevelData.h"
#include "minigame/PipeGrid.h"

namespace PipeSolver {

struct Step {
  int piece = 0;  // index into the pieces given
  int taps = 0;   // quarter turns to make
};

struct Solution {
  bool solved = false;
  // The path from the source to the target, with the taps each piece needs.
  std::vector<Step> path;
  int turns = 0;
};

// The open ends of each piece type's template, by PipeType.
using Shapes = std::array<PipeGrid::PieceShape, 4>;
// A read level's board as the game builds it: every piece with a template, at its start yaw.
std::vector<PipeGrid::GridPiece> StartingBoard(const LevelData& level, const Shapes& shapes);

// Taps that turn a piece of `shape` at yaw `yaw` until its ends are exactly {a, b}; -1 if none.
int TapsToJoin(const PipeGrid::PieceShape& shape, float yaw, Side a, Side b);
Solution Solve(const std::vector<PipeGrid::GridPiece>& pieces);
// The pieces as they would stand after the solution's taps.
std::vector<PipeGrid::GridPiece> Applied(std::vector<PipeGrid::GridPiece> pieces, const Solution& s);

}  // namespace PipeSolver
