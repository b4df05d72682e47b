/*
 * Turns piece positions and yaws into a graph of joined cells and floods it from the sources.
 * OpenEnds turns a template's sides by the piece's yaw, Links pairs ends that face each other
 * across a cell edge, and Wet walks those links. Pieces are named by their index in the list, so
 * Wet needs the links made from the same list. The one thing kept between calls is the constant
 * turn table inside Turned.
 */
#include "minigame/PipeGrid.h"

#include <cmath>
#include <map>
#include <utility>

namespace PipeGrid {

engine::Vector3 CellPosition(int row, int column) {
  return {static_cast<float>(column) - kColumnShift, 0.0f, -static_cast<float>(row)};
}

float YawOf(const engine::Quaternion& q) {
  const engine::Vector3 f = q * engine::Vector3(0, 0, 1);
  float yaw = std::atan2(f.x, f.z) * 180.0f / 3.14159265358979f;
  // atan2 gives -180 to 180, so a yaw of -90 becomes 270 here.
  if (yaw < 0) yaw += 360.0f;
  // A tiny negative yaw plus 360 can round to exactly 360 in a float, which has to read as 0.
  return yaw >= 360.0f ? yaw - 360.0f : yaw;
}

bool IsRightAngle(float yawDegrees) {
  // The remainder is near 0 just past a right angle and near 90 just short of one: 90.03 leaves
  // 0.03 and 89.97 leaves 89.97, and both pass.
  const float r = std::fmod(std::fabs(yawDegrees), 90.0f);
  return r <= kRightAngleTolerance || r >= 90.0f - kRightAngleTolerance;
}

int QuarterTurns(float yawDegrees) {
  // Rounds to the nearest quarter, then wraps: 359.98 gives 4 and so 0, while -90 gives -1, which
  // the next line lifts to 3.
  const int q = static_cast<int>(std::lround(yawDegrees / 90.0f)) % 4;
  return q < 0 ? q + 4 : q;
}

std::optional<Side> SideOf(const engine::Vector3& offset) {
  const float ax = std::fabs(offset.x), az = std::fabs(offset.z);
  if (ax < 1e-4f && az < 1e-4f) return std::nullopt;
  // The longer axis decides; an exact diagonal falls through to North or South.
  if (ax > az) return offset.x > 0 ? Side::East : Side::West;
  return offset.z > 0 ? Side::North : Side::South;
}

engine::Vector3 SideVector(Side s) {
  switch (s) {
    case Side::North: return {0, 0, 1};
    case Side::East: return {1, 0, 0};
    case Side::South: return {0, 0, -1};
    case Side::West: return {-1, 0, 0};
  }
  return {0, 0, 0};
}

Side Opposite(Side s) { return static_cast<Side>((static_cast<int>(s) + 2) % 4); }

Side Turned(Side s, int quarterTurns) {
  // Asked of the engine's own rotation, so the grid turns the way a piece's transform does.
  static const std::array<std::array<Side, 4>, 4> table = [] {
    // Dereferencing SideOf's result holds because a unit side vector turned by whole quarters
    // still has a length of about 1 along one axis, far above the 1e-4 cut-off.
    std::array<std::array<Side, 4>, 4> t{};
    for (int q = 0; q < 4; ++q)
      for (int side = 0; side < 4; ++side)
        t[q][side] = *SideOf(engine::math::Euler(0.0f, 90.0f * static_cast<float>(q), 0.0f) * SideVector(static_cast<Side>(side)));
    return t;
  }();
  // The double modulo brings negative turns into 0..3, so -1 reads row 3.
  return table[static_cast<size_t>(((quarterTurns % 4) + 4) % 4)][static_cast<size_t>(s)];
}

void Step(Side s, int& row, int& column) {
  // Rows grow towards negative z, so North, which is positive z, lowers the row number.
  switch (s) {
    case Side::North: --row; break;
    case Side::East: ++column; break;
    case Side::South: ++row; break;
    case Side::West: --column; break;
  }
}

float StartYaw(PipeType type, PipeStatus status) {
  switch (type) {
    case PipeType::WaterSource:
    case PipeType::Target: return 90;
    case PipeType::Straight: return 0;
    case PipeType::Curvy:
      switch (status) {
        case PipeStatus::TopRight: return 90;
        case PipeStatus::BottomLeft: return -180;
        case PipeStatus::BottomRight: return -90;
        default: return 0;
      }
  }
  return 0;
}

std::vector<Side> OpenEnds(const GridPiece& p) {
  std::vector<Side> ends;
  if (!p.shape || !IsRightAngle(p.yaw)) return ends;
  const int q = QuarterTurns(p.yaw);
  for (Side s : p.shape->ends) ends.push_back(Turned(s, q));
  return ends;
}

std::vector<std::vector<int>> Links(const std::vector<GridPiece>& pieces) {
  std::map<std::pair<int, int>, int> at;
  // emplace keeps the first piece listed for a cell; a second one on the same cell is never found
  // as a neighbour.
  for (size_t i = 0; i < pieces.size(); ++i) at.emplace(std::pair{pieces[i].row, pieces[i].column}, static_cast<int>(i));
  std::vector<std::vector<Side>> ends(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) ends[i] = OpenEnds(pieces[i]);
  std::vector<std::vector<int>> links(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (Side s : ends[i]) {
      int r = pieces[i].row, c = pieces[i].column;
      Step(s, r, c);
      auto it = at.find({r, c});
      if (it == at.end()) continue;
      const std::vector<Side>& other = ends[static_cast<size_t>(it->second)];
      for (Side o : other)
        if (o == Opposite(s)) {
          // A link needs an open end on both pieces. The break adds it once for this side, however
          // many ends match.
          links[i].push_back(it->second);
          break;
        }
    }
  }
  return links;
}

std::vector<bool> Wet(const std::vector<GridPiece>& pieces, const std::vector<std::vector<int>>& links) {
  std::vector<bool> wet(pieces.size(), false);
  std::vector<int> stack;
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].type == PipeType::WaterSource) {
      wet[i] = true;
      stack.push_back(static_cast<int>(i));
    }
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    for (int j : links[static_cast<size_t>(i)])
      if (!wet[static_cast<size_t>(j)]) {
        // Marking a piece when it is pushed, not when it is popped, puts it on the stack at most
        // once, so a closed loop of pipes still ends.
        wet[static_cast<size_t>(j)] = true;
        stack.push_back(j);
      }
  }
  return wet;
}

}  // namespace PipeGrid
