// A full disk: the folded log's room still takes commits; past it the writes wait in memory, the
// store says why, and they land once there is room again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsSystem.h"
#include "tests/engine/prefs/FullDiskVfs.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

using namespace engine;
using prefs_test::Committed;
using prefs_test::TempDir;

namespace {

constexpr float kStep = 1.0f / 60.0f;

TEST(PrefsFullDiskTest, WritesWaitInMemoryUntilThereIsRoomAndTheStoreSaysWhy) {
  TempDir dir;
  prefs_test::FullDiskVfs vfs;
  World world;
  PrefsStore& store = PrefsSystem::Of(world).Open(dir.Path());
  ASSERT_TRUE(store.IsOpen());
  // A few seconds of play with a bag written now and then: a log of some length, then folded.
  for (int f = 1; f <= 200; ++f) {
    store.SetInt("FRAME", f);
    if (f % 20 == 0) store.SetString("BAG", std::string(6000, static_cast<char>('a' + f % 26)));
    world.Frame(kStep);
    store.WaitWritten();  // a commit a frame, as when the writer keeps pace: the log's length is known
  }
  Prefs::RequestFold();
  world.Frame(kStep);
  store.WaitFolded();

  LogCapture log;
  vfs.SetFull(true);
  // Small writes go on landing in the room the folded log left.
  for (int f = 201; f <= 260; ++f) {
    store.SetInt("FRAME", f);
    world.Frame(kStep);
    store.WaitWritten();  // a commit a frame, as when the writer keeps pace
  }
  EXPECT_EQ(store.Trouble(), SaveTrouble::None) << log.Joined();
  EXPECT_FALSE(store.Dirty());
  EXPECT_EQ(Committed(dir / "prefs.db", "FRAME"), "int:260");

  // One that does not fit: kept, tried again frame after frame, said once.
  const std::string big(3 << 20, 'z');  // more than the 1 MB a folded log is cut back to
  store.SetString("BIG", big);
  store.SetInt("FRAME", 261);
  world.Frame(kStep);
  EXPECT_FALSE(store.WaitWritten());
  EXPECT_EQ(store.Trouble(), SaveTrouble::NoRoom);
  store.WaitFolded();  // the fold the full disk asked for, which holds commits off meanwhile
  const int refused = vfs.Refused();
  for (int f = 262; f <= 300; ++f) {
    store.SetInt("FRAME", f);
    world.Frame(kStep);
    store.WaitWritten();
  }
  EXPECT_EQ(store.Trouble(), SaveTrouble::NoRoom);
  EXPECT_TRUE(store.Dirty());
  EXPECT_GE(vfs.Refused() - refused, 300 - 262 + 1) << "not tried again every frame";
  EXPECT_EQ(store.GetString("BIG"), big);
  EXPECT_EQ(store.GetInt("FRAME"), 300);
  EXPECT_EQ(log.Count("Cannot save to"), 1u) << log.Joined();

  vfs.SetFull(false);
  store.WaitFolded();
  world.Frame(kStep);
  EXPECT_TRUE(store.WaitWritten());
  EXPECT_EQ(store.Trouble(), SaveTrouble::None);
  EXPECT_FALSE(store.Dirty());
  EXPECT_EQ(log.Count("works again"), 1u) << log.Joined();
  store.Close();
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.GetString("BIG"), big);
  EXPECT_EQ(store.GetInt("FRAME"), 300);
}

TEST(PrefsFullDiskTest, AStoreThatCannotOpenSaysSo) {
  TempDir dir;
  prefs_test::WriteBytes(dir / "not-a-folder", "x");
  LogCapture log;
  PrefsStore store;
  EXPECT_EQ(store.Trouble(), SaveTrouble::None);  // never asked to open: a store in memory by design
  EXPECT_FALSE(store.Open(dir / "not-a-folder"));
  EXPECT_EQ(store.Trouble(), SaveTrouble::NotOpen);
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.Trouble(), SaveTrouble::None);
}

}  // namespace
