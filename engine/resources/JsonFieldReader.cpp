/*
 * Walks a JSON object in step with a VisitFields method and stores the values that pass their
 * checks. Field reads go through Next, which looks at the innermost open frame: by name in an
 * object, by position in a list. A failed check is recorded through Fail and the walk goes on, so
 * one pass gathers errors from many fields. Frames point into the JSON document, which must
 * therefore outlive the reader. An object frame also remembers the names asked for, and
 * ReportUnknown compares them with its members in EndStruct, or in Finish for the root.
 */
#include "engine/resources/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Counts the insertions, deletions and substitutions that turn a into b, ignoring case: "Sped" to
// "speed" is 1. One row of the usual table is enough, because diag keeps the previous row's value
// at j - 1 before it is overwritten.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A float field given 1e300 would read as infinity, which no position or price survives.
template <class T>
bool FitsIn(const Json& number) {
  // NaN fails this comparison too, so only finite numbers pass, even when T is double.
  const double d = number.get<double>();
  return std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max());
}

}  // namespace

// The top label is the owner, so a field reads "Holder.speed" in messages; with an empty owner it
// is just "speed".
JsonFieldReader::JsonFieldReader(const Json& fields, Context context) : ctx_(std::move(context)) {
  Frame root;
  root.node = &fields;
  root.label = ctx_.owner;
  frames_.push_back(std::move(root));
}

// The flag keeps a second call from reporting the same members twice.
void JsonFieldReader::Finish() {
  if (finished_) return;
  finished_ = true;
  ReportUnknown(frames_.front());
}

// Only records the message, and drops it when the context has no error list. Callers must return
// by themselves.
void JsonFieldReader::Fail(const std::string& label, const std::string& what) {
  if (ctx_.errors) ctx_.errors->push_back({ctx_.file, ctx_.object, label, what});
}

void JsonFieldReader::ReportUnknown(const Frame& f) {
  if (!f.node || f.array || !f.node->is_object()) return;
  for (auto& [key, value] : f.node->items()) {
    if (f.asked.contains(key)) continue;
    std::string what = "unknown field";
    std::string best;
    // Starting at 3 with a strict comparison, only names at most 2 edits away are suggested, and
    // on a tie the first in the set's order wins.
    size_t bestDistance = 3;
    for (const std::string& asked : f.asked)
      if (const size_t d = EditDistance(key, asked); d < bestDistance) {
        bestDistance = d;
        best = asked;
      }
    if (!best.empty()) what += " (did you mean '" + best + "'?)";
    Fail(f.label.empty() ? key : f.label + "." + key, what);
  }
}

// Sets label only when it returns a value. In a list the name is ignored and each call consumes
// one element, so a caller must ask exactly once per element.
const Json* JsonFieldReader::Next(std::string_view name, std::string& label) {
  Frame& f = frames_.back();
  // Inside an absent list every lookup comes back empty, so the visited elements keep their
  // values.
  if (!f.node) return nullptr;
  if (f.array) {
    if (f.next >= f.node->size()) return nullptr;
    label = f.label + "[" + std::to_string(f.next) + "]";
    return &(*f.node)[f.next++];
  }
  // Noted before the lookup, so that an absent field can still serve as a suggestion for a
  // misspelt one.
  f.asked.emplace(name);
  auto it = f.node->find(std::string(name));
  if (it == f.node->end()) return nullptr;
  label = f.label.empty() ? std::string(name) : f.label + "." + std::string(name);
  return &*it;
}

