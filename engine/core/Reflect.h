#pragma once
// Field reflection: every component and data record lists its editor fields once, in VisitFields.
// The same list serves loading scene and template files, saving, copying on Instantiate,
// validation and the debug inspector.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// What a Ref field may point at: used by loaders to find and check the target.
struct RefType {
  const char* name;
  Object* (*FromGameObject)(GameObject*);  // the T on that object (or the object itself)
  bool (*Accepts)(Object*);
};
namespace detail {
// The object itself, its transform or its first component that `accepts` takes.
Object* FindRefTarget(GameObject* g, bool (*accepts)(Object*));
template <class T>
bool AcceptsRefTarget(Object* o) {
  return dynamic_cast<T*>(o) != nullptr;
}
}  // namespace detail

template <class T>
const RefType& RefTypeOf() {
  static const RefType type{typeid(T).name(),
                            [](GameObject* g) { return detail::FindRefTarget(g, &detail::AcceptsRefTarget<T>); },
                            &detail::AcceptsRefTarget<T>};
  return type;
}

// A reference to a shared asset (texture, sprite, clip, font, data record) by resource path.
class AssetRefBase {
 public:
  virtual ~AssetRefBase() = default;
  virtual const std::type_info& AssetType() const = 0;
  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  const std::shared_ptr<void>& Untyped() const { return ptr_; }
  void SetUntyped(std::shared_ptr<void> p) { ptr_ = std::move(p); }
  bool Empty() const { return path_.empty() && !ptr_; }

 protected:
  std::string path_;
  std::shared_ptr<void> ptr_;
};

template <class T>
class AssetRef : public AssetRefBase {
 public:
  AssetRef() = default;
  AssetRef(std::shared_ptr<T> p, std::string path = {}) {
    ptr_ = std::move(p);
    path_ = std::move(path);
  }
  const std::type_info& AssetType() const override { return typeid(T); }
  T* Get() const { return static_cast<T*>(ptr_.get()); }
  std::shared_ptr<T> Shared() const { return std::static_pointer_cast<T>(ptr_); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return ptr_ != nullptr; }
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  // Loading visitors write into the fields; saving, copying out and inspecting ones read them.
  virtual bool IsLoading() const = 0;

  virtual void Value(std::string_view name, bool& v) = 0;
  virtual void Value(std::string_view name, int& v) = 0;
  virtual void Value(std::string_view name, int64_t& v) = 0;
  virtual void Value(std::string_view name, float& v) = 0;
  virtual void Value(std::string_view name, double& v) = 0;
  virtual void Value(std::string_view name, std::string& v) = 0;
  virtual void Value(std::string_view name, Vector2& v) = 0;
  virtual void Value(std::string_view name, Vector3& v) = 0;
  virtual void Value(std::string_view name, Vector4& v) = 0;
  virtual void Value(std::string_view name, Quaternion& v) = 0;
  virtual void Value(std::string_view name, Color& v) = 0;
  virtual void Reference(std::string_view name, RefBase& ref, const RefType& type) = 0;
  virtual void Asset(std::string_view name, AssetRefBase& asset) = 0;
  // A nested record; returns false when its members should not be visited.
  virtual bool BeginStruct(std::string_view name) = 0;
  virtual void EndStruct() = 0;
  // A list: given the current size, returns the size to visit (a loader returns the file's).
  // Elements are then visited in order with an empty name.
  virtual size_t BeginArray(std::string_view name, size_t size) = 0;
  virtual void EndArray() = 0;
};

// Visits every field and touches none: a base for visitors that only look for references or
// assets (collectors, releasers), which override just what they need.
class FieldWalker : public FieldVisitor {
 public:
  bool IsLoading() const override { return false; }
  void Value(std::string_view, bool&) override {}
  void Value(std::string_view, int&) override {}
  void Value(std::string_view, int64_t&) override {}
  void Value(std::string_view, float&) override {}
  void Value(std::string_view, double&) override {}
  void Value(std::string_view, std::string&) override {}
  void Value(std::string_view, Vector2&) override {}
  void Value(std::string_view, Vector3&) override {}
  void Value(std::string_view, Vector4&) override {}
  void Value(std::string_view, Quaternion&) override {}
  void Value(std::string_view, Color&) override {}
  void Reference(std::string_view, RefBase&, const RefType&) override {}
  void Asset(std::string_view, AssetRefBase&) override {}
  bool BeginStruct(std::string_view) override { return true; }
  void EndStruct() override {}
  size_t BeginArray(std::string_view, size_t size) override { return size; }
  void EndArray() override {}
};

// A record type (not a component) that lists its fields: struct X { void VisitFields(FieldVisitor&); }
template <class T>
concept Reflectable = requires(T t, FieldVisitor& v) { t.VisitFields(v); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value) {
  if constexpr (std::is_enum_v<T>) {
    int i = static_cast<int>(value);
    v.Value(name, i);
    if (v.IsLoading()) value = static_cast<T>(i);
  } else if constexpr (std::is_base_of_v<RefBase, T>) {
    using Target = std::remove_pointer_t<decltype(value.Get())>;
    v.Reference(name, value, RefTypeOf<Target>());
  } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
    v.Asset(name, value);
  } else if constexpr (IsVector<T>::value) {
    const size_t n = v.BeginArray(name, value.size());
    if (v.IsLoading()) value.resize(n);
    for (size_t i = 0; i < n && i < value.size(); ++i) {
      if constexpr (std::is_same_v<typename T::value_type, bool>) {
        bool b = value[i];
        v.Value("", b);
        value[i] = b;
      } else {
        Field(v, "", value[i]);
      }
    }
    v.EndArray();
  } else if constexpr (Reflectable<T>) {
    if (v.BeginStruct(name)) {
      value.VisitFields(v);
      v.EndStruct();
    }
  } else {
    v.Value(name, value);
  }
}

}  // namespace engine
