#pragma once
// DataAsset: a typed record read from a JSON file under assets/ ({"type": "ListMarinerDataR",
// "fields": {...}}), loaded once and shared. Types register by name with ENGINE_DATA_ASSET(Type)
// in their .cpp and list their fields in VisitFields, like components.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

class DataAsset {
 public:
  DataAsset() = default;
  virtual ~DataAsset() = default;
  DataAsset(const DataAsset&) = delete;
  DataAsset& operator=(const DataAsset&) = delete;

  virtual void VisitFields(FieldVisitor&) {}

  // The resource path it was loaded from ("Datas/AllMariner"); empty for records written inline.
  const std::string& AssetPath() const { return path_; }
  // The file's name without folders and extension ("AllMariner").
  const std::string& name() const { return name_; }
  void SetAssetPath(std::string path);
  // The registered type name ("ListMarinerDataR").
  std::string_view TypeName() const;

 private:
  std::string path_;
  std::string name_;
};

struct DataAssetType {
  std::string name;
  std::type_index type;
  std::function<std::shared_ptr<DataAsset>()> create;  // empty for abstract bases
  void* (*cast)(DataAsset*);                           // to this type, or null
  DataAsset* (*toBase)(void*);                         // from a pointer of this type
};

class DataAssetRegistry {
 public:
  template <class T>
  static bool Register(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T>);
    return Add(Entry<T>(std::move(name), [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); }));
  }
  // A base that is never created itself but that fields may ask for (AssetRef<BaseData>).
  template <class T>
  static bool RegisterBase(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T>);
    return Add(Entry<T>(std::move(name), {}));
  }
  static bool Add(DataAssetType type);
  static const DataAssetType* Find(std::string_view name);
  static const DataAssetType* Find(std::type_index type);
  static std::vector<const DataAssetType*> All();
  // True for DataAsset and every registered type: requests of these go to the data asset loader.
  static bool IsDataAssetType(const std::type_info& type);

  // The asset as `type` (its own type or a registered base), or null.
  static std::shared_ptr<void> As(const std::shared_ptr<DataAsset>& asset, const std::type_info& type);
  // Back from a pointer held as `type` (an AssetRef's content); null if `type` is unknown.
  static std::shared_ptr<DataAsset> FromUntyped(const std::shared_ptr<void>& p, const std::type_info& type);
  // Empties the asset references of the record and of the records it holds, keeping their
  // paths: records that refer to each other in a circle can then be freed.
  static void ReleaseLinks(DataAsset& record);

 private:
  template <class T>
  static DataAssetType Entry(std::string name, std::function<std::shared_ptr<DataAsset>()> create) {
    return DataAssetType{std::move(name), std::type_index(typeid(T)), std::move(create),
                         [](DataAsset* a) -> void* { return dynamic_cast<T*>(a); },
                         [](void* p) -> DataAsset* { return static_cast<T*>(p); }};
  }
};

}  // namespace engine

#define ENGINE_DATA_ASSET_CONCAT2(a, b) a##b
#define ENGINE_DATA_ASSET_CONCAT(a, b) ENGINE_DATA_ASSET_CONCAT2(a, b)
// Registers a data asset type under its C++ name (without namespaces).
#define ENGINE_DATA_ASSET(Type)                                                                 \
  [[maybe_unused]] static const bool ENGINE_DATA_ASSET_CONCAT(kDataAssetRegistered_, __LINE__) = \
      ::engine::DataAssetRegistry::Register<Type>(#Type)
#define ENGINE_DATA_ASSET_BASE(Type)                                                            \
  [[maybe_unused]] static const bool ENGINE_DATA_ASSET_CONCAT(kDataAssetRegistered_, __LINE__) = \
      ::engine::DataAssetRegistry::RegisterBase<Type>(#Type)
