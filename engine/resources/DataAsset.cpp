/*
 * Keeps the process-wide table of data asset types and converts between DataAsset pointers and the
 * untyped pointers that asset references hold. Add fills the table; As and FromUntyped look up the
 * requested type and use its stored cast functions, so an unregistered type other than DataAsset
 * itself gives null. ReleaseLinks uses the same conversion to walk from record to record and empty
 * their references.
 */
#include "engine/resources/DataAsset.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Tables {
  std::map<std::string, std::unique_ptr<DataAssetType>, std::less<>> byName;
  std::unordered_map<std::type_index, DataAssetType*> byType;
};
// Built on the first call, so types registered by static initialisers in other .cpp files find the
// tables ready in whatever order those run.
Tables& T() {
  static Tables t;
  return t;
}
// Visits every field and lets go of the assets they hold.
class LinkReleaser final : public FieldWalker {
 public:
  std::unordered_set<DataAsset*> seen;
  bool IsLoading() const override { return true; }  // writes, but only into asset references
  void Asset(std::string_view, AssetRefBase& a) override {
    if (std::shared_ptr<DataAsset> r = DataAssetRegistry::FromUntyped(a.Untyped(), a.AssetType())) Release(*r);
    a.SetUntyped(nullptr);
  }
  // The set ends the recursion in a circle: for A -> B -> A the second visit to A returns at once,
  // then B's link to A is cleared, and after it A's link to B.
  void Release(DataAsset& r) {
    if (seen.insert(&r).second) r.VisitFields(*this);
  }
};

}  // namespace

void DataAssetRegistry::ReleaseLinks(DataAsset& record) {
  LinkReleaser releaser;
  releaser.Release(record);
}

void DataAsset::SetAssetPath(std::string path) {
  path_ = std::move(path);
  const size_t slash = path_.rfind('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::string_view DataAsset::TypeName() const {
  if (const DataAssetType* t = DataAssetRegistry::Find(std::type_index(typeid(*this)))) return t->name;
  return typeid(*this).name();
}

bool DataAssetRegistry::Add(DataAssetType type) {
  Tables& t = T();
  if (auto it = t.byName.find(type.name); it != t.byName.end()) {
    if (it->second->type != type.type) Log::Error("[Resources] Two data asset types named " + type.name);
    return false;
  }
  auto owned = std::make_unique<DataAssetType>(std::move(type));
  // byType borrows a pointer to the entry that byName will own, so it has to be taken before owned
  // is moved. A type added again under a second name keeps its first entry here.
  t.byType.emplace(owned->type, owned.get());
  t.byName.emplace(owned->name, std::move(owned));
  return true;
}

const DataAssetType* DataAssetRegistry::Find(std::string_view name) {
  auto it = T().byName.find(name);
  return it == T().byName.end() ? nullptr : it->second.get();
}

const DataAssetType* DataAssetRegistry::Find(std::type_index type) {
  auto it = T().byType.find(type);
  return it == T().byType.end() ? nullptr : it->second;
}

std::vector<const DataAssetType*> DataAssetRegistry::All() {
  std::vector<const DataAssetType*> out;
  for (auto& [n, t] : T().byName) out.push_back(t.get());
  return out;
}

bool DataAssetRegistry::IsDataAssetType(const std::type_info& type) {
  return type == typeid(DataAsset) || Find(std::type_index(type)) != nullptr;
}

std::shared_ptr<void> DataAssetRegistry::As(const std::shared_ptr<DataAsset>& asset, const std::type_info& type) {
  if (!asset) return nullptr;
  if (type == typeid(DataAsset)) return asset;
  const DataAssetType* t = Find(std::type_index(type));
  if (!t) return nullptr;
  void* p = t->cast(asset.get());
  // Shares ownership with asset but points at the cast address, which can differ from the
  // DataAsset address under multiple inheritance.
  return p ? std::shared_ptr<void>(asset, p) : nullptr;
}

std::shared_ptr<DataAsset> DataAssetRegistry::FromUntyped(const std::shared_ptr<void>& p, const std::type_info& type) {
  if (!p) return nullptr;
  if (type == typeid(DataAsset)) return std::static_pointer_cast<DataAsset>(p);
  const DataAssetType* t = Find(std::type_index(type));
  if (!t) return nullptr;
  return std::shared_ptr<DataAsset>(p, t->toBase(p.get()));
}

}  // namespace engine
