#pragma once
// The "aquarium prefs" command: prints a profile's preferences as JSON, or writes one of them.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace app {

// args are the words after "prefs": `dump`, or `set KEY int|float|string VALUE`.
// Returns 0 when done, 2 for a usage error (unknown type, bad value...), 1 when the store fails.
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& profileDir, std::ostream& out,
                    std::ostream& err);

// One JSON object sorted by key: {"COIN": {"type": "int", "value": 120}, ...}.
std::string DumpPrefsJson(const engine::PrefsStore& store);

// Strict: the whole text is the value ("12x" is no int, " 12" neither); floats must be finite.
bool ParsePrefType(std::string_view text, engine::PrefType& type);
bool ParsePrefValue(engine::PrefType type, std::string_view text, engine::PrefsStore::Value& value);

}  // namespace app
