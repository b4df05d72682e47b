#pragma once
// LoadError: one problem found in an asset file, named by file, object path and field, so that
// whoever wrote the file can go straight to it. Loading always goes on with the rest.
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Files keep their member order when written back.
using Json = nlohmann::ordered_json;

struct LoadError {
  std::string file;    // "Scenes/Main.scene.json"
  std::string object;  // "Root/Child", or "line 3, column 7"; may be empty
  std::string field;   // "Holder.stats[1].name"; may be empty
  std::string what;
  // "<file>: <object>: <field>: <what>", leaving out the empty parts.
  std::string Message() const;
};
using LoadErrors = std::vector<LoadError>;

// Parses JSON text. Any failure (bad syntax, a truncated file, a number out of range, nesting
// deeper than asset files go) becomes one LoadError with its line and column and the path of
// members that led there; nothing is thrown.
bool ParseJson(std::string_view text, const std::string& file, Json& out, LoadErrors& errors);

// "a string \"abc\"", "the number 2.5", "an object": for "expected X, got Y" messages.
std::string DescribeJson(const Json& j);

// A value written out for a log line: at most about `maxChars` characters, nested values past a
// few levels shown as "[...]" or "{...}". Never walks deeper than that, however deep the value.
std::string JsonExcerpt(const Json& j, size_t maxChars = 200);

// A C++ type as a reader would name it: registered component and data asset names first,
// then the demangled name without namespaces ("Sprite", "std::string").
std::string ReadableTypeName(const std::type_info& type);
std::string ReadableTypeName(const char* mangledName);

// Files hold floats written as their shortest decimal form ("0.1", not "0.10000000149").
double ShortestDouble(float f);

}  // namespace engine
