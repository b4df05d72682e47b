#pragma once
// Prefs: the current world's preference store in the voice of game code: Prefs::GetInt("COIN", 0).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// Without a store, reads give the default and writes are dropped, with one log line.
class Prefs {
 public:
  static PrefsStore* Store();  // null when the current world has none

  static int32_t GetInt(std::string_view key, int32_t def = 0);
  static float GetFloat(std::string_view key, float def = 0);
  static std::string GetString(std::string_view key, std::string_view def = {});
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Commits now instead of at the frame's end.
  static bool Save();
  // Folds the log into the database file soon, off the frame: after progress worth keeping
  // even if the log were lost (a level, a purchase).
  static void RequestFold();
};

}  // namespace engine