// Leaves v untouched on any error. An int field given 3000000000 is reported as out of range
// instead of wrapping, and 3.5 is refused because its floor differs from it.
template <class T>
void JsonFieldReader::Number(std::string_view name, T& v) {
  std::string label;
  const Json* j = Next(name, label);
  if (!j) return;
  if constexpr (std::is_integral_v<T>) {
    bool ok = false;
    long double x = 0;
    // Must be tested first: is_number_integer is also true for unsigned numbers, and one above the
    // int64_t range would come out wrong through the signed branch.
    if (j->is_number_unsigned()) {
      x = static_cast<long double>(j->get<uint64_t>());
      ok = true;
    } else if (j->is_number_integer()) {
      x = static_cast<long double>(j->get<int64_t>());
      ok = true;
    } else if (j->is_number_float()) {
      const double d = j->get<double>();
      ok = std::isfinite(d) && std::floor(d) == d;  // 3.0 from a tool is still an integer
      x = d;
    }
    if (!ok) return Fail(label, "expected an integer, got " + DescribeJson(*j));
    if (x < static_cast<long double>(std::numeric_limits<T>::min()) ||
        x > static_cast<long double>(std::numeric_limits<T>::max()))
      return Fail(label, "the number " + j->dump() + " is out of range");
    v = static_cast<T>(x);
  } else {
    if (!j->is_number()) return Fail(label, "expected a number, got " + DescribeJson(*j));
    if (!FitsIn<T>(*j)) return Fail(label, "the number " + j->dump() + " is out of range");
    v = static_cast<T>(j->get<double>());
  }
}

