/*
 * Forwards each static call to the store registered as a service in the current world, looked up
 * anew every time, so a change of world takes effect at the next call. Reads fall back to the
 * caller's default, while writes go through StoreForWrite, which reports a missing store.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Kept by a world without a store once it has been told so.
struct UnstoredWritesTold {};

// Writes without a store are a setup mistake: say so once per world, not every frame.
PrefsStore* StoreForWrite(std::string_view key) {
  PrefsStore* s = Prefs::Store();
  if (s) return s;
  World* w = World::Current();
  // The marker lives in the world, so a new world reports again. With no current world there is
  // nowhere to keep it, and each write logs.
  if (w && w->GetService<UnstoredWritesTold>()) return nullptr;
  if (w) w->Emplace<UnstoredWritesTold>();
  Log::Error("[Prefs] No preference store in this world; the write of \"" + std::string(key) +
             "\" and later ones are lost");
  return nullptr;
}
}  // namespace

PrefsStore* Prefs::Store() {
  World* w = World::Current();
  return w ? w->GetService<PrefsStore>() : nullptr;
}

int32_t Prefs::GetInt(std::string_view key, int32_t def) {
  const PrefsStore* s = Store();
  // The default also comes back when the key holds another type; the store does not convert.
  return s ? s->GetInt(key, def) : def;
}
float Prefs::GetFloat(std::string_view key, float def) {
  const PrefsStore* s = Store();
  return s ? s->GetFloat(key, def) : def;
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
  const PrefsStore* s = Store();
  // Returns a copy, so the result outlives both the default's view and later writes.
  return s ? s->GetString(key, def) : std::string(def);
}
bool Prefs::HasKey(std::string_view key) {
  const PrefsStore* s = Store();
  return s && s->HasKey(key);
}
void Prefs::SetInt(std::string_view key, int32_t value) {
  if (PrefsStore* s = StoreForWrite(key)) s->SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
  if (PrefsStore* s = StoreForWrite(key)) s->SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
  if (PrefsStore* s = StoreForWrite(key)) s->SetString(key, value);
}
void Prefs::DeleteKey(std::string_view key) {
  if (PrefsStore* s = StoreForWrite(key)) s->DeleteKey(key);
}
void Prefs::DeleteAll() {
  // The asterisk only fills the key's place in the log line.
  if (PrefsStore* s = StoreForWrite("*")) s->DeleteAll();
}
bool Prefs::Save() {
  PrefsStore* s = Store();
  // False means either no store or a failed commit; the missing store is not logged here.
  return s && s->Save();
}
void Prefs::RequestFold() {
  if (PrefsStore* s = Store()) s->RequestFold();
}

}  // namespace engine
