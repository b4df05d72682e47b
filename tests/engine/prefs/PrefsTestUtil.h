/*
 * Gives the preference tests throwaway folders and two ways to look past the store: the raw bytes
 * of its files, and values read over a separate SQLite connection. A test makes a folder, lets a
 * store work in it and then inspects the result by path. The folder goes away with its TempDir, so
 * a store declared after it is closed before its files are deleted.
 */
#pragma once
// Helpers of the preference tests: temporary profile folders, file bytes, a look at the database.
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace prefs_test {

// Not copyable, because two owners would delete the same folder.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "aquarium-prefs-XXXXXX").string();
    // mkdtemp fills in the X's in place, so `pattern` then holds the real name. On failure the
    // path stays empty, which the destructor checks before removing anything.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// "type:value" of a key as committed to the database file, or nothing when absent.
inline std::optional<std::string> Committed(const std::string& dbPath, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> result;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    // The cast lets one query serve every type: a float 2.5 comes out as "float:2.5".
    const char* sql = "SELECT type, CAST(value AS TEXT) FROM prefs WHERE key = ?1";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        result = std::string(t ? t : "") + ":" + (v ? v : "");
      }
    }
    sqlite3_finalize(st);
  }
  // Reached after a failed open too, since SQLite may hand back a handle that still has to be
  // closed.
  sqlite3_close(db);
  return result;
}

// Files in the folder whose name starts with `prefix`.
inline std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  }
  // Directory order is unspecified; sorting lets callers compare lists and rely on the first
  // entry.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace prefs_test