// Checks the count, then all types, then all ranges before the first write, so out is never half
// filled. On failure, why names the element: [1, true, 3] gives "got true at [1]".
bool JsonFieldReader::ReadFloats(const Json& j, float* out, size_t n, std::string& why) {
  const std::string wanted = "expected a list of " + std::to_string(n) + " numbers, got ";
  if (!j.is_array() || j.size() != n) {
    why = wanted + DescribeJson(j);
    return false;
  }
  for (size_t i = 0; i < n; ++i)
    if (!j[i].is_number()) {
      why = wanted + DescribeJson(j[i]) + " at [" + std::to_string(i) + "]";
      return false;
    }
  for (size_t i = 0; i < n; ++i)
    if (!FitsIn<float>(j[i])) {
      why = "the number " + j[i].dump() + " at [" + std::to_string(i) + "] is out of range";
      return false;
    }
  for (size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
  return true;
}

// Tells the two forms apart by length: four numbers are a quaternion, three are Euler degrees. out
// is written only on success.
bool JsonFieldReader::ReadRotation(const Json& j, Quaternion& out, std::string& why) {
  float f[4];
  if (j.is_array() && j.size() == 4 && ReadFloats(j, f, 4, why)) {
    // The file lists w last but the constructor takes it first, so [0, 0, 0, 1] passes 1 as its
    // first argument. A length further than 0.0001 from 1 is then scaled to 1; a zero length skips
    // the division.
    out = Quaternion(f[3], f[0], f[1], f[2]);
    // Unit quaternions stay bit for bit, so that files written back do not drift.
    if (const float len = glm::length(out); std::abs(len - 1.0f) > 1e-4f && len > 0) out = out / len;
    return true;
  }
  if (ReadFloats(j, f, 3, why)) {
    out = math::Euler(f[0], f[1], f[2]);
    return true;
  }
  // Replaces the reason left by ReadFloats, which would mention only the three-number form.
  why = "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got " + DescribeJson(j);
  return false;
}

bool JsonFieldReader::ReadColor(const Json& j, Color& out, std::string& why) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    const bool shape = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                       std::all_of(s.begin() + 1, s.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!shape) {
      why = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + DescribeJson(j);
      return false;
    }
    float c[4] = {0, 0, 0, 1};
    // Seven characters give three channels and nine give four, so "#ff8000" becomes 1, 128 / 255
    // (about 0.502) and 0, with alpha left at 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) c[i] = (HexDigit(s[1 + i * 2]) * 16 + HexDigit(s[2 + i * 2])) / 255.0f;
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  float c[4] = {0, 0, 0, 1};
  // A list of three also keeps alpha at 1. Components are not limited to 0 to 1.
  if (j.is_array() && (j.size() == 3 || j.size() == 4) && ReadFloats(j, c, j.size(), why)) {
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  why = "expected a colour [r, g, b, a] or \"#rrggbb\", got " + DescribeJson(j);
  return false;
}

template <class V, size_t N>
void JsonFieldReader::Floats(std::string_view name, V& v) {
  std::string label;
  const Json* j = Next(name, label);
  if (!j) return;
  // Reading into a local array first keeps v whole when the list is refused.
  float f[N];
  std::string why;
  if (!ReadFloats(*j, f, N, why)) return Fail(label, why);
  for (size_t i = 0; i < N; ++i) v[static_cast<int>(i)] = f[i];
}

void JsonFieldReader::Value(std::string_view name, bool& v) {
  std::string label;
  const Json* j = Next(name, label);
  if (!j) return;
  if (!j->is_boolean()) return Fail(label, "expected true or false, got " + DescribeJson(*j));
  v = j->get<bool>();
}
void JsonFieldReader::Value(std::string_view name, int& v) { Number(name, v); }
void JsonFieldReader::Value(std::string_view name, int64_t& v) { Number(name, v); }
void JsonFieldReader::Value(std::string_view name, float& v) { Number(name, v); }
void JsonFieldReader::Value(std::string_view name, double& v) { Number(name, v); }
void JsonFieldReader::Value(std::string_view name, std::string& v) {
  std::string label;
  const Json* j = Next(name, label);
  if (!j) return;
  if (!j->is_string()) return Fail(label, "expected a string, got " + DescribeJson(*j));
  v = j->get<std::string>();
}
void JsonFieldReader::Value(std::string_view name, Vector2& v) { Floats<Vector2, 2>(name, v); }
void JsonFieldReader::Value(std::string_view name, Vector3& v) { Floats<Vector3, 3>(name, v); }
void JsonFieldReader::Value(std::string_view name, Vector4& v) { Floats<Vector4, 4>(name, v); }
void JsonFieldReader::Value(std::string_view name, Quaternion& v) {
  std::string label;
  const Json* j = Next(name, label);
  if (!j) return;
  std::string why;
  if (!ReadRotation(*j, v, why)) Fail(label, why);
}
void JsonFieldReader::Value(std::string_view name, Color& v) {
  std::string label;
  const Json* j = Next(name, label);
  if (!j) return;
  std::string why;
  if (!ReadColor(*j, v, why)) Fail(label, why);
}

// Accepts null, {"asset": path} or {"ref": ...}. Once a path or a ref is recognised, the old
// target is dropped before the lookup, so a failure leaves the reference empty; a value of the
// wrong shape leaves it as it was.
void JsonFieldReader::Reference(std::string_view name, RefBase& ref, const RefType& type) {
  std::string label;
  const Json* j = Next(name, label);
  if (!j) return;
  if (j->is_null()) return ref.Reset();
  const std::string wanted = ReadableTypeName(type.name);
  if (j->is_object() && j->size() == 1 && j->contains("asset")) {
    const Json& p = (*j)["asset"];
    if (!p.is_string()) return Fail(label, "expected a template path in \"asset\", got " + DescribeJson(p));
    ref.Reset();
    if (!ctx_.resources) return Fail(label, "templates cannot be loaded here");
    std::string why;
    GameObject* root = ctx_.resources->LoadTemplate(p.get<std::string>(), &why);
    if (!root) return Fail(label, why);
    // The reference points at what the template's root offers for the wanted type, not always at
    // the root itself.
    Object* target = type.FromGameObject(root);
    if (!target) return Fail(label, "template '" + p.get<std::string>() + "' has no " + wanted + " on its root object");
    return ref.Reset(target);
  }
  // Other keys beside "ref" are allowed here, since the resolver receives the whole object and
  // judges it.
  if (j->is_object() && j->contains("ref")) {
    ref.Reset();
    if (!ctx_.resolveRef) return Fail(label, "object references only work in scene and template files");
    std::string why;
    if (!ctx_.resolveRef(*j, ref, type, why)) Fail(label, why);
    return;
  }
  Fail(label, "expected null, {\"ref\": id} or {\"asset\": template path} for a " + wanted + ", got " + DescribeJson(*j));
}

void JsonFieldReader::Asset(std::string_view name, AssetRefBase& asset) {
  std::string label;
  const Json* j = Next(name, label);
  if (!j) return;
  const std::type_info& wanted = asset.AssetType();
  if (j->is_null()) {
    asset.SetPath("");
    asset.SetUntyped(nullptr);
    return;
  }
  if (j->is_object() && j->contains("type")) {
    // A record written in place: catalogs may hold their records inline rather than one file each.
    asset.SetPath("");
    asset.SetUntyped(nullptr);
    const Json& t = (*j)["type"];
    // Abstract bases are registered without a create function, so naming one here fails just like
    // an unknown name.
    const DataAssetType* type = t.is_string() ? DataAssetRegistry::Find(t.get<std::string>()) : nullptr;
    if (!type || !type->create) return Fail(label, "unknown data asset type " + DescribeJson(t));
    for (auto& [key, value] : j->items())
      if (key != "type" && key != "fields") Fail(label + "." + key, "unknown key of an inline record");
    std::shared_ptr<DataAsset> record = type->create();
    if (j->contains("fields")) {
      const Json& fields = (*j)["fields"];
      if (!fields.is_object()) return Fail(label, "expected an object in \"fields\", got " + DescribeJson(fields));
      // The nested reader shares the error list, resources and resolver, and takes this label as
      // its owner: a field of the record reads "Holder.items[0].price". Errors inside the record
      // do not stop it from being stored.
      JsonFieldReader sub(fields, Context{ctx_.file, ctx_.object, label, ctx_.errors, ctx_.resources, ctx_.resolveRef});
      record->VisitFields(sub);
      sub.Finish();
    }
    // A record may be valid and still not fit the field, so it is converted to the wanted type, or
    // refused if it is neither that type nor derived from it.
    std::shared_ptr<void> p = DataAssetRegistry::As(record, wanted);
    if (!p) return Fail(label, "a " + type->name + " is not a " + ReadableTypeName(wanted));
    asset.SetUntyped(std::move(p));
    return;
  }
  std::string path;
  if (j->is_string()) {
    path = j->get<std::string>();
  } else if (j->is_object() && j->size() == 1 && j->contains("asset") && (*j)["asset"].is_string()) {
    path = (*j)["asset"].get<std::string>();
  } else {
    return Fail(label, "expected an asset path, an inline record or null for a " + ReadableTypeName(wanted) + ", got " +
                           DescribeJson(*j));
  }
  // The path is set before loading, so it survives a failed load while the content stays empty. An
  // empty path means no asset and is no error.
  asset.SetPath(path);
  asset.SetUntyped(nullptr);
  if (path.empty()) return;
  if (!ctx_.resources) return Fail(label, "assets cannot be loaded here");
  std::string why;
  std::shared_ptr<void> p = ctx_.resources->LoadUntyped(path, wanted, &why);
  if (!p) return Fail(label, why);
  asset.SetUntyped(std::move(p));
}

// Pushes a frame only when it returns true, so EndStruct must be called only then; otherwise it
// would close the enclosing frame.
bool JsonFieldReader::BeginStruct(std::string_view name) {
  std::string label;
  const Json* j = Next(name, label);
  if (!j) return false;
  if (!j->is_object()) {
    Fail(label, "expected an object, got " + DescribeJson(*j));
    return false;
  }
  Frame f;
  f.node = j;
  f.label = label;
  frames_.push_back(std::move(f));
  return true;
}

void JsonFieldReader::EndStruct() {
  if (frames_.size() <= 1) return;
  // Must come before the pop, which discards the names asked for. The root frame never gets here
  // and is left to Finish.
  ReportUnknown(frames_.back());
  frames_.pop_back();
}

// Pushes a frame in every case, so EndArray must always follow. Returns the number of elements to
// visit: the file's count, or the caller's own size when the list is absent or not a list.
size_t JsonFieldReader::BeginArray(std::string_view name, size_t size) {
  std::string label;
  const Json* j = Next(name, label);
  Frame f;
  f.array = true;
  if (j && !j->is_array()) Fail(label, "expected a list, got " + DescribeJson(*j));
  if (!j || !j->is_array()) {
    frames_.push_back(std::move(f));  // absent: the list keeps what it holds
    return size;
  }
  f.node = j;
  f.label = label;
  frames_.push_back(std::move(f));
  return j->size();
}

void JsonFieldReader::EndArray() {
  if (frames_.size() > 1) frames_.pop_back();
}

}  // namespace engine
