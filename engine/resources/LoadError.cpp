/*
 * Turns trouble in asset files into messages a reader can act on. ParseJson converts a parser
 * exception into a LoadError appended to the caller's list, while DescribeJson and
 * ReadableTypeName supply phrases for a value and a type. The type_info overload asks the
 * component and data asset registries first and falls back to the demangling one. ShortestDouble
 * serves writing instead, keeping floats short in the file.
 */
#include "engine/resources/LoadError.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <typeindex>

#include "engine/core/Registry.h"
#include "engine/resources/DataAsset.h"

namespace engine {

std::string LoadError::Message() const {
  std::string out = file;
  for (const std::string* part : {&object, &field, &what}) {
    if (part->empty()) continue;
    // Testing out, not the part's position, avoids a leading colon when file is empty: object
    // "Root" with what "bad" gives "Root: bad".
    if (!out.empty()) out += ": ";
    out += *part;
  }
  return out;
}

bool ParseJson(std::string_view text, const std::string& file, Json& out, LoadErrors& errors) {
  try {
    // A syntax error throws before the assignment, so out keeps its earlier value on failure.
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::parse_error& e) {
    // The library's message reads "[json.exception...] parse error at line L, column C: detail".
    std::string msg = e.what();
    std::string where;
    if (const size_t at = msg.find(" at line "); at != std::string::npos) {
      msg = msg.substr(at + 4);
      if (const size_t colon = msg.find(": "); colon != std::string::npos) {
        where = msg.substr(0, colon);
        msg = msg.substr(colon + 2);
      }
    } else if (const size_t colon = msg.find("] "); colon != std::string::npos) {
      msg = msg.substr(colon + 2);
    }
    errors.push_back({file, where, "", "bad JSON: " + msg});
    return false;
  }
}

std::string DescribeJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
    case Json::value_t::string: return "a string \"" + j.get<std::string>() + "\"";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + j.dump();
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list of " + std::to_string(j.size());
    default: return "an unreadable value";
  }
}

// Names with template arguments keep their namespaces, because the last "::" may lie inside the
// arguments: "std::vector<engine::Sprite>" would be cut to "Sprite>".
std::string ReadableTypeName(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && d ? d.get() : mangled;
  if (name.rfind("std::__cxx11::basic_string<char", 0) == 0 || name.rfind("std::basic_string<char", 0) == 0)
    return "std::string";
  // Drop namespaces of the outermost name: "engine::Sprite" reads "Sprite".
  if (name.find('<') == std::string::npos)
    if (const size_t colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

std::string ReadableTypeName(const std::type_info& type) {
  if (const ComponentType* c = ComponentRegistry::Find(std::type_index(type))) return c->name;
  if (const DataAssetType* d = DataAssetRegistry::Find(std::type_index(type))) return d->name;
  return ReadableTypeName(type.name());
}

double ShortestDouble(float f) {
  char buf[32];
  // Without a format argument, to_chars writes the fewest digits that read back as the same float.
  // For 0.1f that is "0.1", and parsing it as a double gives the double nearest 0.1; a plain cast
  // would carry the float's rounding error along.
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

}  // namespace engine
