#pragma once
// Water on the board's grid: which pieces' open ends meet, and which pieces that joins to the
// source. Two pieces are joined when each has an open end facing the other across the edge of
// their neighbouring cells, exactly where their connectors would touch; a piece in mid-turn
// has its ends between the grid's directions and so joins nothing. Plain data in and out: the
// board, the level tool and the tests share it.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "minigame/PipeTypes.h"

enum class Side { North = 0, East = 1, South = 2, West = 3 };

namespace PipeGrid {

// Cells sit one unit apart: column c, row r at world (c - 4, 0, -r); row 0 is the far (top) row.
constexpr float kColumnShift = 4;
// Yaws closer than this to a right angle count as one: a finished turn lands a hair off.
constexpr float kRightAngleTolerance = 0.05f;

engine::Vector3 CellPosition(int row, int column);
// The yaw of a rotation in degrees, 0..360, read from where it turns the forward axis.
float YawOf(const engine::Quaternion& q);
bool IsRightAngle(float yawDegrees);
// The nearest whole number of quarter turns, 0..3.
int QuarterTurns(float yawDegrees);
// The side an offset from a cell's centre points to; none for an offset on no axis.
std::optional<Side> SideOf(const engine::Vector3& offset);
engine::Vector3 SideVector(Side s);
Side Opposite(Side s);
// Where a piece's end at `s` points once the piece is turned by `quarterTurns` quarters.
Side Turned(Side s, int quarterTurns);
void Step(Side s, int& row, int& column);

// A piece's open ends at its template's orientation.
struct PieceShape {
  std::vector<Side> ends;
};

struct GridPiece {
  int row = 0;
  int column = 0;
  PipeType type = PipeType::Straight;
  const PieceShape* shape = nullptr;
  float yaw = 0;  // degrees
};

// The yaw a piece of the table starts at: a source or target a quarter turn on from its
// template, a curve by its code, a straight piece as its template lies whatever its code.
float StartYaw(PipeType type, PipeStatus status);

// Its ends as they point now; none while it turns.
std::vector<Side> OpenEnds(const GridPiece& p);
// For every piece, the pieces joined to it.
std::vector<std::vector<int>> Links(const std::vector<GridPiece>& pieces);
// For every piece, whether a chain of links joins it to a source (a source itself is wet).
std::vector<bool> Wet(const std::vector<GridPiece>& pieces, const std::vector<std::vector<int>>& links);

}  // namespace PipeGrid
