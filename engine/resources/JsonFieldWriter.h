#pragma once
// JsonFieldWriter: writes a component's or record's fields through its VisitFields as the JSON
// that JsonFieldReader reads back, so tools can write files and round trips can be checked.
#include <functional>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/resources/LoadError.h"

namespace engine {

class Resources;

class JsonFieldWriter final : public FieldVisitor {
 public:
  // How a reference is written: the scene writer turns objects of the file into {"ref": id}.
  using RefWriter = std::function<Json(const RefBase& ref, const RefType& type)>;

  // Without a RefWriter, references to template roots known to `resources` are written as
  // {"asset": path} and every other reference as null.
  explicit JsonFieldWriter(Resources* resources = nullptr, RefWriter refs = {});
  // The fields written so far, as one object.
  const Json& Result() const { return frames_.front(); }

  bool IsLoading() const override { return false; }
  void Value(std::string_view name, bool& v) override { Put(name, v); }
  void Value(std::string_view name, int& v) override { Put(name, v); }
  void Value(std::string_view name, int64_t& v) override { Put(name, v); }
  void Value(std::string_view name, float& v) override { Put(name, ShortestDouble(v)); }
  void Value(std::string_view name, double& v) override { Put(name, v); }
  void Value(std::string_view name, std::string& v) override { Put(name, v); }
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

  static Json Floats(const float* f, size_t n);

 private:
  void Put(std::string_view name, Json value);
  void Close();

  Resources* resources_;
  RefWriter refs_;
  std::vector<Json> frames_;
  std::vector<std::string> names_;  // the field each open frame goes to
};

}  // namespace engine
