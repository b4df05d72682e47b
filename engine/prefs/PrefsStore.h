#pragma once
// PrefsStore: the key-value preference store (int, float, string) on SQLite, read from memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

enum class PrefType { Int, Float, String };
std::string_view PrefTypeName(PrefType t);  // "int", "float", "string"

// Why progress is not reaching the disk, for the player's notice.
enum class SaveTrouble {
  None,
  NoRoom,   // the disk is full: the writes wait in memory and are tried again
  Failing,  // another failure to commit, tried again as well
  NotOpen,  // no database could be opened: nothing is saved this session
};

// Writes go to the in-memory table at once and reach the database in one transaction when
// Save() runs: once per frame that changed something (PrefsSystem), and at pause and quit.
// Each commit also stamps its number and the play time it was made at, in the database and in a
// small file beside it (prefs.db-stamp): a store that opens behind its stamp file lost its
// write-ahead log, and says how much of it.
class PrefsStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  PrefsStore();
  ~PrefsStore();  // saves what is pending
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens DIR/prefs.db, making the folder and the file when missing. A damaged database is kept
  // aside under a new name and a fresh one started. False when no database can be used at all
  // (a folder in its place, no permission...): the store then keeps values in memory only.
  bool Open(const std::string& profileDir);
  // Saves what is pending, then closes; the store is empty and in memory afterwards.
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }

  // Reading a key that is missing, or that holds another type, gives the default; another type
  // is a fault of whoever wrote it, said once per key.
  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  bool HasKey(std::string_view key) const;
  // Writing a key replaces its value and its type.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // True when something changed since the last commit.
  bool Dirty() const { return wipe_ || !dirty_.empty(); }
  // Commits the pending writes in one transaction. False when it failed (they stay pending) or
  // when the store has no database.
  bool Save();
  // As Save, but put off, with nothing lost, while the log is being folded: a frame's commit.
  bool TrySave();
  // Asks the folding thread to fold the log into the database file soon, without waiting: what
  // is folded survives a lost log. Nothing happens when nothing was committed since the last.
  void RequestFold();
  // Waits until the folds asked for are done (tests and tools; the game never waits).
  void WaitFolded();
  // Folds the write-ahead log back into the database file now (at pause and quit).
  void Checkpoint();
  uint64_t CommitCount() const { return commits_; }
  SaveTrouble Trouble() const;

  // The play time the commit stamps carry on from, advanced by the frames (PrefsSystem).
  void AdvanceClock(double seconds) { playSeconds_ += seconds; }
  double PlaySeconds() const { return playSeconds_; }

  size_t Size() const { return size_; }
  // Every key with its value, in no particular order.
  void ForEach(const std::function<void(const std::string&, const Value&)>& f) const;

 private:
  struct Entry {
    Value value;
    bool present = true;  // false: deleted, kept until committed
    bool dirty = false;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Table = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;
  enum class OpenResult { Ok, Damaged, Failed };

  const Value* Find(std::string_view key) const;
  void Put(std::string_view key, Value v);
  OpenResult Check(std::string& why) const;
  OpenResult TryOpen(std::string& why);
  bool PlayBackHotJournal() const;
  bool Load(std::string& why);
  bool Commit(bool mayWait);
  void ReadStamp();
  void WriteStampFile();
  template <class T>
  const T* Typed(std::string_view key, PrefType wanted) const;
  bool MoveAside(const std::string& why);
  void CloseDb();
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

  LogChannel log_{"[Prefs] "};
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* stamp_ = nullptr;
  std::unique_ptr<WalCheckpointer> checkpointer_;  // made at the first fold asked for
  Table table_;
  std::vector<Table::value_type*> dirty_;  // elements stay put until erased, even on rehash
  size_t size_ = 0;                     // present keys
  bool wipe_ = false;                   // DeleteAll since the last commit
  bool saveFailing_ = false;            // logged once until a commit succeeds again
  int failCode_ = 0;                    // SQLite's code for the last failed commit
  bool openFailed_ = false;             // Open gave up: in memory only
  int stampFd_ = -1;                    // prefs.db-stamp, rewritten after each commit
  uint64_t stampCommits_ = 0;           // commits this database has had, in every session
  uint64_t foldedAt_ = 0;               // stampCommits_ when a fold was last asked for
  bool foldAfterCommit_ = false;        // asked for while writes were pending
  double playSeconds_ = 0;
  mutable std::unordered_set<std::string, Hash, std::equal_to<>> typeWarned_;
  bool foldNow_ = false;                // the log is too long to wait for the thread
  uint64_t commits_ = 0;
};

}  // namespace engine
