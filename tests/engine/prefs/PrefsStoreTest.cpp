// The preference store: typed reads with defaults, exact values across a reopen, deletes, and
// commits only for frames that changed something.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsSystem.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

using namespace engine;
using prefs_test::Committed;
using prefs_test::TempDir;

namespace {

// One typed read and its expected result. Both values are kept as text so that a single table can
// cover all three types; Read turns them into real calls.
struct ReadCase {
  const char* key;
  PrefType as;
  const char* def;       // the default, as text of the type read
  const char* expected;  // what the read gives, as text
};

// COIN is an int, SPEED a float, NAME a string, EMPTY an empty string.
const ReadCase kReads[] = {
    {"COIN", PrefType::Int, "7", "120"},       {"COIN", PrefType::Float, "7", "7"},
    {"COIN", PrefType::String, "d", "d"},      {"SPEED", PrefType::Float, "0", "1.5"},
    {"SPEED", PrefType::Int, "3", "3"},        {"SPEED", PrefType::String, "d", "d"},
    {"NAME", PrefType::String, "d", "Kelo"},   {"NAME", PrefType::Int, "4", "4"},
    {"EMPTY", PrefType::String, "d", ""},      {"MISSING", PrefType::Int, "-1", "-1"},
    {"MISSING", PrefType::Float, "2.5", "2.5"}, {"MISSING", PrefType::String, "def", "def"},
    {"coin", PrefType::Int, "9", "9"},  // keys are case-sensitive
};

// Parses the default into the type asked for, calls the matching getter and turns the answer back
// into text, so the caller only compares strings.
std::string Read(const PrefsStore& s, const ReadCase& c) {
  switch (c.as) {
    case PrefType::Int: return std::to_string(s.GetInt(c.key, std::stoi(c.def)));
    case PrefType::Float: {
      // A stream prints 1.5f as "1.5", which is how the table spells it; std::to_string would give
      // "1.500000" and match no row.
      std::ostringstream o;
      o << s.GetFloat(c.key, std::stof(c.def));
      return o.str();
    }
    case PrefType::String: return s.GetString(c.key, c.def);
  }
  return "?";
}

TEST(PrefsStoreTest, TypedReadsGiveTheDefaultForMissingKeysAndOtherTypes) {
  TempDir dir;
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  store.SetInt("COIN", 120);
  store.SetFloat("SPEED", 1.5f);
  store.SetString("NAME", "Kelo");
  store.SetString("EMPTY", "");
  // The first pass reads values just set. The second reads them after Close and Open, so the
  // types, and the empty string as distinct from a missing key, must survive the disk too.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after a reopen");
    for (const ReadCase& c : kReads) EXPECT_EQ(Read(store, c), c.expected) << c.key << " as " << PrefTypeName(c.as);
    EXPECT_TRUE(store.HasKey("EMPTY"));
    EXPECT_FALSE(store.HasKey("MISSING"));
    store.Close();
    ASSERT_TRUE(store.Open(dir.Path()));
  }
}

TEST(PrefsStoreTest, ValuesComeBackExactly) {
  TempDir dir;
  // Values that a detour through decimal text or a plain comparison could blur: an inexact
  // fraction, a negative zero, the smallest subnormal, the largest finite float and an infinity.
  const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity()};
  // The explicit length 10 keeps the zero byte and what follows it (3 + 1 + 6 bytes); built from
  // the bare literal, the string would end at "nul".
  const std::string strings[] = {"", "h\xC3\xA9llo \xE2\x9C\x93", std::string("nul\0inside", 10),
                                 std::string(100000, 'x'), "{\"value\": 638000000000000000}"};
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    store.SetInt("MIN", std::numeric_limits<int32_t>::min());
    store.SetInt("MAX", std::numeric_limits<int32_t>::max());
    for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("F" + std::to_string(i), floats[i]);
    store.SetFloat("NAN", std::numeric_limits<float>::quiet_NaN());
    for (size_t i = 0; i < std::size(strings); ++i) store.SetString("S" + std::to_string(i), strings[i]);
    store.SetInt("key with spaces and \xC3\xBC", 5);
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.GetInt("MIN"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.GetInt("MAX"), std::numeric_limits<int32_t>::max());
  // Compared bit by bit because -0.0f == 0.0f, so a lost sign would pass an ordinary comparison.
  // The default of 1 is none of the stored values, so a missing key fails as well.
  for (size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("F" + std::to_string(i), 1)), std::bit_cast<uint32_t>(floats[i]))
        << i;
  // NaN is unequal even to itself, so it stays out of the table above and is tested by kind, not
  // by its bits.
  EXPECT_TRUE(std::isnan(store.GetFloat("NAN", 1)));
  for (size_t i = 0; i < std::size(strings); ++i)
    EXPECT_EQ(store.GetString("S" + std::to_string(i), "?"), strings[i]) << i;
  EXPECT_EQ(store.GetInt("key with spaces and \xC3\xBC"), 5);
  // 2 integer limits + 5 floats + 1 NaN + 5 strings + 1 oddly named key = 14.
  EXPECT_EQ(store.Size(), 14u);
}

