// A damaged preference database is kept aside, byte for byte, and the game starts on a fresh one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <random>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

using namespace engine;
using prefs_test::FilesStartingWith;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

namespace {

// The same length and seed give the same bytes on every call, so a test can rebuild the junk it
// wrote and compare instead of keeping a copy.
std::string Garbage(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// A healthy store of many pages, closed so that everything is in the database file.
void MakeGoodStore(const TempDir& dir) {
  // Nothing calls Save here: the keys reach the file when the store goes out of scope. 400 values
  // of 100 bytes make 40,000 bytes, well over the 16,384 that BrokenTablePages asks for.
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  for (int i = 0; i < 400; ++i)
    store.SetString("KEY_" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
}

// Goes around PrefsStore, so a case can build a database that SQLite accepts but whose `prefs` is
// not the store's own table.
void Sql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// `damage` gets an empty folder and has to leave a prefs.db in it. `name` also becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct DamageCase {
  const char* name;
  std::function<void(const TempDir&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Each case builds its file from nothing in its own folder. In the second one the explicit length
// 16 keeps the zero byte that ends the header string; with 8176 bytes of junk the file is again
// 8192 long.
const DamageCase kDamage[] = {
    {"Garbage", [](const TempDir& d) { WriteBytes(d / "prefs.db", Garbage(8192, 1)); }},
    {"GarbageBehindAValidHeader",
     [](const TempDir& d) { WriteBytes(d / "prefs.db", std::string("SQLite format 3\0", 16) + Garbage(8176, 2)); }},
    {"TruncatedInsideTheHeader",
     [](const TempDir& d) {
       MakeGoodStore(d);
       // Less than the 100 bytes of SQLite's file header.
       std::filesystem::resize_file(d / "prefs.db", 60);
     }},
    {"TruncatedToHalf",
     [](const TempDir& d) {
       MakeGoodStore(d);
       // The header at the start survives, while the later half of the pages is gone.
       std::filesystem::resize_file(d / "prefs.db", std::filesystem::file_size(d / "prefs.db") / 2);
     }},
    {"BrokenTablePages",
     [](const TempDir& d) {
       MakeGoodStore(d);
       std::string bytes = ReadBytes(d / "prefs.db");
       // Makes sure the second page lies wholly inside the file before it is overwritten.
       ASSERT_GT(bytes.size(), 4 * 4096u);
       const std::string junk = Garbage(4096, 3);
       // The size stays the same and the first page, with header and schema, is untouched, so the
       // damage shows only when something past that page is read.
       bytes.replace(4096, 4096, junk);  // the second page
       WriteBytes(d / "prefs.db", bytes);
     }},
    {"SomeoneElsesTable",
     [](const TempDir& d) { Sql(d / "prefs.db", "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)"); }},
    {"SomethingElseNamedLikeTheTable",
     [](const TempDir& d) { Sql(d / "prefs.db", "CREATE TABLE t(x); CREATE VIEW prefs AS SELECT x FROM t"); }},
    {"GarbageWithItsLogFiles",
     [](const TempDir& d) {
       WriteBytes(d / "prefs.db", Garbage(4096, 4));
       WriteBytes(d / "prefs.db-wal", Garbage(5000, 5));
       WriteBytes(d / "prefs.db-shm", Garbage(32768, 6));
     }},
};

class PrefsDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PrefsDamageTest, IsKeptAsideAndAFreshStoreStarts) {
  TempDir dir;
  GetParam().damage(dir);
  // A failed ASSERT inside `damage` only leaves the function it stands in, so the test has to stop
  // itself here.
  if (HasFatalFailure()) return;
  std::map<std::string, std::string> before;  // suffix -> bytes
  // Not -shm: it is SQLite's scratch index, rebuilt from the log, and any reader may touch it.
  for (const char* suffix : {"", "-wal"})
    if (std::filesystem::exists(dir / (std::string("prefs.db") + suffix)))
      before[suffix] = ReadBytes(dir / (std::string("prefs.db") + suffix));
  // Only its existence is noted, since its bytes may change.
  const bool hadShm = std::filesystem::exists(dir / "prefs.db-shm");

  LogCapture log;
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path())) << log.Joined();
  EXPECT_EQ(store.Size(), 0u);

  // Kept aside under one new name, with the log files beside it, every byte as it was. (Looking
  // at a database may give it empty log files of its own; they travel along.)
  const auto kept = FilesStartingWith(dir.Path(), "prefs-damaged-");
  ASSERT_FALSE(kept.empty()) << log.Joined();
  // The list is sorted and a name sorts before its own extensions, so "X.db" comes ahead of
  // "X.db-shm" and "X.db-wal".
  const std::string base = kept[0];
  ASSERT_EQ(base.substr(base.size() - 3), ".db");
  // A file from a second set-aside would carry another base name and fail here.
  for (const std::string& k : kept) EXPECT_EQ(k.rfind(base, 0), 0u) << k << " is not a companion of " << base;
  for (const auto& [suffix, bytes] : before)
    EXPECT_TRUE(ReadBytes(dir / (base + suffix)) == bytes) << "prefs.db" << suffix << " changed on its way aside";
  EXPECT_TRUE(!hadShm || std::filesystem::exists(dir / (base + "-shm")));
  EXPECT_EQ(log.Count("kept it as " + (dir / base)), 1u) << log.Joined();

  // The fresh store works and stays: the next start finds nothing to set aside.
  store.SetInt("COIN", 5);
  store.Close();
  // Drops the lines about the damage, so that the count below covers the second start alone.
  log.Clear();
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.GetInt("COIN"), 5);
  EXPECT_EQ(FilesStartingWith(dir.Path(), "prefs-damaged-"), kept);
  EXPECT_EQ(log.Lines().size(), 0u) << log.Joined();
}

