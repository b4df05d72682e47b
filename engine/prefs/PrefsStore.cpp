#include "engine/prefs/PrefsStore.h"

#include "engine/prefs/PrefsWriter.h"
#include "engine/prefs/WalCheckpointer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>

namespace fs = std::filesystem;

namespace engine {

namespace {

// Log pages after which the log is folded back into the file by the thread (about 4 MB) even
// before it is asked to (a burst of writes between two timed folds), and after which we do it at
// once (8 MB): should the thread never get through, the log must not grow without end.
constexpr int kCheckpointPages = 1024;
constexpr int kForceCheckpointPages = 2048;

// Damage as opposed to a passing trouble (locked, no permission, disk full): only damage sends
// the file aside, so that a busy database is never taken away from its owner.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool SameValue(const PrefsStore::Value& a, const PrefsStore::Value& b) {
  if (a.index() != b.index()) return false;
  // Bitwise for floats: -0 differs from 0, and a NaN written again is no change.
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool Exists(const std::string& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The files SQLite keeps beside a database; they belong to it and travel with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal", "-stamp"};

// The stamp file: the commit count and the play seconds of the last commit, as fixed-width text
// rewritten in place (no new blocks, so it is written even on a full disk).
constexpr int kStampBytes = 44;

bool ReadStampFile(const std::string& path, uint64_t& commits, double& play) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned long long c = 0;
  const bool ok = std::fscanf(f, "%llu %lf", &c, &play) == 2;
  std::fclose(f);
  commits = c;
  return ok;
}

}  // namespace

std::string_view PrefTypeName(PrefType t) {
  switch (t) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "?";
}

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() { Close(); }

// --- reads and writes: the in-memory table ---

const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
  auto it = table_.find(key);
  return it != table_.end() && it->second.present ? &it->second.value : nullptr;
}

template <class T>
const T* PrefsStore::Typed(std::string_view key, PrefType wanted) const {
  const Value* v = Find(key);
  if (!v) return nullptr;
  if (const T* t = std::get_if<T>(v)) return t;
  // Read every frame, so said once per key; the value is left alone, as it may be what a
  // newer game wrote.
  if (typeWarned_.find(key) == typeWarned_.end()) {
    typeWarned_.emplace(key);
    log_.Warning("\"" + std::string(key) + "\" is stored as " +
                 std::string(PrefTypeName(static_cast<PrefType>(v->index()))) + " but read as " +
                 std::string(PrefTypeName(wanted)) + ": the default is used");
  }
  return nullptr;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t def) const {
  const int32_t* i = Typed<int32_t>(key, PrefType::Int);
  return i ? *i : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
  const float* f = Typed<float>(key, PrefType::Float);
  return f ? *f : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
  const std::string* s = Typed<std::string>(key, PrefType::String);
  return s ? *s : std::string(def);
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PrefsStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void PrefsStore::Put(std::string_view key, Value v) {
  auto it = table_.find(key);
  if (it == table_.end()) {
    it = table_.emplace(std::string(key), Entry{std::move(v)}).first;
    ++size_;
  } else {
    Entry& e = it->second;
    if (e.present && SameValue(e.value, v)) return;  // nothing to commit
    if (!e.present) {
      e.present = true;
      ++size_;
    }
    e.value = std::move(v);
  }
  if (!it->second.dirty) {
    it->second.dirty = true;
    dirty_.push_back(&*it);
  }
}

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = table_.find(key);
  if (it == table_.end() || !it->second.present) return;
  it->second.present = false;
  --size_;
  if (!it->second.dirty) {
    it->second.dirty = true;
    dirty_.push_back(&*it);
  }
}

void PrefsStore::DeleteAll() {
  table_.clear();
  dirty_.clear();
  size_ = 0;
  wipe_ = true;
}

void PrefsStore::ForEach(const std::function<void(const std::string&, const Value&)>& f) const {
  for (const auto& [key, e] : table_)
    if (e.present) f(key, e.value);
}

// --- the database ---

