/*
 * Reads and edits a profile's saved preferences from the command line, without starting the game.
 * RunPrefsCommand picks the verb: dump prints the store as sorted JSON, and set checks its words,
 * takes the profile lock, writes one key and saves. It returns 2 for wrong usage, 1 when the store
 * or the lock fails and 0 on success. All output goes to the two streams passed in.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/ProfileLock.h"

namespace app {

using namespace engine;

namespace {

constexpr const char* kUsage =
    "usage: aquarium prefs dump [--profile DIR]\n"
    "       aquarium prefs set KEY int|float|string VALUE [--profile DIR]\n";

// The float as its shortest text ("0.1", not 0.100000001...), which JSON then keeps.
nlohmann::json FloatJson(float f) {
  // JSON has no way to write infinity or NaN, so these become null.
  if (!std::isfinite(f)) return nullptr;
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  // Reading the short text back as a double matters: 0.1f widened directly would print as
  // 0.10000000149011612.
  std::from_chars(buf, r.ptr, d);
  return d;
}

// Log lines of the store go to the command's error stream, not to the game's stderr.
class LogToStream {
 public:
  explicit LogToStream(std::ostream& err) : capture_(true), err_(err) {}
  // The captured lines come out only here, so the scope of this object decides when they appear.
  ~LogToStream() {
    for (const auto& [level, line] : capture_.Lines())
      err_ << (level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "") << line << "\n";
  }

 private:
  LogCapture capture_;
  std::ostream& err_;
};

// Returns the exit code so that a caller can report and leave in one statement.
int Usage(std::ostream& err, const std::string& problem) {
  err << "aquarium prefs: " << problem << "\n" << kUsage;
  return 2;
}

}  // namespace

// On an unknown name type is left as it was, so use it only after true.
bool ParsePrefType(std::string_view text, PrefType& type) {
  for (PrefType t : {PrefType::Int, PrefType::Float, PrefType::String})
    if (text == PrefTypeName(t)) {
      type = t;
      return true;
    }
  return false;
}

// Numbers must use up the whole text and fit their type: "1.5" and "2147483648" are no Int, and
// "1e39" is no Float. A string takes anything, the empty text included. On false, value is
// untouched.
bool ParsePrefValue(PrefType type, std::string_view text, PrefsStore::Value& value) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  switch (type) {
    case PrefType::Int: {
      int32_t i = 0;
      const auto r = std::from_chars(begin, end, i);
      if (text.empty() || r.ec != std::errc() || r.ptr != end) return false;
      value = i;
      return true;
    }
    case PrefType::Float: {
      float f = 0;
      const auto r = std::from_chars(begin, end, f);
      if (text.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(f)) return false;
      value = f;
      return true;
    }
    case PrefType::String: value = std::string(text); return true;
  }
  return false;
}

std::string DumpPrefsJson(const PrefsStore& store) {
  nlohmann::json root = nlohmann::json::object();  // a sorted map: keys come out in order
  store.ForEach([&](const std::string& key, const PrefsStore::Value& v) {
    nlohmann::json& e = root[key];
    if (const int32_t* i = std::get_if<int32_t>(&v)) {
      e["type"] = "int";
      e["value"] = *i;
    } else if (const float* f = std::get_if<float>(&v)) {
      e["type"] = "float";
      e["value"] = FloatJson(*f);
    } else {
      e["type"] = "string";
      e["value"] = std::get<std::string>(v);
    }
  });
  // Bytes that are not UTF-8 (the game never writes them) must not abort the dump.
  return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& profileDir, std::ostream& out,
                    std::ostream& err) {
  if (args.empty()) return Usage(err, "say dump or set");
  const std::string& verb = args[0];
  if (verb == "dump") {
    if (args.size() != 1) return Usage(err, "dump takes no arguments");
    // With an error code exists does not throw; a folder that cannot be checked is treated like
    // one with nothing saved.
    std::error_code ec;
    // Nothing saved yet: nothing to show, and nothing to create.
    if (!std::filesystem::exists(std::filesystem::path(profileDir) / "prefs.db", ec)) {
      out << "{}\n";
      return 0;
    }
    PrefsStore store;
    {
      // The inner scope ends before the dump is printed, so messages from opening the store come
      // out first.
      LogToStream log(err);
      if (!store.Open(profileDir)) return 1;
    }
    out << DumpPrefsJson(store) << "\n";
    return 0;
  }
  if (verb == "set") {
    // The four words are the verb itself, KEY, TYPE and VALUE.
    if (args.size() != 4) return Usage(err, "set takes KEY TYPE VALUE");
    const std::string& key = args[1];
    PrefType type;
    PrefsStore::Value value;
    if (key.empty()) return Usage(err, "the key is empty");
    if (!ParsePrefType(args[2], type)) return Usage(err, "unknown type '" + args[2] + "' (int, float or string)");
    // A string never fails to parse, so the message needs to tell only int from float.
    if (!ParsePrefValue(type, args[3], value))
      return Usage(err, "'" + args[3] + "' is not " + (type == PrefType::Int ? "a 32-bit int" : "a finite float"));
    // Declared before the store and the lock, so it is destroyed after them and still catches what
    // they log while closing.
    LogToStream log(err);
    PrefsStore store;
    if (!store.Open(profileDir)) return 1;
    // A running game would never see the key, and would write its own over it.
    ProfileLock lock;
    if (std::string why; !lock.Acquire(profileDir, why)) {
      err << "aquarium prefs: " << why << "\n";
      return 1;
    }
    if (const int32_t* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    else store.SetString(key, std::get<std::string>(value));
    // The setters' work counts as done only once Save succeeds, and the exit code follows it.
    return store.Save() ? 0 : 1;
  }
  return Usage(err, "unknown command '" + verb + "'");
}

}  // namespace app
