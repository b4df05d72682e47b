// pipe_levels [--out FILE] [--assets DIR]: makes the pipe mini game's 28 levels, from a board of
// 3 x 3 cells to one of 28 x 28 (the table's 28 columns), each from a fixed seed. A level is a
// winding path from the source on the left to the target on the right, laid with straight and
// curved pieces, in a field of loose pieces, all turned at random. Each is read back as the game
// reads it and solved: the fewest taps are printed, and a level the solver cannot finish (or
// finds already finished) is drawn again from the next seed.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "minigame/LevelData.h"
#include "minigame/PieceTemplates.h"
#include "minigame/PipeSolver.h"

namespace {

constexpr uint32_t kSeed = 20270101;
// Three is the smallest size that works: Walk keeps to columns 1 to size - 2, which at 3 is the
// single column 1.
constexpr int kFirstSize = 3;
constexpr int kLastSize = kSheetColumns;

struct Grid {
  int size = 0;
  std::vector<std::string> cells;  // row-major codes
  std::string& at(int r, int c) { return cells[static_cast<size_t>(r * size + c)]; }
};

// Both ends are included: Range leaves out its upper bound, hence hi + 1.
int Digit(engine::Random& rng, int lo, int hi) { return rng.Range(lo, hi + 1); }

// A self-avoiding walk from `from` to `to` inside columns 1 .. size-2, leaning towards the goal.
std::vector<std::pair<int, int>> Walk(engine::Random& rng, int size, std::pair<int, int> from, std::pair<int, int> to) {
  std::vector<std::vector<bool>> seen(static_cast<size_t>(size), std::vector<bool>(static_cast<size_t>(size), false));
  std::vector<std::pair<int, int>> path{from};
  // Cells stay marked even after the walk backs out of them, so each is entered at most once. That
  // makes the loop end, and as the allowed area is one connected block, the goal is reached before
  // the path runs empty.
  seen[static_cast<size_t>(from.first)][static_cast<size_t>(from.second)] = true;
  while (!path.empty() && path.back() != to) {
    auto [r, c] = path.back();
    std::vector<int> options;
    for (int s = 0; s < 4; ++s) {
      int nr = r, nc = c;
      PipeGrid::Step(static_cast<Side>(s), nr, nc);
      if (nr < 0 || nr >= size || nc < 1 || nc > size - 2) continue;
      if (seen[static_cast<size_t>(nr)][static_cast<size_t>(nc)]) continue;
      options.push_back(s);
    }
    if (options.empty()) {
      path.pop_back();
      continue;
    }
    // Mostly a random turn, sometimes straight for the goal: long winding paths, never endless.
    int pick = options[static_cast<size_t>(rng.Range(0, static_cast<int>(options.size())))];
    // About three times in ten the pick is replaced by the option nearest the goal in rows plus
    // columns; on a tie the first side tried stays.
    if (rng.Range(0, 100) < 30) {
      int bestD = 1 << 30;
      for (int s : options) {
        int nr = r, nc = c;
        PipeGrid::Step(static_cast<Side>(s), nr, nc);
        const int d = std::abs(nr - to.first) + std::abs(nc - to.second);
        if (d < bestD) bestD = d, pick = s;
      }
    }
    int nr = r, nc = c;
    PipeGrid::Step(static_cast<Side>(pick), nr, nc);
    seen[static_cast<size_t>(nr)][static_cast<size_t>(nc)] = true;
    path.push_back({nr, nc});
  }
  return path;
}

// The side of a that faces b. The two must be direct neighbours: rows are compared first, and
// equal cells would come out as West.
Side Toward(std::pair<int, int> a, std::pair<int, int> b) {
  if (b.first < a.first) return Side::North;
  if (b.first > a.first) return Side::South;
  return b.second > a.second ? Side::East : Side::West;
}

// The parts are joined as text, so Code(7, 2, 5) is "725"; each must stay a single digit.
std::string Code(int id, int type, int orientation) {
  return std::to_string(id) + std::to_string(type) + std::to_string(orientation);
}

Grid Generate(engine::Random& rng, int size) {
  Grid g;
  g.size = size;
  g.cells.assign(static_cast<size_t>(size * size), "0");
  const int sourceRow = rng.Range(0, size), targetRow = rng.Range(0, size);
  const auto path = Walk(rng, size, {sourceRow, 1}, {targetRow, size - 2});
  std::vector<std::vector<bool>> onPath(static_cast<size_t>(size), std::vector<bool>(static_cast<size_t>(size), false));
  for (size_t i = 0; i < path.size(); ++i) {
    // The first piece opens West to the source in column 0, the last opens East to the target. In
    // between, a step south into a cell enters it from the North; leaving by South then makes a
    // straight piece, leaving by East a curve.
    const Side in = i == 0 ? Side::West : PipeGrid::Opposite(Toward(path[i - 1], path[i]));
    const Side out = i + 1 == path.size() ? Side::East : Toward(path[i], path[i + 1]);
    const bool straight = in == PipeGrid::Opposite(out);
    onPath[static_cast<size_t>(path[i].first)][static_cast<size_t>(path[i].second)] = true;
    g.at(path[i].first, path[i].second) =
        straight ? Code(Digit(rng, 1, 9), 2, Digit(rng, 5, 6)) : Code(Digit(rng, 1, 9), 3, Digit(rng, 1, 4));
  }
  for (int r = 0; r < size; ++r)
    for (int c = 1; c < size - 1; ++c) {
      if (onPath[static_cast<size_t>(r)][static_cast<size_t>(c)]) continue;
      // 0 to 44 lays a curve, 45 to 84 a straight piece, and 85 to 99 leaves the cell at "0".
      const int roll = rng.Range(0, 100);
      if (roll < 45) g.at(r, c) = Code(Digit(rng, 1, 9), 3, Digit(rng, 1, 4));
      else if (roll < 85) g.at(r, c) = Code(Digit(rng, 1, 9), 2, Digit(rng, 5, 6));
    }
  g.at(sourceRow, 0) = "115";
  g.at(targetRow, size - 1) = "245";
  return g;
}

// grids[l] becomes levels[l], padded on the right with "0" to the full sheet width. Rows are
// appended, so the sheet must start empty.
void FillSheet(SheetLevelData& sheet, const std::vector<Grid>& grids) {
  for (size_t l = 0; l < grids.size(); ++l)
    for (int r = 0; r < grids[l].size; ++r) {
      SheetCellData row;
      for (int c = 0; c < kSheetColumns; ++c)
        row.cells[static_cast<size_t>(c)] = c < grids[l].size ? grids[l].cells[static_cast<size_t>(r * grids[l].size + c)] : "0";
      sheet.levels[l].push_back(row);
    }
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = AQUARIUM_ASSET_DIR;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--assets" && i + 1 < argc) assets = argv[++i];
    else {
      std::fprintf(stderr, "usage: pipe_levels [--out FILE] [--assets DIR]\n");
      return 2;
    }
  }
  if (out.empty()) out = assets + "/Datas/MiniGame/SheetLevelData.asset.json";

