#pragma once
// PrefsStore: the key-value preference store (int, float, string) on SQLite, read from memory.
#include <atomic>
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
class PrefsWriter;
struct PrefsBatch;

enum class PrefType { Int, Float, String };
std::string_view PrefTypeName(PrefType t);  // "int", "float", "string"

// Why progress is not reaching the disk, for the player's notice.
enum class SaveTrouble {
  None,
  NoRoom,   // the disk is full: the writes wait in memory and are tried again
  Failing,  // another failure to commit, tried again as well
  NotOpen,  // no database could be opened: nothing is saved this session
};

// Writes go to the in-memory table at once and reach the database in one transaction per
// hand-over: once per frame that changed something (PrefsSystem), and at pause and quit. A
// frame's commit (TrySave) hands the changes to a writer thread and goes on; Save waits for them.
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

  // True when something changed that has not reached the database yet.
  bool Dirty() const;
  // Commits the pending writes and waits until they landed. False when they did not (they stay
  // pending) or when the store has no database.
  bool Save();
  // A frame's commit: hands the pending writes to the writer thread without waiting for the disk;
  // after a failure, has them tried again. False while saving fails.
  bool TrySave();
  // Asks the folding thread to fold the log into the database file soon, without waiting: what
  // is folded survives a lost log. Nothing happens when nothing was committed since the last.
  void RequestFold();
  // Waits until what was handed to the writer thread has landed or failed once more (tests and
  // tools; the game never waits). True when it all landed.
  bool WaitWritten();
  // Waits until the folds asked for are done (tests and tools; the game never waits).
  void WaitFolded();
  // Folds the write-ahead log back into the database file now (at pause and quit).
  void Checkpoint();
  uint64_t CommitCount() const { return commits_.load(); }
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
  // The changes made since the last hand-over, taken out of the table's pending list.
  PrefsBatch TakeChanges();
  void TakeChangesInto(PrefsBatch& unsent);
  void HandUnsent();
  // On the writer thread: one transaction.
  bool Commit(const PrefsBatch& batch);
  // Folds the log at once, the connection being ours for the moment.
  void FoldNow();
  void ReadStamp();
  void WriteStampFile(double playSeconds);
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
  std::unique_ptr<WalCheckpointer> checkpointer_;  // made with the database
  std::unique_ptr<PrefsWriter> writer_;           // made with the database, gone before it
  std::unique_ptr<PrefsBatch> unsent_;            // taken from the table, not yet handed over
  Table table_;
  std::vector<Table::value_type*> dirty_;  // elements stay put until erased, even on rehash
  size_t size_ = 0;                     // present keys
  bool wipe_ = false;                   // DeleteAll since the last commit
  // Written by the writer thread, read by the game's.
  std::atomic<bool> saveFailing_ = false;  // logged once until a commit succeeds again
  std::atomic<int> failCode_ = 0;          // SQLite's code for the last failed commit
  bool openFailed_ = false;             // Open gave up: in memory only
  int stampFd_ = -1;                    // prefs.db-stamp, rewritten after each commit
  std::atomic<uint64_t> stampCommits_ = 0;   // commits this database has had, in every session
  std::atomic<uint64_t> foldedAt_ = 0;       // stampCommits_ when a fold was last asked for
  uint64_t taken_ = 0;                   // changes taken from the table so far, numbered
  // Asked for while writes were pending: fold once the commit holding this take has landed.
  std::atomic<uint64_t> foldAfterTake_ = 0;
  double playSeconds_ = 0;
  mutable std::unordered_set<std::string, Hash, std::equal_to<>> typeWarned_;
  std::atomic<bool> foldNow_ = false;  // the log is too long to wait for the thread
  std::atomic<uint64_t> commits_ = 0;
};

}  // namespace engine