bool PrefsStore::Open(const std::string& profileDir) {
  Close();
  openFailed_ = true;  // until it is open
  path_ = (fs::path(profileDir) / "prefs.db").string();
  std::error_code ec;
  fs::create_directories(profileDir, ec);
  if (ec) {
    log_.Error("Cannot make the profile folder " + profileDir + " (" + ec.message() +
               "); preferences are kept in memory only");
    return false;
  }
  const fs::file_status st = fs::status(path_, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    log_.Error(path_ + (fs::is_directory(st) ? " is a folder" : " is not a regular file") +
               ", not a preference database; preferences are kept in memory only until it is moved away");
    return false;
  }
  std::string why;
  OpenResult result = TryOpen(why);
  if (result == OpenResult::Damaged) {
    CloseDb();
    if (!MoveAside(why)) return false;
    result = TryOpen(why);
  }
  if (result != OpenResult::Ok) {
    CloseDb();
    log_.Error("Cannot open " + path_ + " (" + why + "); preferences are kept in memory only");
    return false;
  }
  openFailed_ = false;
  checkpointer_ = std::make_unique<WalCheckpointer>(path_);
  unsent_ = std::make_unique<PrefsBatch>();
  writer_ = std::make_unique<PrefsWriter>([this](const PrefsBatch& batch) { return Commit(batch); });
  return true;
}

PrefsStore::OpenResult PrefsStore::Check(std::string& why) const {
  // Read-only: a read-write connection would fix up the header, or delete a log it cannot
  // read when it closes, and the copy kept aside would no longer be what was found.
  if (!Exists(path_)) return OpenResult::Ok;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  auto verdict = [&](int code, const std::string& what) {
    why = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
  };
  OpenResult result = OpenResult::Ok;
  sqlite3_stmt* st = nullptr;
  if (rc != SQLITE_OK) {
    result = verdict(rc, "opening it");
  } else {
    sqlite3_extended_result_codes(db, 1);
    // Another process (the prefs command, a second game) may hold the lock for a moment.
    sqlite3_busy_timeout(db, 250);
    // The store is small: check every page, as a database that opens may still be broken.
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) {
      result = verdict(rc, "reading it");
    } else if (const std::string ok = reinterpret_cast<const char*>(sqlite3_column_text(st, 0)); ok != "ok") {
      why = "integrity check: " + ok;
      result = OpenResult::Damaged;
    }
    sqlite3_finalize(st);
    st = nullptr;
  }
  if (result == OpenResult::Ok) {
    rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
      st = nullptr;
      if (type != "table") {
        why = "its table is unreadable: \"prefs\" is a " + type;
        result = OpenResult::Damaged;
      } else if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        why = std::string("its table is unreadable: ") + sqlite3_errmsg(db);
        result = OpenResult::Damaged;
      }
    } else if (rc != SQLITE_DONE) {
      result = verdict(rc, "reading it");
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

bool PrefsStore::PlayBackHotJournal() const {
  // A game killed inside a rollback-journal transaction (a fresh database is switched to its
  // write-ahead log in one) leaves a hot journal, which the read-only check cannot play back:
  // the profile would then fail to open on every launch. Played back, the file is as it was
  // before that transaction, which is what any read-write connection would make of it.
  if (!Exists(path_ + "-journal")) return false;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 250);
    rc = sqlite3_exec(db, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  return rc == SQLITE_OK;
}

PrefsStore::OpenResult PrefsStore::TryOpen(std::string& why) {
  table_.clear();
  dirty_.clear();
  size_ = 0;
  wipe_ = false;
  OpenResult checked = Check(why);
  if (checked == OpenResult::Failed && PlayBackHotJournal()) checked = Check(why);
  if (checked != OpenResult::Ok) return checked;
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  auto fail = [&](int code, const char* what) {
    why = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc, "opening it");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 250);

  // WAL with synchronous=NORMAL: a commit is one append to the log with no fsync, tens of
  // microseconds for a frame's keys, and a killed process loses nothing it committed (the
  // kernel holds the written pages); the file can never be left half written. Only a power cut
  // may drop the last commits. synchronous=FULL would fsync every frame: milliseconds on phone
  // storage. Folding the log back into the file does fsync, so SQLite's own checkpoints inside
  // a commit are off: a thread does them once the log is long, and we do at pause and quit.
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  const std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return fail(rc, "reading it");
  if (mode != "wal") log_.Warning(path_ + " cannot use a write-ahead log here (journal mode " + mode + ")");
  rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=1048576", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "setting it up");
  sqlite3_wal_autocheckpoint(db_, 0);
  sqlite3_wal_hook(db_, &PrefsStore::OnWalCommit, this);
  rc = sqlite3_exec(db_,
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                    "WITHOUT ROWID",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "making its table");
  // A row of its own, which the folding thread writes to start the log over (WalCheckpointer).
  rc = sqlite3_exec(db_,
                    "CREATE TABLE IF NOT EXISTS prefs_stamp(id INTEGER PRIMARY KEY CHECK(id = 1), "
                    "commits INTEGER NOT NULL, play REAL NOT NULL, folds INTEGER NOT NULL); "
                    "INSERT OR IGNORE INTO prefs_stamp VALUES(1, 0, 0, 0)",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "making its table");
  if (!Load(why)) return OpenResult::Damaged;
  if (sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                         SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "UPDATE prefs_stamp SET commits = ?1, play = ?2", -1, SQLITE_PREPARE_PERSISTENT,
                         &stamp_, nullptr) != SQLITE_OK)
    return fail(sqlite3_errcode(db_), "preparing its statements");
  ReadStamp();
  // Commits run on the writer thread, where waiting out a lock held elsewhere (the prefs
  // command) stalls no frame; past this it counts as a failed save and is tried again.
  sqlite3_busy_timeout(db_, 2000);
  return OpenResult::Ok;
}