  engine::World world;
  // Shapes is passed neither the world nor the asset folder, so the world is made current and
  // given its Resources before that call.
  world.MakeCurrent();
  world.Emplace<engine::Resources>(world, assets);
  PipeSolver::Shapes shapes;
  if (!PieceTemplates::Shapes(shapes)) {
    std::fprintf(stderr, "pipe_levels: cannot load the piece templates under %s/Templates/MiniGame\n", assets.c_str());
    return 1;
  }

  std::vector<Grid> grids;
  std::printf("level  cells    extent  pieces  fewest taps  seed\n");
  for (int level = 1; level <= kSheetLevels; ++level) {
    // With 28 levels and 28 columns the size grows by 25/27 a level before rounding: level 2 adds
    // 0.93, giving 4, and level 28 adds 25, giving 28. That is 26 sizes for 28 levels, so two
    // repeat: 9 at level 8 and 22 at level 22.
    const int size = kFirstSize + static_cast<int>(std::lround((level - 1) * double(kLastSize - kFirstSize) / (kSheetLevels - 1)));
    for (uint32_t attempt = 0;; ++attempt) {
      // Level 1 starts at 20271101 and level 2 at 20272101, so their seeds stay apart for 1000
      // attempts. A new generator per attempt makes a level depend on its own seed, not on how
      // often earlier levels were redrawn.
      const uint32_t seed = kSeed + static_cast<uint32_t>(level) * 1000u + attempt;
      engine::Random rng(seed);
      Grid g = Generate(rng, size);
      SheetLevelData one;
      FillSheet(one, {g});
      // The grid sits alone in its sheet at index 0, so it is read as level 1 whatever the real
      // level number.
      const LevelData read = ReadLevel(one, 1, "generated");
      const auto board = PipeSolver::StartingBoard(read, shapes);
      const PipeSolver::Solution s = PipeSolver::Solve(board);
      if (!read.Ok() || !s.solved || s.turns == 0) continue;
      const auto solved = PipeSolver::Applied(board, s);
      // The solution is applied and the water traced afresh on the result, so a level is kept only
      // when a target piece is really wet, not on the solver's word alone.
      const auto wet = PipeGrid::Wet(solved, PipeGrid::Links(solved));
      bool targetWet = false;
      for (size_t i = 0; i < solved.size(); ++i)
        if (solved[i].type == PipeType::Target && wet[i]) targetWet = true;
      if (!targetWet) continue;
      std::printf("%5d  %2dx%-2d  %5dx%-2d  %6zu  %11d  %u\n", level, size, size, read.ColumeCount, read.RowCount,
                  board.size(), s.turns, seed);
      grids.push_back(std::move(g));
      break;
    }
  }

  nlohmann::ordered_json fields;
  fields["documentID"] = "pipe_levels";
  SheetLevelData sheet;
  FillSheet(sheet, grids);
  for (int l = 0; l < kSheetLevels; ++l) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const SheetCellData& row : sheet.levels[static_cast<size_t>(l)]) {
      nlohmann::ordered_json cells;
      // The ordered type keeps the columns in number order; the plain json type sorts its keys and
      // would put Colume10 before Colume2.
      for (int c = 0; c < kSheetColumns; ++c) cells["Colume" + std::to_string(c + 1)] = row.cells[static_cast<size_t>(c)];
      rows.push_back(cells);
    }
    fields["Level" + std::to_string(l + 1)] = rows;
  }
  nlohmann::ordered_json doc;
  doc["type"] = "SheetLevelData";
  doc["fields"] = fields;
  std::ofstream f(out);
  if (!f) {
    std::fprintf(stderr, "pipe_levels: cannot write %s\n", out.c_str());
    return 1;
  }
  // One sheet row a line: the table stays readable and its diffs small.
  f << "{\"type\": \"SheetLevelData\", \"fields\": {\n\"documentID\": \"pipe_levels\"";
  for (int l = 0; l < kSheetLevels; ++l) {
    // Each level brings its own leading comma, which works because documentID is written before
    // the first one.
    f << ",\n\"Level" << l + 1 << "\": [";
    const auto& rows = fields["Level" + std::to_string(l + 1)];
    for (size_t r = 0; r < rows.size(); ++r) f << (r ? ",\n  " : "\n  ") << rows[r].dump();
    f << "]";
  }
  f << "\n}}\n";
  std::printf("wrote %s\n", out.c_str());
  return 0;
}
