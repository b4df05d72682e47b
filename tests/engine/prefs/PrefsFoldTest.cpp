// How much a lost write-ahead log may cost: the log is folded into the database file every few
// seconds of play and when the game asks, and a store that opens with less than it had says so.
// Wrong-typed stored values are told once per key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsSystem.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

using namespace engine;
using prefs_test::Committed;
using prefs_test::TempDir;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The profile as it would open had its log been lost: the database file and the stamp beside
// it, without the log.
void CopyWithoutLog(const TempDir& from, const TempDir& to) {
  namespace fs = std::filesystem;
  fs::copy_file(from / "prefs.db", to / "prefs.db", fs::copy_options::overwrite_existing);
  if (fs::exists(from / "prefs.db-stamp"))
    fs::copy_file(from / "prefs.db-stamp", to / "prefs.db-stamp", fs::copy_options::overwrite_existing);
}

int FrameIn(const std::string& db) {
  const auto v = Committed(db, "FRAME");
  return v ? std::stoi(v->substr(4)) : 0;
}

TEST(PrefsFoldTest, ALostLogCostsAtMostTheFoldInterval) {
  TempDir dir, lost;
  World world;
  PrefsStore& store = PrefsSystem::Of(world).Open(dir.Path());
  ASSERT_TRUE(store.IsOpen());
  // 15.3 s of play with a change every tenth frame, as play writes: a log far too short to be
  // folded for its length.
  const int frames = static_cast<int>(PrefsSystem::kFoldSeconds * 60) * 3 + 17;
  for (int f = 1; f <= frames; ++f) {
    if (f % 10 == 0) store.SetInt("FRAME", f);
    world.Frame(kStep);
  }
  // Frames this fast outrun a fold, whose gate puts commits off (and the folds asked for with
  // them): play on until the last has landed.
  for (int more = 0; store.Dirty(); ++more) {
    ASSERT_LT(more, 100) << "the last commit never landed";
    store.WaitFolded();
    world.Frame(kStep);
  }
  store.WaitFolded();
  CopyWithoutLog(dir, lost);
  const int kept = FrameIn(lost / "prefs.db");
  EXPECT_GE(kept, frames - static_cast<int>(PrefsSystem::kFoldSeconds * 60)) << "of " << frames << " frames";
}

TEST(PrefsFoldTest, AFoldAskedForTakesTheWritesOfItsFrame) {
  TempDir dir, lost;
  World world;
  PrefsStore& store = PrefsSystem::Of(world).Open(dir.Path());
  store.SetInt("FRAME", 1);
  world.Frame(kStep);
  store.SetInt("FRAME", 2);
  Prefs::RequestFold();  // before the frame's commit: the level-up it follows is what counts
  world.Frame(kStep);
  store.WaitFolded();
  CopyWithoutLog(dir, lost);
  EXPECT_EQ(FrameIn(lost / "prefs.db"), 2);
}

TEST(PrefsFoldTest, AStoreThatOpensWithLessThanItHadSaysHowMuch) {
  TempDir dir, lost;
  {
    World world;
    PrefsStore& store = PrefsSystem::Of(world).Open(dir.Path());
    for (int f = 1; f <= 120; ++f) {  // two seconds, never folded
      store.SetInt("FRAME", f);
      world.Frame(kStep);
      store.WaitWritten();  // a commit a frame, as when the writer keeps pace
    }
    CopyWithoutLog(dir, lost);
  }
  LogCapture log;
  PrefsStore store;
  ASSERT_TRUE(store.Open(lost.Path()));
  EXPECT_EQ(log.Count("opened with less than it had: its last 120 commit(s), 2.0 s of play"), 1u) << log.Joined();
  // Said once: the stamp now follows what the store holds.
  store.Close();
  LogCapture again;
  ASSERT_TRUE(store.Open(lost.Path()));
  EXPECT_FALSE(again.Contains("less than it had")) << again.Joined();
}

TEST(PrefsFoldTest, AStoreWithAllItHadSaysNothing) {
  TempDir dir;
  {
    World world;
    PrefsStore& store = PrefsSystem::Of(world).Open(dir.Path());
    for (int f = 1; f <= 30; ++f) {
      store.SetInt("FRAME", f);
      world.Frame(kStep);
    }
  }
  LogCapture log;
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.GetInt("FRAME"), 30);
  EXPECT_FALSE(log.Contains("less than it had")) << log.Joined();
  // The play clock carries on from what was saved.
  EXPECT_NEAR(store.PlaySeconds(), 30 * kStep, 1e-3);
}

struct WrongType {
  const char* key;
  PrefType stored;
  PrefType read;
  const char* said;
};

const WrongType kWrongTypes[] = {
    {"COIN", PrefType::String, PrefType::Int, "\"COIN\" is stored as string but read as int"},
    {"LEVEL", PrefType::Float, PrefType::Int, "\"LEVEL\" is stored as float but read as int"},
    {"SFX_VOLUME_KEY", PrefType::Int, PrefType::Float, "\"SFX_VOLUME_KEY\" is stored as int but read as float"},
    {"USING_PET_ID", PrefType::Int, PrefType::String, "\"USING_PET_ID\" is stored as int but read as string"},
};

TEST(PrefsFoldTest, AWrongTypedValueReadsAsTheDefaultWithOneWarningPerKey) {
  TempDir dir;
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  for (const WrongType& c : kWrongTypes) {
    if (c.stored == PrefType::Int) store.SetInt(c.key, 7);
    if (c.stored == PrefType::Float) store.SetFloat(c.key, 7.5f);
    if (c.stored == PrefType::String) store.SetString(c.key, "7");
  }
  store.SetInt("RIGHT", 3);
  LogCapture log;
  for (int frame = 0; frame < 100; ++frame) {
    for (const WrongType& c : kWrongTypes) {
      switch (c.read) {
        case PrefType::Int: EXPECT_EQ(store.GetInt(c.key, -1), -1) << c.key; break;
        case PrefType::Float: EXPECT_EQ(store.GetFloat(c.key, -1), -1) << c.key; break;
        case PrefType::String: EXPECT_EQ(store.GetString(c.key, "d"), "d") << c.key; break;
      }
    }
    EXPECT_EQ(store.GetInt("RIGHT", -1), 3);
    EXPECT_EQ(store.GetInt("MISSING", -1), -1);
  }
  for (const WrongType& c : kWrongTypes) EXPECT_EQ(log.Count(c.said), 1u) << c.key << "\n" << log.Joined();
  EXPECT_EQ(log.Lines().size(), std::size(kWrongTypes)) << log.Joined();
  EXPECT_EQ(store.GetString("COIN"), "7");  // left as found
}

}  // namespace
