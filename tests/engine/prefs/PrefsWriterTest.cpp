// The writer thread: frames hand their changes over and go on; what lands is what was written
// last, in order, and nothing handed over is dropped when a commit fails.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/prefs/PrefsWriter.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

using namespace engine;
using prefs_test::Committed;
using prefs_test::TempDir;

namespace {

PrefsBatch Batch(std::initializer_list<std::pair<const char*, std::optional<int>>> keys, bool wipe = false) {
  PrefsBatch b;
  b.wipe = wipe;
  for (const auto& [k, v] : keys) b.keys.emplace(k, v ? std::optional<PrefsBatch::Value>(*v) : std::nullopt);
  return b;
}

// What a batch holds, as "key=value" or "key deleted", sorted.
std::string Show(const PrefsBatch& b) {
  std::map<std::string, std::string> sorted;
  for (const auto& [k, v] : b.keys) sorted[k] = v ? std::to_string(std::get<int32_t>(*v)) : "deleted";
  std::string out = b.wipe ? "wipe;" : "";
  for (const auto& [k, v] : sorted) out += k + "=" + v + ";";
  return out;
}

struct CoverCase {
  const char* name;
  PrefsBatch older, newer;
  std::string expected;
};

TEST(PrefsWriterTest, ANewerBatchCoversAnOlderOne) {
  const CoverCase cases[] = {
      {"newer value wins", Batch({{"A", 1}, {"B", 2}}), Batch({{"A", 3}}), "A=3;B=2;"},
      {"deleted after set", Batch({{"A", 1}}), Batch({{"A", std::nullopt}}), "A=deleted;"},
      {"set after delete", Batch({{"A", std::nullopt}}), Batch({{"A", 4}}), "A=4;"},
      {"wipe drops what came before", Batch({{"A", 1}, {"B", 2}}), Batch({{"C", 5}}, true), "wipe;C=5;"},
      {"writes after a wipe are kept with it", Batch({{"A", 1}}, true), Batch({{"B", 2}}), "wipe;A=1;B=2;"},
  };
  for (CoverCase c : cases) {
    c.older.Cover(std::move(c.newer));
    EXPECT_EQ(Show(c.older), c.expected) << c.name;
  }
}

TEST(PrefsWriterTest, AFailedBatchIsKeptUnderNewerOnesAndLandsWhenTriedAgain) {
  std::atomic<bool> full{true};
  std::vector<std::string> landed;  // read only once the writer is drained
  PrefsWriter writer([&](const PrefsBatch& b) {
    if (full) return false;
    landed.push_back(Show(b));
    return true;
  });
  writer.Hand(Batch({{"A", 1}, {"B", 1}}));
  EXPECT_FALSE(writer.Drain());
  EXPECT_TRUE(writer.Busy());
  writer.Hand(Batch({{"A", 2}}));
  EXPECT_FALSE(writer.Drain());
  full = false;
  EXPECT_TRUE(writer.Drain());  // a drain tries again
  EXPECT_FALSE(writer.Busy());
  EXPECT_EQ(landed, std::vector<std::string>{"A=2;B=1;"});
}

TEST(PrefsWriterTest, AFrameDoesNotWaitForADatabaseLockedElsewhere) {
  TempDir dir;
  World world;
  PrefsStore& store = PrefsSystem::Of(world).Open(dir.Path());
  ASSERT_TRUE(store.IsOpen());
  store.SetInt("COIN", 1);
  world.Frame(1.0f / 60.0f);
  ASSERT_TRUE(store.WaitWritten());

  // Another process holds the database's write lock (the prefs command, say).
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  store.SetInt("COIN", 2);
  world.Frame(1.0f / 60.0f);
  // The frame is over and nothing failed: the commit waits for the lock on the writer's thread.
  EXPECT_EQ(store.Trouble(), SaveTrouble::None);
  EXPECT_TRUE(store.Dirty());
  EXPECT_EQ(store.GetInt("COIN"), 2);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.WaitWritten());
  EXPECT_FALSE(store.Dirty());
  EXPECT_EQ(Committed(dir / "prefs.db", "COIN"), "int:2");
  EXPECT_FALSE(log.Contains("Cannot save")) << log.Joined();
}

TEST(PrefsWriterTest, DeletesAndAWipeHandedOverLandInOrder) {
  TempDir dir;
  {
    World world;
    PrefsStore& store = PrefsSystem::Of(world).Open(dir.Path());
    store.SetInt("OLD", 1);
    store.SetInt("GONE", 1);
    world.Frame(1.0f / 60.0f);
    store.DeleteKey("GONE");
    world.Frame(1.0f / 60.0f);
    store.DeleteAll();
    store.SetInt("NEW", 3);
    world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(store.HasKey("GONE"));
  }  // closing waits for the writer
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.Size(), 1u);
  EXPECT_EQ(store.GetInt("NEW"), 3);
}

}  // namespace