TEST(PrefsStoreTest, WritingReplacesTheTypeAndDeletesLast) {
  TempDir dir;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    for (const char* k : {"KEEP", "RETYPED", "GONE", "BACK"}) store.SetInt(k, 1);
    // Commits the four keys first, so that the retyping and deletes below act on rows already in
    // the database and not just on pending writes.
    ASSERT_TRUE(store.Save());
    store.SetString("RETYPED", "now a string");
    store.DeleteKey("GONE");
    store.DeleteKey("BACK");
    store.SetFloat("BACK", 2.0f);  // deleted and written again in one frame
    store.DeleteKey("NEVER THERE");
    EXPECT_FALSE(store.HasKey("GONE"));
    // KEEP, RETYPED and BACK are left; deleting a key that never existed changes nothing.
    EXPECT_EQ(store.Size(), 3u);
  }
  // The second batch had no Save of its own: the first store's destruction at the end of the block
  // has to commit it for these reads to hold.
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.GetInt("KEEP"), 1);
  // The old int must be gone, not shadowed by the new string, so reading it as an int falls back
  // to the default.
  EXPECT_EQ(store.GetInt("RETYPED", -1), -1);
  EXPECT_EQ(store.GetString("RETYPED"), "now a string");
  EXPECT_FALSE(store.HasKey("GONE"));
  EXPECT_EQ(store.GetFloat("BACK"), 2.0f);
  EXPECT_EQ(store.Size(), 3u);

  // Everything goes, even keys that another writer committed meanwhile; later writes stay.
  store.DeleteAll();
  // Written after DeleteAll but before the Save, so both land in one commit. The order must be
  // kept: if the wipe were applied last, AFTER would vanish and the size would be 0.
  store.SetInt("AFTER", 3);
  ASSERT_TRUE(store.Save());
  store.Close();
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.Size(), 1u);
  EXPECT_EQ(store.GetInt("AFTER"), 3);
}

// Saves a key from its OnDestroy, to show that a write made during destruction still reaches that
// frame's commit. With an empty key it writes nothing.
class Writer : public Component {
 public:
  std::string onDestroyKey;

 protected:
  void OnDestroy() override {
    if (!onDestroyKey.empty()) Prefs::SetInt(onDestroyKey, 1);
  }
};
ENGINE_COMPONENT(Writer);

