/*
 * Finds the cheapest set of taps with Dijkstra's algorithm over pairs of a piece and the side
 * water enters it by. StartingBoard makes the piece list from a level, Solve searches it and
 * follows the recorded predecessors back from the target, and Applied adds the resulting turns to
 * the yaws. Steps name pieces by list index, so Applied must be given the same list, in the same
 * order, that was solved.
 */
#include "minigame/PipeSolver.h"

#include <algorithm>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <tuple>
#include <utility>

namespace PipeSolver {

std::vector<PipeGrid::GridPiece> StartingBoard(const LevelData& level, const Shapes& shapes) {
  std::vector<PipeGrid::GridPiece> board;
  for (const PipeData& d : level.pipeDatas) {
    if (!d.hasModel) continue;
    // The piece keeps a pointer into `shapes`, so that array must outlive the board.
    board.push_back({d.Row(), d.Column(), d.pipeType, &shapes[static_cast<size_t>(d.pipeType)],
                     PipeGrid::StartYaw(d.pipeType, d.pipeStatus)});
  }
  return board;
}

int TapsToJoin(const PipeGrid::PieceShape& shape, float yaw, Side a, Side b) {
  if (shape.ends.size() != 2) return -1;
  const int q = PipeGrid::QuarterTurns(yaw);
  // Tries 0 to 3 further quarters and takes the first fit, which is therefore the fewest. A
  // straight piece with ends North and South at yaw 0, asked for East and West, fits at k = 1.
  for (int k = 0; k < 4; ++k) {
    const Side e0 = PipeGrid::Turned(shape.ends[0], q + k), e1 = PipeGrid::Turned(shape.ends[1], q + k);
    if ((e0 == a && e1 == b) || (e0 == b && e1 == a)) return k;
  }
  return -1;
}

Solution Solve(const std::vector<PipeGrid::GridPiece>& pieces) {
  std::map<std::pair<int, int>, int> at;
  for (size_t i = 0; i < pieces.size(); ++i) at.emplace(std::pair{pieces[i].row, pieces[i].column}, static_cast<int>(i));
  auto neighbour = [&](int i, Side s) {
    int r = pieces[static_cast<size_t>(i)].row, c = pieces[static_cast<size_t>(i)].column;
    PipeGrid::Step(s, r, c);
    auto it = at.find({r, c});
    return it == at.end() ? -1 : it->second;
  };
  // A state is a piece entered from a side; it remembers how it was reached.
  using State = std::pair<int, int>;  // piece, entry side
  struct Reached {
    int cost;
    State from;
    int taps;
  };
  std::map<State, Reached> best;
  using Item = std::tuple<int, int, int>;  // cost, piece, side
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].type != PipeType::WaterSource) continue;
    for (Side s : PipeGrid::OpenEnds(pieces[i])) {
      const int j = neighbour(static_cast<int>(i), s);
      if (j < 0) continue;
      const State st{j, static_cast<int>(PipeGrid::Opposite(s))};
      if (!best.count(st)) {
        // An entry side of -1 marks the predecessor as a source, which is what stops the walk back
        // from the goal.
        best[st] = {0, {static_cast<int>(i), -1}, 0};
        open.emplace(0, j, st.second);
      }
    }
  }
  Solution out;
  State goal{-1, -1};
  while (!open.empty()) {
    auto [cost, i, side] = open.top();
    open.pop();
    const State st{i, side};
    // The queue cannot lower a cost in place, so a cheaper route adds a second entry; the dearer
    // one is dropped here when it comes up.
    if (best[st].cost < cost) continue;
    const PipeGrid::GridPiece& p = pieces[static_cast<size_t>(i)];
    const Side in = static_cast<Side>(side);
    if (p.type == PipeType::Target) {
      const std::vector<Side> ends = PipeGrid::OpenEnds(p);
      // A target is not turned: water must arrive at an end as it stands now. Costs leave the
      // queue in rising order, so the first target accepted is the cheapest.
      if (std::find(ends.begin(), ends.end(), in) != ends.end()) {
        goal = st;
        out.turns = cost;
        break;
      }
      continue;
    }
    if ((p.type != PipeType::Straight && p.type != PipeType::Curvy) || !p.shape) continue;
    for (int o = 0; o < 4; ++o) {
      const Side exit = static_cast<Side>(o);
      if (exit == in) continue;
      const int taps = TapsToJoin(*p.shape, p.yaw, in, exit);
      // No turn of this shape joins the two sides, as when a curve is asked to join opposite ones.
      if (taps < 0) continue;
      const int j = neighbour(i, exit);
      if (j < 0) continue;
      const State next{j, static_cast<int>(PipeGrid::Opposite(exit))};
      const int c = cost + taps;
      auto it = best.find(next);
      // An equal cost is turned down too, so moves that need no taps cannot circle for ever.
      if (it != best.end() && it->second.cost <= c) continue;
      best[next] = {c, st, taps};
      open.emplace(c, j, next.second);
    }
  }
  if (goal.first < 0) return out;
  // Back from the target; each state's taps belong to the piece it came from.
  std::vector<Step> path{{goal.first, 0}};
  for (State st = goal;;) {
    const Reached& r = best[st];
    if (r.from.second < 0) {
      path.push_back({r.from.first, 0});
      break;
    }
    path.push_back({r.from.first, r.taps});
    st = r.from;
  }
  std::reverse(path.begin(), path.end());
  // The shortest walk can in principle cross one piece twice, which no board can do; such a
  // walk is no solution.
  std::set<int> seen;
  // On the early return `turns` already holds the walk's cost while `path` is still empty, so
  // `solved` is the field that tells whether there is a solution.
  for (const Step& s : path)
    if (!seen.insert(s.piece).second) return out;
  out.solved = true;
  out.path = std::move(path);
  return out;
}

std::vector<PipeGrid::GridPiece> Applied(std::vector<PipeGrid::GridPiece> pieces, const Solution& s) {
  // The yaw may pass 360, which QuarterTurns wraps: 270 plus two taps is 450, five quarters, which
  // counts as one.
  for (const Step& step : s.path) pieces[static_cast<size_t>(step.piece)].yaw += 90.0f * static_cast<float>(step.taps);
  return pieces;
}

}  // namespace PipeSolver
