#pragma once
// Resources: assets by resource path under the asset folder ("Sprites/coin", "/AllMariner": no
// extension, a leading slash is ignored), loaded at once or over frames, cached per path and
// type. Loaders are registered by type so that other modules add their own kinds (clips,
// fonts). A world service and system; static helpers reach the current world's.
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/AsyncOperation.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/LoadError.h"

namespace engine {

class Resources;

// What Load<T> gives: templates (and components on their roots) are world objects; every
// other asset is shared.
template <class T>
using AssetPtr =
    std::conditional_t<std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>, T*, std::shared_ptr<T>>;

// Handed to a loader: the file's bytes, already read (on a worker thread for async loads).
struct ResourceLoadContext {
  std::string path;   // the resource path, normalised: "Sprites/coin"
  std::string file;   // the file under the asset folder, for messages: "Sprites/coin.png"
  std::string bytes;  // its content
  Resources& resources;
  LoadErrors& errors;  // problems in the file; each is logged
  // Lets loads that start while this asset is being filled find it (records that refer back).
  std::function<void(std::shared_ptr<void>)> Publish;
};

template <class T>
class ResourceRequest final : public AsyncOperation {
 public:
  AssetPtr<T> asset{};  // null when missing or of another type
  void OnLoaded(std::function<void(AssetPtr<T>)> fn) {
    OnCompleted([this, fn = std::move(fn)] { fn(asset); });
  }

 private:
  friend class Resources;
  void Complete(AssetPtr<T> a) {
    asset = a;
    MarkDone();
  }
};

class Resources final : public System, public AssetResolver {
 public:
  using Loader = std::function<std::shared_ptr<void>(ResourceLoadContext&)>;

  explicit Resources(World& world, std::string root = DefaultRoot());
  ~Resources() override;
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // The world's service, made with the default root on first use.
  static Resources& Of(World& world);
  static std::string DefaultRoot();  // the source tree's assets/

  World& world() const { return world_; }
  const std::string& Root() const { return root_; }
  void SetRoot(std::string root);  // also empties the cache

  // --- loading ---
  template <class T>
  AssetPtr<T> LoadAsset(std::string_view path) {
    std::string why;
    std::shared_ptr<void> p = LoadUntyped(path, RequestType<T>(), &why);
    if (!p) {
      log_.Error(why);
      return {};
    }
    return Typed<T>(p, path, true);
  }
  // Completes on a later frame, when the system step builds it on the main thread.
  template <class T>
  std::shared_ptr<ResourceRequest<T>> LoadAssetAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest<T>>();
    const std::string p(path);
    StartAsync(path, RequestType<T>(), request, [request, p](const std::shared_ptr<void>& asset, const std::string& why) {
      if (!asset) Log::Error("[Resources] " + why);
      request->Complete(asset ? Typed<T>(asset, p, true) : AssetPtr<T>{});
    });
    return request;
  }
  template <class T>
  static AssetPtr<T> Load(std::string_view path) {
    return Of(World::Get()).LoadAsset<T>(path);
  }
  template <class T>
  static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path) {
    return Of(World::Get()).LoadAssetAsync<T>(path);
  }

  // Untyped loading for readers: on failure returns null and puts the reason in `why` (not
  // logged), or logs it when `why` is null.
  std::shared_ptr<void> LoadUntyped(std::string_view path, const std::type_info& type, std::string* why);
  GameObject* LoadTemplate(std::string_view path, std::string* why);
  // AssetResolver, for the core's reference fields.
  std::shared_ptr<void> LoadAsset(std::string_view path, const std::type_info& type) override;
  GameObject* LoadTemplate(std::string_view path) override;

  // The resource path of a loaded template's root, or "".
  std::string PathOf(const GameObject* templateRoot) const;
  // The file a path would load from for this type ("Sprites/coin.png"), or "".
  std::string FileFor(std::string_view path, const std::type_info& type) const;
  // Whether a file lies at this path under the root ("Models/Fish/nemo.template.json"); asked of
  // the disk once, then remembered until the cache is emptied.
  bool HasFile(const std::string& file) const;
  // Problems found in asset files since the last call (each was logged when found).
  LoadErrors TakeErrors();
  // Forgets every asset; references between cached data assets are emptied so they can go.
  void ClearCache();

  // --- loader registry (shared by every world) ---
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, std::function<std::shared_ptr<T>(ResourceLoadContext&)> fn,
                             std::string typeName = {}) {
    RegisterUntyped(typeid(T), std::move(typeName), std::move(extensions),
                    [fn = std::move(fn)](ResourceLoadContext& c) -> std::shared_ptr<void> { return fn(c); });
  }
  static void RegisterUntyped(const std::type_info& type, std::string typeName, std::vector<std::string> extensions,
                              Loader fn);
  // Every extension a loader reads, longest first ("template.json" before "json").
  static std::vector<std::string> KnownExtensions();

  // --- files ---
  static std::string Normalize(std::string_view path);
  static bool ReadFile(const std::string& fullPath, std::string& out);

  // System: builds finished async loads.
  int Order() const override { return -1000; }
  void OnUpdate() override;

 private:
  struct Key {
    std::string path;
    std::type_index type;
    bool operator<(const Key& o) const { return path != o.path ? path < o.path : type < o.type; }
  };
  struct Entry {
    std::shared_ptr<void> asset;
    std::shared_ptr<detail::Anchor> anchor;  // templates: gone when the object is
    std::string file;
  };
  struct Resolved;
  struct Pending;

  template <class T>
  static const std::type_info& RequestType() {
    if constexpr (std::is_base_of_v<Component, T>) return typeid(GameObject);
    else return typeid(T);
  }
  template <class T>
  static AssetPtr<T> Typed(const std::shared_ptr<void>& p, std::string_view path, bool log) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return static_cast<GameObject*>(p.get());
    } else if constexpr (std::is_base_of_v<Component, T>) {
      T* c = p ? static_cast<GameObject*>(p.get())->GetComponent<T>() : nullptr;
      if (!c && log)
        Log::Error("[Resources] template '" + std::string(path) + "' has no " + ReadableTypeName(typeid(T)) +
                   " on its root object");
      return c;
    } else {
      return std::static_pointer_cast<T>(p);
    }
  }

  std::shared_ptr<void> Fetch(const std::string& path, const std::type_info& type, std::string* bytes,
                              std::string& why);
  std::shared_ptr<void> Convert(const std::shared_ptr<void>& stored, const std::string& path,
                                const std::type_info& type, std::string& why) const;
  Resolved Resolve(const std::string& path, const std::type_info& storeType) const;
  std::string NotFound(const std::string& path, const std::type_info& type) const;
  static const std::type_info& StoreType(const std::type_info& type);
  void StartAsync(std::string_view path, const std::type_info& type, std::shared_ptr<AsyncOperation> op,
                  std::function<void(const std::shared_ptr<void>&, const std::string&)> done);

  World& world_;
  std::string root_;
  LogChannel log_{"[Resources] "};
  std::map<Key, Entry> cache_;
  std::map<Key, std::shared_ptr<void>> loading_;  // in progress; the value once published
  std::vector<std::string> loadStack_;            // for cycle messages
  std::unordered_map<const GameObject*, std::string> templatePaths_;
  mutable std::unordered_map<std::string, bool> present_;  // HasFile's answers
  std::vector<std::unique_ptr<Pending>> pending_;
  LoadErrors errors_;
};

}  // namespace engine