bool PrefsStore::Load(std::string& why) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    why = std::string("its table is unreadable: ") + sqlite3_errmsg(db_);
    return false;
  }
  size_t skipped = 0;
  std::string firstSkipped;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    const std::string_view type = t ? t : "";
    const int storage = sqlite3_column_type(st, 2);
    Value v;
    bool ok = true;
    if (type == "int" && storage == SQLITE_INTEGER) {
      const sqlite3_int64 i = sqlite3_column_int64(st, 2);
      ok = i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
      v = static_cast<int32_t>(i);
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      v = static_cast<float>(sqlite3_column_double(st, 2));
    } else if (type == "float" && storage == SQLITE_NULL) {
      v = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps a NaN as NULL
    } else if (type == "string" && storage == SQLITE_TEXT) {
      const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      v = std::string(s ? s : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    } else {
      ok = false;
    }
    if (!ok) {
      if (skipped++ == 0) firstSkipped = key;
      continue;
    }
    table_.emplace(std::move(key), Entry{std::move(v)});
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    why = std::string("its table is unreadable: ") + sqlite3_errmsg(db_);
    table_.clear();
    return false;
  }
  size_ = table_.size();
  if (skipped > 0)
    log_.Warning(path_ + ": skipped " + std::to_string(skipped) +
                 " key(s) with a value of no known type, the first \"" + firstSkipped + "\"");
  return true;
}

