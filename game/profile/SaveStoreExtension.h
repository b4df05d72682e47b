#pragma once
// SaveStoreExtension: typed access to the preference store — bools as 1/0, dates as JSON tick
// records, 3-vectors as three float keys.
#include <string>

#include "engine/core/Math.h"
#include "engine/prefs/PrefsStore.h"
#include "game/profile/DateTime.h"

// The store of the running game (the world's preference service).
engine::PrefsStore& SaveStore();

struct SaveStoreExtension {
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool def = false);  // true only for a stored 1
  static void SetDateTime(const std::string& key, const DateTime& value);
  // An absent, empty or unreadable value gives `def` (an unreadable one with a log line).
  static DateTime GetDateTime(const std::string& key, const DateTime& def);
  static void SetVector3(const std::string& key, const engine::Vector3& v);
  static engine::Vector3 GetVector3(const std::string& key, const engine::Vector3& def);
};

// The JSON record a date key holds: {"value": <64-bit tick form>}.
struct JsonDateTime {
  int64_t value = 0;
  static std::string Write(const DateTime& d);
  // False when the text is not such a record.
  static bool Read(const std::string& text, DateTime& out);
};
