/*
 * Stores typed values as the ints, floats and strings the preference store holds, and reads them
 * back. Accessors go through SaveStore(), which looks the store up anew on each call, so a key
 * follows whichever world is current. Dates pass through JsonDateTime in both directions; text it
 * rejects is logged and replaced by the caller's default.
 */
#include "game/profile/SaveStoreExtension.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/LogExcerpt.h"
#include "engine/core/World.h"

engine::PrefsStore& SaveStore() {
  if (engine::World* w = engine::World::Current())
    if (auto* s = w->GetService<engine::PrefsStore>()) return *s;
  // A world without a profile (tools, some tests) still reads and writes, in memory only.
  static engine::PrefsStore memoryOnly;
  return memoryOnly;
}

void SaveStoreExtension::SetBool(const std::string& key, bool value) { SaveStore().SetInt(key, value ? 1 : 0); }

bool SaveStoreExtension::GetBool(const std::string& key, bool def) {
  engine::PrefsStore& s = SaveStore();
  if (!s.HasKey(key)) return def;
  // A stored number other than 1, such as 2, reads as false even when def is true.
  return s.GetInt(key, def ? 1 : 0) == 1;
}

void SaveStoreExtension::SetDateTime(const std::string& key, const DateTime& value) {
  SaveStore().SetString(key, JsonDateTime::Write(value));
}

DateTime SaveStoreExtension::GetDateTime(const std::string& key, const DateTime& def) {
  const std::string text = SaveStore().GetString(key, "");
  if (text.empty()) return def;
  DateTime d;
  if (!JsonDateTime::Read(text, d)) {
    WarnUnreadable(key, text, "date record");
    return def;
  }
  return d;
}

void SaveStoreExtension::WarnUnreadable(const std::string& key, const std::string& text, const char* what) {
  engine::Log::Warning("[SaveStore] " + key + " holds no " + what + " ('" + engine::LogExcerpt(text) + "'); using the default");
}

void SaveStoreExtension::SetVector3(const std::string& key, const engine::Vector3& v) {
  engine::PrefsStore& s = SaveStore();
  s.SetFloat(key + "_x", v.x);
  s.SetFloat(key + "_y", v.y);
  s.SetFloat(key + "_z", v.z);
}

engine::Vector3 SaveStoreExtension::GetVector3(const std::string& key, const engine::Vector3& def) {
  engine::PrefsStore& s = SaveStore();
  // Each axis falls back by itself: if only the _x key is stored, the result joins it with def.y
  // and def.z.
  return {s.GetFloat(key + "_x", def.x), s.GetFloat(key + "_y", def.y), s.GetFloat(key + "_z", def.z)};
}

std::string JsonDateTime::Write(const DateTime& d) {
  // Written by hand so that the number is always a plain decimal integer.
  return "{\"value\":" + std::to_string(d.ToBinary()) + "}";
}

bool JsonDateTime::Read(const std::string& text, DateTime& out) {
  // The false argument turns off parse exceptions; malformed text comes back as a discarded value,
  // tested next.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  const auto it = j.find("value");
  // A quoted number or a fraction such as 1.5 is refused. out is written only on success.
  if (it == j.end() || !it->is_number_integer()) return false;
  out = DateTime::FromBinary(it->get<int64_t>());
  return true;
}