// One frame's actions and what they should leave behind. The commit count excludes the setup
// commit of COIN = 100 and includes commits made while the actions run; an empty `committed` means
// the key must have no row.
struct FrameCase {
  const char* name;
  std::function<void(World&, PrefsStore&)> during;  // what happens in the frame
  uint64_t commits;                                 // commits by the end of the frame
  const char* key;                                  // and what the database holds then
  std::optional<std::string> committed;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

const FrameCase kFrames[] = {
    {"NothingWritten", [](World&, PrefsStore&) {}, 0, "COIN", "int:100"},
    {"OneWrite", [](World&, PrefsStore& s) { s.SetInt("COIN", 120); }, 1, "COIN", "int:120"},
    {"ManyWritesOneCommit",
     [](World&, PrefsStore& s) {
       // The last write wins: i ends at 49, so 100 + 49 = 149 is the one value committed, together
       // with NAME.
       for (int i = 0; i < 50; ++i) s.SetInt("COIN", 100 + i);
       s.SetString("NAME", "x");
     },
     1, "COIN", "int:149"},
    {"SameValueAgain", [](World&, PrefsStore& s) { s.SetInt("COIN", 100); }, 0, "COIN", "int:100"},
    {"DeletingAMissingKey", [](World&, PrefsStore& s) { s.DeleteKey("NOPE"); }, 0, "COIN", "int:100"},
    {"ThroughTheWorldService", [](World&, PrefsStore&) { Prefs::SetFloat("SPEED", 2.5f); }, 1, "SPEED", "float:2.5"},
    {"Delete", [](World&, PrefsStore& s) { s.DeleteKey("COIN"); }, 1, "COIN", std::nullopt},
    // Deferred destroys run before the commit, so OnDestroy may still save.
    {"WrittenInOnDestroy",
     [](World& w, PrefsStore&) {
       auto* c = w.CreateGameObject("W")->AddComponent<Writer>();
       c->onDestroyKey = "DESTROYED";
       w.Destroy(c->gameObject());
     },
     1, "DESTROYED", "int:1"},
    {"PauseCommitsAtOnce",
     [](World& w, PrefsStore& s) {
       s.SetInt("COIN", 5);
       // The pause commits 5 by itself and the frame's end commits 6, hence two commits with 6
       // stored.
       w.Pause(true);
       s.SetInt("COIN", 6);  // after the pause: left for the frame's end
     },
     2, "COIN", "int:6"},
    {"ResumingCommitsNothing", [](World& w, PrefsStore&) { w.Pause(false); }, 0, "COIN", "int:100"},
    {"QuitCommits", [](World& w, PrefsStore& s) {
       s.SetInt("COIN", 9);
       // Quit and the frame that the test still runs afterwards must add up to one commit, so
       // nothing is written twice.
       w.Quit();
     }, 1, "COIN", "int:9"},
};

class PrefsFrameTest : public ::testing::TestWithParam<FrameCase> {};

// Commits a known COIN = 100 in a first frame, runs the case's actions, ends a second frame, then
// compares the growth in commits and the row in the database file with the table.
TEST_P(PrefsFrameTest, CommitsOnceForAFrameThatChangedSomething) {
  const FrameCase& fc = GetParam();
  TempDir dir;
  World world;
  PrefsStore& store = PrefsSystem::Of(world).Open(dir.Path());
  ASSERT_TRUE(store.IsOpen());
  store.SetInt("COIN", 100);
  world.Frame(1.0f / 60.0f);
  // Without this wait the setup commit might not be counted yet and would be charged to the case
  // under test.
  store.WaitWritten();  // the frame's commit is on its way to the disk
  const uint64_t before = store.CommitCount();
  ASSERT_EQ(before, 1u);
  fc.during(world, store);
  world.Frame(1.0f / 60.0f);
  store.WaitWritten();
  EXPECT_EQ(store.CommitCount() - before, fc.commits);
  EXPECT_EQ(Committed(dir / "prefs.db", fc.key), fc.committed);
  EXPECT_FALSE(store.Dirty());
}

INSTANTIATE_TEST_SUITE_P(Frames, PrefsFrameTest, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

// With a commit after commit and no pause, the log is folded back all the same.
TEST(PrefsStoreTest, TheLogStaysBoundedUnderConstantWrites) {
  TempDir dir;
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  uintmax_t largest = 0;
  for (int frame = 1; frame <= 900; ++frame) {
    // The letter changes from frame to frame, so each Save has a new value to write; setting an
    // equal value would commit nothing.
    store.SetString("BAG", std::string(12000, static_cast<char>('a' + frame % 26)));  // a few pages each
    store.SetInt("FRAME", frame);
    ASSERT_TRUE(store.Save());
    // Sampled after each Save, since a fold may shrink the log again and a single look at the end
    // could miss the peak. This file_size overload throws if the log file is absent.
    largest = std::max(largest, std::filesystem::file_size(dir / "prefs.db-wal"));
  }
  // The limit is 10,485,760 bytes, while the BAG text alone comes to 900 * 12,000 = 10,800,000, so
  // a log that only grew could not pass.
  EXPECT_LT(largest, 10u << 20);  // unfolded, 900 commits of ~4 pages would be 15 MB
  store.Close();
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.GetInt("FRAME"), 900);
}

TEST(PrefsStoreTest, WithoutAStoreReadsGiveDefaultsAndWritesAreDroppedWithALogLine) {
  World world;
  LogCapture log;
  EXPECT_EQ(Prefs::GetInt("COIN", 42), 42);
  Prefs::SetInt("COIN", 1);
  Prefs::SetInt("COIN", 2);
  EXPECT_EQ(Prefs::GetInt("COIN", 42), 42);
  EXPECT_FALSE(Prefs::Save());
  // Two reads, two writes and a Save may together log one line at most; the test below pins the
  // exact count.
  EXPECT_LE(log.Count("No preference store"), 1u);
}

// The log is shared by both worlds, so the counts add up: 1 after the first world's writes, 2
// after the second's.
TEST(PrefsStoreTest, EachWorldWithoutAStoreIsToldOnce) {
  LogCapture log;
  World first;
  first.MakeCurrent();
  Prefs::SetInt("COIN", 1);
  Prefs::SetInt("COIN", 2);
  EXPECT_EQ(log.Count("No preference store"), 1u);
  {
    World second;  // a tool's scratch world: its own mistake is still told
    second.MakeCurrent();
    Prefs::SetInt("COIN", 3);
    Prefs::SetInt("COIN", 4);
    EXPECT_EQ(log.Count("No preference store"), 2u);
  }
  first.MakeCurrent();
  Prefs::SetInt("COIN", 5);
  // Still 2: the first world remembers that it was told, even after another world was current in
  // between.
  EXPECT_EQ(log.Count("No preference store"), 2u);
}

}  // namespace