void PrefsStore::ReadStamp() {
  sqlite3_stmt* st = nullptr;
  stampCommits_ = 0;
  playSeconds_ = 0;
  if (sqlite3_prepare_v2(db_, "SELECT commits, play FROM prefs_stamp", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    stampCommits_ = static_cast<uint64_t>(std::max<sqlite3_int64>(0, sqlite3_column_int64(st, 0)));
    playSeconds_ = sqlite3_column_double(st, 1);
  }
  sqlite3_finalize(st);
  foldedAt_ = stampCommits_.load();
  uint64_t hadCommits = 0;
  double hadPlay = 0;
  const std::string stampPath = path_ + "-stamp";
  if (ReadStampFile(stampPath, hadCommits, hadPlay) && hadCommits > stampCommits_) {
    char lost[64];
    std::snprintf(lost, sizeof lost, "%.1f", std::max(0.0, hadPlay - playSeconds_));
    log_.Warning(path_ + " opened with less than it had: its last " + std::to_string(hadCommits - stampCommits_) +
                 " commit(s), " + lost + " s of play, were lost with its write-ahead log");
  }
  stampFd_ = ::open(stampPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  WriteStampFile(playSeconds_);
}

void PrefsStore::WriteStampFile(double playSeconds) {
  if (stampFd_ < 0) return;
  char buf[kStampBytes + 1];
  std::snprintf(buf, sizeof buf, "%20" PRIu64 " %21.3f\n", stampCommits_.load(), playSeconds);
  // Only a hint: a stamp that could not be written costs the warning, never a save.
  [[maybe_unused]] const ssize_t n = ::pwrite(stampFd_, buf, kStampBytes, 0);
}

bool PrefsStore::MoveAside(const std::string& why) {
  // A new name each time, never one already taken, so that no earlier kept file is lost.
  const fs::path dir = fs::path(path_).parent_path();
  const std::string stem = (dir / ("prefs-damaged-" + UtcStamp())).string();
  std::string aside;
  for (int n = 1;; ++n) {
    aside = stem + (n > 1 ? "-" + std::to_string(n) : "") + ".db";
    bool taken = Exists(aside);
    for (const char* c : kCompanions) taken = taken || Exists(aside + c);
    if (!taken) break;
  }
  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (ec) {
    log_.Error(path_ + " is damaged (" + why + ") and cannot be moved aside (" + ec.message() +
               "); preferences are kept in memory only");
    return false;
  }
  for (const char* c : kCompanions) {
    if (!Exists(path_ + c)) continue;
    fs::rename(path_ + c, aside + c, ec);
    // A log left behind would be replayed into the fresh database.
    if (ec) {
      log_.Error("Cannot move " + path_ + c + " aside (" + ec.message() + "); preferences are kept in memory only");
      return false;
    }
  }
  log_.Warning(path_ + " was damaged (" + why + "); kept it as " + aside + " and started a fresh store");
  return true;
}

bool PrefsStore::Dirty() const {
  return wipe_ || !dirty_.empty() || (unsent_ && !unsent_->Empty()) || (writer_ && writer_->Busy());
}

PrefsBatch PrefsStore::TakeChanges() {
  PrefsBatch batch;
  batch.wipe = wipe_;
  batch.playSeconds = playSeconds_;
  batch.taken = ++taken_;
  batch.keys.reserve(dirty_.size());
  for (Table::value_type* kv : dirty_) {
    Entry& e = kv->second;
    e.dirty = false;
    if (e.present) {
      batch.keys.emplace(kv->first, e.value);
    } else {
      batch.keys.emplace(kv->first, std::nullopt);
      table_.erase(table_.find(kv->first));  // the batch carries the deletion now
    }
  }
  dirty_.clear();
  wipe_ = false;
  return batch;
}

void PrefsStore::TakeChangesInto(PrefsBatch& unsent) {
  if (wipe_ || !dirty_.empty()) unsent.Cover(TakeChanges());
}

bool PrefsStore::Save() {
  if (!db_) return !Dirty();
  TakeChangesInto(*unsent_);
  HandUnsent();
  return writer_->Drain();
}

bool PrefsStore::TrySave() {
  if (!db_) return false;
  TakeChangesInto(*unsent_);
  // While the thread holds its queue for a moment, the changes wait for the next frame.
  if (!unsent_->Empty())
    writer_->TryHand(*unsent_);
  else if (saveFailing_)
    writer_->Retry();
  return !saveFailing_;
}

bool PrefsStore::Commit(const PrefsBatch& batch) {
  // The writer thread's: a fold holding the log, or a slow disk, stalls this thread only.
  std::unique_lock<std::mutex> gate = checkpointer_->Enter();
  auto failed = [&](const char* what) {
    failCode_ = sqlite3_extended_errcode(db_);
    const bool first = !saveFailing_;
    if (first) log_.Error("Cannot save to " + path_ + " (" + what + ": " + sqlite3_errmsg(db_) + "); will try again");
    saveFailing_ = true;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A full disk may still take commits into a log started over from its beginning.
    if (first && (failCode_ & 0xff) == SQLITE_FULL) {
      gate = {};
      checkpointer_->Request();
    }
    return false;
  };
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed("begin");
  if (batch.wipe && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed("clear");
  for (const auto& [key, value] : batch.keys) {
    sqlite3_stmt* st = value ? upsert_ : remove_;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      if (const int32_t* i = std::get_if<int32_t>(&*value)) {
        sqlite3_bind_text(st, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(st, 3, *i);
      } else if (const float* f = std::get_if<float>(&*value)) {
        sqlite3_bind_text(st, 2, "float", 5, SQLITE_STATIC);
        sqlite3_bind_double(st, 3, *f);
      } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_text(st, 2, "string", 6, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return failed("write");
  }
  sqlite3_bind_int64(stamp_, 1, static_cast<sqlite3_int64>(stampCommits_ + 1));
  sqlite3_bind_double(stamp_, 2, batch.playSeconds);
  const int stamped = sqlite3_step(stamp_);
  sqlite3_reset(stamp_);
  if (stamped != SQLITE_DONE) return failed("write");
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed("commit");
  gate = {};
  ++stampCommits_;
  WriteStampFile(batch.playSeconds);
  if (saveFailing_) log_.Info("Saving to " + path_ + " works again");
  saveFailing_ = false;
  failCode_ = 0;
  ++commits_;
  if (foldNow_) FoldNow();
  // The fold asked for while these writes were on their way: not before the commit that holds
  // them, or a lost log would still cost them.
  if (uint64_t due = foldAfterTake_.load(); due != 0 && batch.taken >= due &&
                                            foldAfterTake_.compare_exchange_strong(due, 0)) {
    foldedAt_ = stampCommits_.load();
    checkpointer_->Request();
  }
  return true;
}

void PrefsStore::RequestFold() {
  // What was just written is what the fold is asked for: it goes after the commit that takes it.
  if (Dirty()) {
    // Writes still in the table go with the next take; the rest are taken already.
    foldAfterTake_ = (wipe_ || !dirty_.empty()) ? taken_ + 1 : taken_;
    return;
  }
  if (!db_ || foldedAt_ == stampCommits_) return;
  foldedAt_ = stampCommits_.load();
  checkpointer_->Request();
}

void PrefsStore::HandUnsent() {
  // A frame's hand-over that found the queue held goes now, waiting for it if need be.
  if (writer_ && unsent_ && !unsent_->Empty()) writer_->Hand(std::exchange(*unsent_, PrefsBatch{}));
}

bool PrefsStore::WaitWritten() {
  if (!writer_) return !Dirty();
  HandUnsent();
  return writer_->Drain();
}

void PrefsStore::WaitFolded() {
  HandUnsent();
  if (writer_) writer_->Drain();  // a fold asked for may wait for a commit still on its way
  if (checkpointer_) checkpointer_->WaitDone();
}

SaveTrouble PrefsStore::Trouble() const {
  if (openFailed_) return SaveTrouble::NotOpen;
  if (!saveFailing_) return SaveTrouble::None;
  return (failCode_ & 0xff) == SQLITE_FULL ? SaveTrouble::NoRoom : SaveTrouble::Failing;
}

int PrefsStore::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
  auto* store = static_cast<PrefsStore*>(self);
  if (pages >= kForceCheckpointPages) {
    store->foldNow_ = true;  // the thread is left idle, so that it does not hold us up
  } else if (pages >= kCheckpointPages) {
    store->checkpointer_->Request();  // the hook runs inside the commit: not RequestFold's count
  }
  return SQLITE_OK;
}

void PrefsStore::Checkpoint() {
  if (!db_) return;
  HandUnsent();
  writer_->Drain();  // the connection is the writer's while it writes
  FoldNow();
}

void PrefsStore::FoldNow() {
  checkpointer_->WaitIdle();
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK)
    foldNow_ = false;
}

void PrefsStore::Close() {
  if (db_) Save();
  foldAfterTake_ = 0;
  CloseDb();
  typeWarned_.clear();
  table_.clear();
  dirty_.clear();
  size_ = 0;
  wipe_ = false;
}

void PrefsStore::CloseDb() {
  writer_.reset();        // first: it uses the connection
  unsent_.reset();
  checkpointer_.reset();  // then, so that ours is the last connection and tidies the log away
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(stamp_);
  upsert_ = remove_ = stamp_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  if (stampFd_ >= 0) ::close(stampFd_);
  stampFd_ = -1;
}

}  // namespace engine
