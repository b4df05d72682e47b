#pragma once
// JsonFieldReader: fills a component's or record's fields from the JSON object of a file through
// its VisitFields, checking every value's type and reporting fields that the type never asked
// for. Fields absent from the file keep their values, which is also how overrides apply.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/resources/LoadError.h"

namespace engine {

class Resources;

class JsonFieldReader final : public FieldVisitor {
 public:
  // Resolves {"ref": ...} values; only files that hold objects (scenes, templates) have one.
  using RefResolver = std::function<bool(const Json& value, RefBase& ref, const RefType& type, std::string& why)>;
  struct Context {
    std::string file;
    std::string object;  // object path, for messages
    std::string owner;   // "Holder": the first part of every field label
    LoadErrors* errors = nullptr;
    Resources* resources = nullptr;  // asset paths and templates; without it they are errors
    RefResolver resolveRef;
  };

  JsonFieldReader(const Json& fields, Context context);
  // Reports the members of the top object that VisitFields never asked for; call after it.
  void Finish();

  bool IsLoading() const override { return true; }
  void Value(std::string_view name, bool& v) override;
  void Value(std::string_view name, int& v) override;
  void Value(std::string_view name, int64_t& v) override;
  void Value(std::string_view name, float& v) override;
  void Value(std::string_view name, double& v) override;
  void Value(std::string_view name, std::string& v) override;
  void Value(std::string_view name, Vector2& v) override;
  void Value(std::string_view name, Vector3& v) override;
  void Value(std::string_view name, Vector4& v) override;
  void Value(std::string_view name, Quaternion& v) override;
  void Value(std::string_view name, Color& v) override;
  void Reference(std::string_view name, RefBase& ref, const RefType& type) override;
  void Asset(std::string_view name, AssetRefBase& asset) override;
  bool BeginStruct(std::string_view name) override;
  void EndStruct() override;
  size_t BeginArray(std::string_view name, size_t size) override;
  void EndArray() override;

  // Shared with the scene reader, which reads object placement with the same rules.
  static bool ReadColor(const Json& j, Color& out, std::string& why);
  static bool ReadFloats(const Json& j, float* out, size_t n, std::string& why);
  static bool ReadRotation(const Json& j, Quaternion& out, std::string& why);

 private:
  struct Frame {
    const Json* node = nullptr;  // null: a list or record absent from the file, visited for nothing
    bool array = false;
    size_t next = 0;
    std::string label;
    std::set<std::string, std::less<>> asked;
  };
  // The value of the next field, or null when the file leaves it out.
  const Json* Next(std::string_view name, std::string& label);
  void Fail(const std::string& label, const std::string& what);
  void ReportUnknown(const Frame& f);
  template <class T>
  void Number(std::string_view name, T& v);
  template <class V, size_t N>
  void Floats(std::string_view name, V& v);

  Context ctx_;
  std::vector<Frame> frames_;
  bool finished_ = false;
};

}  // namespace engine
