#pragma once
// SaveStoreExtension: typed access to the preference store — bools as 1/0, dates as JSON tick
// records, 3-vectors as three float keys, other records as their JSON text.
#include <string>

#include <nlohmann/json.hpp>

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
  // A record as its JSON text (through its to_json / from_json).
  template <class T>
  static void SetValue(const std::string& key, const T& record) {
    SaveStore().SetString(key, nlohmann::json(record).dump());
  }
  // An absent or empty value gives `def`; so does one that is not that record, with a log line.
  template <class T>
  static T GetValue(const std::string& key, const T& def) {
    const std::string text = SaveStore().GetString(key, "");
    if (text.empty()) return def;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_discarded()) {
      try {
        return j.get<T>();
      } catch (const nlohmann::json::exception&) {
      }
    }
    WarnUnreadable(key, text, "record");
    return def;
  }

 private:
  static void WarnUnreadable(const std::string& key, const std::string& text, const char* what);
};

// The JSON record a date key holds: {"value": <64-bit tick form>}.
struct JsonDateTime {
  int64_t value = 0;
  static std::string Write(const DateTime& d);
  // False when the text is not such a record.
  static bool Read(const std::string& text, DateTime& out);
};
