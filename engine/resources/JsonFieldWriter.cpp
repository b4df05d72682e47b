/*
 * Builds a JSON tree from the inside out while VisitFields runs. Put adds each value to the
 * container on top of a stack; closing a struct or list takes it off and puts it into its parent
 * under the name saved when it was opened. Each Begin call needs its End before Result is
 * complete.
 */
#include "engine/resources/JsonFieldWriter.h"

#include "engine/core/GameObject.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"

namespace engine {

// The root object has no entry in names_, so that stack is one shorter than frames_. Close must
// not be called for the root.
JsonFieldWriter::JsonFieldWriter(Resources* resources, RefWriter refs) : resources_(resources), refs_(std::move(refs)) {
  frames_.push_back(Json::object());
}

Json JsonFieldWriter::Floats(const float* f, size_t n) {
  Json a = Json::array();
  for (size_t i = 0; i < n; ++i) a.push_back(ShortestDouble(f[i]));
  return a;
}

// In a list the name is ignored and order counts; in an object a repeated name replaces the
// earlier value.
void JsonFieldWriter::Put(std::string_view name, Json value) {
  Json& top = frames_.back();
  if (top.is_array()) top.push_back(std::move(value));
  else top[std::string(name)] = std::move(value);
}

void JsonFieldWriter::Value(std::string_view name, Vector2& v) { Put(name, Floats(&v.x, 2)); }
void JsonFieldWriter::Value(std::string_view name, Vector3& v) { Put(name, Floats(&v.x, 3)); }
void JsonFieldWriter::Value(std::string_view name, Vector4& v) { Put(name, Floats(&v.x, 4)); }
// Copied by name to give the x, y, z, w order that JsonFieldReader::ReadRotation expects, whatever
// the member order in memory.
void JsonFieldWriter::Value(std::string_view name, Quaternion& v) {
  const float f[4] = {v.x, v.y, v.z, v.w};
  Put(name, Floats(f, 4));
}
void JsonFieldWriter::Value(std::string_view name, Color& v) {
  const float f[4] = {v.r, v.g, v.b, v.a};
  Put(name, Floats(f, 4));
}

void JsonFieldWriter::Reference(std::string_view name, RefBase& ref, const RefType& type) {
  if (refs_) return Put(name, refs_(ref, type));
  if (auto* g = dynamic_cast<GameObject*>(ref.GetObject()); g && resources_) {
    if (std::string path = resources_->PathOf(g); !path.empty()) return Put(name, Json{{"asset", path}});
  } else if (auto* c = dynamic_cast<Component*>(ref.GetObject()); c && resources_) {
    if (std::string path = resources_->PathOf(c->gameObject()); !path.empty()) return Put(name, Json{{"asset", path}});
  }
  Put(name, nullptr);
}

void JsonFieldWriter::Asset(std::string_view name, AssetRefBase& asset) {
  // The path wins even if nothing is loaded, so a reference whose load failed is still written
  // back.
  if (!asset.Path().empty()) return Put(name, asset.Path());
  // A record without a path was written in place; write it back the same way.
  if (std::shared_ptr<DataAsset> record = DataAssetRegistry::FromUntyped(asset.Untyped(), asset.AssetType())) {
    JsonFieldWriter sub(resources_, refs_);
    record->VisitFields(sub);
    Json j = Json::object();
    // The record's own type, not the field's, so that a derived record held through a base
    // reference is created as the same type again.
    j["type"] = std::string(record->TypeName());
    j["fields"] = sub.Result();
    return Put(name, std::move(j));
  }
  Put(name, nullptr);
}

bool JsonFieldWriter::BeginStruct(std::string_view name) {
  names_.emplace_back(name);
  frames_.push_back(Json::object());
  return true;
}

// Both stacks are popped before Put, so that the finished value lands in the parent.
void JsonFieldWriter::Close() {
  Json done = std::move(frames_.back());
  frames_.pop_back();
  const std::string name = std::move(names_.back());
  names_.pop_back();
  Put(name, std::move(done));
}

void JsonFieldWriter::EndStruct() { Close(); }

size_t JsonFieldWriter::BeginArray(std::string_view name, size_t size) {
  names_.emplace_back(name);
  frames_.push_back(Json::array());
  return size;
}

void JsonFieldWriter::EndArray() { Close(); }

}  // namespace engine