INSTANTIATE_TEST_SUITE_P(Damage, PrefsDamageTest, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// SQLite takes a file of zero length for a new database, so this must not go down the path for
// damaged ones.
TEST(PrefsDamage, AnEmptyFileIsAFreshStoreWithNothingToKeep) {
  TempDir dir;
  WriteBytes(dir / "prefs.db", "");
  LogCapture log;
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  store.SetInt("COIN", 5);
  store.Close();
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.GetInt("COIN"), 5);
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs-damaged-").empty());
  EXPECT_EQ(log.Lines().size(), 0u) << log.Joined();
}

TEST(PrefsDamage, EveryDamageGetsItsOwnNameEvenWithinOneSecond) {
  TempDir dir;
  // Each round writes over the fresh database that the round before left behind, with a seed of
  // its own: 10, 11, 12.
  for (uint32_t round = 0; round < 3; ++round) {
    WriteBytes(dir / "prefs.db", Garbage(4096, 10 + round));
    LogCapture log;
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
  }
  // Had one kept file replaced another, the set would hold fewer than three entries. The
  // companions are left out by the ".db" ending.
  std::set<std::string> contents;
  for (const std::string& k : FilesStartingWith(dir.Path(), "prefs-damaged-"))
    if (k.ends_with(".db")) contents.insert(ReadBytes(dir / k));
  EXPECT_TRUE(contents == (std::set<std::string>{Garbage(4096, 10), Garbage(4096, 11), Garbage(4096, 12)}));
}

TEST(PrefsDamage, AFolderInItsPlaceIsAClearErrorAndTheGameRunsOnMemory) {
  TempDir dir;
  std::filesystem::create_directory(dir / "prefs.db");
  // Something inside the folder shows whether opening moved or emptied it.
  WriteBytes(dir / "prefs.db/keep.txt", "mine");
  LogCapture log;
  PrefsStore store;
  EXPECT_FALSE(store.Open(dir.Path()));
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(log.Count((dir / "prefs.db") + " is a folder"), 1u) << log.Joined();
  // A failed Open leaves the store usable: reads and writes work in memory, and only Save reports
  // that nothing can be kept.
  store.SetInt("COIN", 7);
  EXPECT_EQ(store.GetInt("COIN"), 7);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadBytes(dir / "prefs.db/keep.txt"), "mine");
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs-damaged-").empty());
}

TEST(PrefsDamage, ABusyDatabaseIsNotTakenForADamagedOne) {
  TempDir dir;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    store.SetInt("COIN", 5);
  }
  // Another process holds the write lock through the whole open.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE alone would still let other connections read; the exclusive
  // locking mode shuts them out too.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);
  LogCapture log;
  PrefsStore store;
  EXPECT_FALSE(store.Open(dir.Path()));
  EXPECT_TRUE(log.Contains("kept in memory only")) << log.Joined();
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  // In exclusive locking mode the lock outlives the COMMIT. Closing the connection releases it,
  // and only then can the second Open succeed.
  sqlite3_close(other);
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs-damaged-").empty());
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.GetInt("COIN"), 5);
}

}  // namespace

// A game killed inside a rollback-journal transaction leaves the file with a hot journal beside
// it; the store plays it back and opens what was committed before, rather than failing for good.
TEST(PrefsDamageTest, AHotJournalLeftByAKilledWriterIsPlayedBack) {
  TempDir live, dir;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((live / "prefs.db").c_str(), &db), SQLITE_OK);
  auto exec = [&](const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  };
  exec("PRAGMA journal_mode=DELETE");
  exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID");
  exec("INSERT INTO prefs VALUES('COINS', 'int', 7)");
  // A tiny cache spills the open transaction's pages into the file, their old bytes into the
  // journal: the files as a killed writer leaves them, copied while the transaction is open.
  exec("PRAGMA cache_size=1");
  exec("BEGIN");
  exec("UPDATE prefs SET value = 8 WHERE key = 'COINS'");
  for (int i = 0; i < 50; ++i)
    exec("INSERT INTO prefs VALUES('K" + std::to_string(i) + "', 'string', '" + std::string(1000, 'x') + "')");
  for (const char* name : {"prefs.db", "prefs.db-journal"})
    std::filesystem::copy_file(live / name, dir / name);
  sqlite3_close(db);
  ASSERT_GT(std::filesystem::file_size(dir / "prefs.db-journal"), 0u);

  LogCapture log;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path())) << log.Joined();
    EXPECT_EQ(store.GetInt("COINS"), 7);
    EXPECT_EQ(store.Size(), 1u);
    store.SetInt("COINS", 9);
  }
  EXPECT_EQ(log.Lines().size(), 0u) << log.Joined();
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs-damaged-").empty());
  EXPECT_EQ(prefs_test::Committed(dir / "prefs.db", "COINS"), "int:9");
}
