#include "engine/resources/LoadError.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <typeindex>

#include "engine/core/LogExcerpt.h"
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

namespace {

// Builds the document from the parser's events, so that every failure the library reports —
// bad syntax, truncation, a number no double can hold — arrives here with its byte offset and
// the path of members that led to it, instead of as an exception from deep inside the library.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit DocumentBuilder(Json& root) : root_(root) {}

  bool null() override { return Put(nullptr); }
  bool boolean(bool v) override { return Put(v); }
  bool number_integer(number_integer_t v) override { return Put(v); }
  bool number_unsigned(number_unsigned_t v) override { return Put(v); }
  bool number_float(number_float_t v, const string_t&) override { return Put(v); }
  bool string(string_t& v) override { return Put(std::move(v)); }
  bool binary(binary_t& v) override { return Put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& k) override {
    levels_.back().key = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t bytesRead, const std::string& lastToken, const nlohmann::detail::exception& e) override {
    failed_ = true;
    failedAt_ = bytesRead;
    lastToken_ = lastToken;
    overflow_ = dynamic_cast<const Json::out_of_range*>(&e) != nullptr;
    what_ = e.what();
    return false;
  }

  bool failed() const { return failed_; }
  bool tooDeep() const { return tooDeep_; }
  size_t failedAt() const { return failedAt_; }
  bool overflow() const { return overflow_; }
  const std::string& lastToken() const { return lastToken_; }
  const std::string& what() const { return what_; }

  // "objects[2].components[0].fields.speed": where the reader stood when it stopped.
  std::string Path() const {
    std::string out;
    for (size_t i = 0; i < levels_.size(); ++i) {
      const Level& l = levels_[i];
      if (l.node->is_array()) {
        // The innermost list was stopped before its next element; outer ones hold the one being read.
        const size_t n = l.node->size();
        if (i + 1 == levels_.size()) out += "[" + std::to_string(n) + "]";
        else if (n > 0) out += "[" + std::to_string(n - 1) + "]";
      } else if (!l.key.empty()) {
        if (!out.empty()) out += '.';
        out += l.key;
      }
    }
    return out;
  }

  // Asset files are shallow; a deeper one is damaged, and readers that walk it (object children)
  // recurse, so it is refused here rather than let it exhaust the stack.
  static constexpr size_t kMaxDepth = 256;

 private:
  struct Level {
    Json* node;
    std::string key;  // the member being read, in an object
  };

  Json* Slot() {
    if (levels_.empty()) return &root_;
    Level& top = levels_.back();
    if (top.node->is_array()) {
      top.node->push_back(nullptr);
      return &top.node->back();
    }
    return &(*top.node)[top.key];
  }
  // A finished member no longer names where the reader stands.
  void Done() {
    if (!levels_.empty() && levels_.back().node->is_object()) levels_.back().key.clear();
  }
  template <class V>
  bool Put(V&& v) {
    *Slot() = Json(std::forward<V>(v));
    Done();
    return true;
  }
  bool Open(Json container) {
    if (levels_.size() >= kMaxDepth) {
      failed_ = tooDeep_ = true;
      return false;
    }
    Json* slot = Slot();
    *slot = std::move(container);
    levels_.push_back({slot, {}});
    return true;
  }
  bool Close() {
    levels_.pop_back();
    Done();
    return true;
  }

  Json& root_;
  std::vector<Level> levels_;
  bool failed_ = false;
  bool tooDeep_ = false;
  bool overflow_ = false;
  size_t failedAt_ = 0;
  std::string lastToken_;
  std::string what_;
};

// "line L, column C" of the byte at `offset` (1-based column, as the library counts).
std::string PlaceOf(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  const size_t lineStart = before.rfind('\n');
  const size_t column = lineStart == std::string_view::npos ? offset : offset - lineStart - 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message reads "[json.exception...] parse error at line L, column C: detail".
std::string DetailOf(const std::string& what) {
  if (const size_t at = what.find(" at line "); at != std::string::npos)
    if (const size_t colon = what.find(": ", at); colon != std::string::npos) return what.substr(colon + 2);
  if (const size_t bracket = what.find("] "); bracket != std::string::npos) return what.substr(bracket + 2);
  return what;
}

}  // namespace

bool ParseJson(std::string_view text, const std::string& file, Json& out, LoadErrors& errors) {
  Json doc;
  DocumentBuilder builder(doc);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder) && !builder.failed();
  } catch (const std::exception& e) {
    // The reader reports through the builder; anything else it throws (memory) ends here too.
    errors.push_back({file, "", "", std::string("bad JSON: ") + e.what()});
    return false;
  }
  if (ok) {
    out = std::move(doc);
    return true;
  }
  const std::string path = builder.Path();
  if (builder.tooDeep()) {
    errors.push_back({file, "", path, "bad JSON: nested deeper than " + std::to_string(DocumentBuilder::kMaxDepth) + " levels"});
  } else if (builder.overflow()) {
    // The offset is past the number: point at its first character.
    const size_t start = builder.failedAt() - std::min(builder.failedAt(), builder.lastToken().size()) + 1;
    errors.push_back({file, PlaceOf(text, start), path, "bad JSON: the number " + builder.lastToken() + " is out of range"});
  } else {
    errors.push_back({file, PlaceOf(text, builder.failedAt()), path, "bad JSON: " + DetailOf(builder.what())});
  }
  return false;
}

std::string DescribeJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
    case Json::value_t::string: return "a string \"" + LogExcerpt(j.get_ref<const std::string&>()) + "\"";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + j.dump();
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list of " + std::to_string(j.size());
    default: return "an unreadable value";
  }
}

namespace {
constexpr int kExcerptDepth = 4;

void AppendExcerpt(const Json& j, std::string& out, size_t budget, int depth) {
  if (out.size() > budget) return;
  if (j.is_object() || j.is_array()) {
    const bool object = j.is_object();
    if (j.empty()) {
      out += object ? "{}" : "[]";
      return;
    }
    if (depth >= kExcerptDepth) {
      out += object ? "{...}" : "[...]";
      return;
    }
    out += object ? '{' : '[';
    bool first = true;
    for (auto it = j.begin(); it != j.end() && out.size() <= budget; ++it) {
      if (!first) out += ", ";
      first = false;
      if (object) out += "\"" + LogExcerpt(it.key(), budget) + "\": ";
      AppendExcerpt(*it, out, budget, depth + 1);
    }
    out += object ? '}' : ']';
  } else if (j.is_string()) {
    out += "\"" + LogExcerpt(j.get_ref<const std::string&>(), budget) + "\"";
  } else {
    out += j.dump();
  }
}
}  // namespace

std::string JsonExcerpt(const Json& j, size_t maxChars) {
  std::string out;
  AppendExcerpt(j, out, maxChars, 0);
  if (out.size() > maxChars) {
    out.resize(maxChars);
    out += "...";
  }
  return out;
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
