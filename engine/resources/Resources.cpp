/*
 * Turns a resource path and a C++ type into a loaded asset. Both the direct and the async entry
 * points end in Fetch, which looks in the cache, then among loads in progress, and only then finds
 * a file through the process-wide loader table and runs its loader. Loaders may call back into the
 * same object for the assets they refer to, so Fetch is re-entrant, with loading_ and loadStack_
 * describing the nesting. Async requests move only the file read to another thread; building and
 * caching happen in OnUpdate.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

namespace {

// One registered kind of asset. Each extension includes its leading dot, because lookups append it
// directly to the path.
struct LoaderEntry {
  std::type_index type;
  std::string typeName;
  std::vector<std::string> extensions;
  Resources::Loader fn;
};
// A function-local static is built on first call, so loaders can register during static
// initialisation of other source files.
std::vector<LoaderEntry>& Loaders() {
  static std::vector<LoaderEntry> loaders;
  return loaders;
}

// What a message calls the asked-for type.
std::string WantedName(const std::type_info& type) {
  if (type == typeid(GameObject)) return "template";
  if (type == typeid(std::string)) return "text";
  if (type == typeid(DataAsset)) return "data asset";
  return ReadableTypeName(type);
}

// Goes by the first letter, not the sound: "an Image", "a Sprite".
std::string WithArticle(const std::string& noun) {
  const bool vowel = !noun.empty() && std::string_view("AEIOUaeiou").find(noun[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + noun;
}

}  // namespace

// `loader` points into the Loaders() vector, so it holds only until another loader is registered.
// Null means no file was found.
struct Resources::Resolved {
  const LoaderEntry* loader = nullptr;
  std::string file;
};

struct Resources::Pending {
  std::string path;
  const std::type_info* type = nullptr;
  int64_t frame = 0;
  std::shared_ptr<AsyncOperation> op;
  std::optional<std::future<std::optional<std::string>>> read;
  std::function<void(const std::shared_ptr<void>&, const std::string&)> done;
};

Resources::Resources(World& world, std::string root) : world_(world), root_(std::move(root)) {
  world_.SetService<Resources>(this);
  world_.AddSystem(this);
  world_.SetAssetResolver(this);
}

// The service and resolver slots are cleared only if they still point here, so a replacement
// installed meanwhile keeps its place. Requests still pending are dropped without `done` being
// called.
Resources::~Resources() {
  pending_.clear();  // waits for reads still running
  ClearCache();
  if (world_.GetService<Resources>() == this) world_.SetService<Resources>(nullptr);
  if (world_.GetAssetResolver() == this) world_.SetAssetResolver(nullptr);
  world_.RemoveSystem(this);
}

// The constructor registers the new object as the service, so later calls find it. For another
// root, construct Resources before the first call here or use SetRoot afterwards.
Resources& Resources::Of(World& world) {
  if (Resources* r = world.GetService<Resources>()) return *r;
  return world.Emplace<Resources>(world);
}

std::string Resources::DefaultRoot() {
#ifdef AQUARIUM_RESOURCES_ROOT
  return AQUARIUM_RESOURCES_ROOT;
#else
  return "assets";
#endif
}

void Resources::SetRoot(std::string root) {
  root_ = std::move(root);
  // Cache keys hold no root, so entries from the old folder would otherwise answer for the new
  // one.
  ClearCache();
}

void Resources::ClearCache() {
  // Links are released while the entries still own their records; records that share ownership of
  // each other would outlive cache_.clear() otherwise.
  for (auto& [key, entry] : cache_)
    if (key.type == std::type_index(typeid(DataAsset)))
      DataAssetRegistry::ReleaseLinks(*static_cast<DataAsset*>(entry.asset.get()));
  cache_.clear();
  templatePaths_.clear();
  present_.clear();
}

// One hash lookup both finds and reserves the answer. Absence is remembered too: a file created
// after the first question is reported missing until ClearCache.
bool Resources::HasFile(const std::string& file) const {
  auto [it, added] = present_.try_emplace(file, false);
  if (added) {
    std::error_code ec;
    it->second = std::filesystem::exists(root_ + "/" + file, ec);
  }
  return it->second;
}

// Backslashes are converted first, so a leading one is stripped as well: "\Sprites\coin" becomes
// "Sprites/coin", and "//" becomes an empty string.
std::string Resources::Normalize(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  const size_t first = p.find_first_not_of('/');
  return first == std::string::npos ? std::string() : p.substr(first);
}

bool Resources::ReadFile(const std::string& fullPath, std::string& out) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // For an empty file this insertion sets the fail state on `ss`, not on `in`, so the result is
  // still true with empty content.
  ss << in.rdbuf();
  out = std::move(ss).str();
  return !in.bad();
}

void Resources::RegisterUntyped(const std::type_info& type, std::string typeName, std::vector<std::string> extensions,
                                Loader fn) {
  if (typeName.empty()) typeName = WantedName(type);
  Loaders().push_back({std::type_index(type), std::move(typeName), std::move(extensions), std::move(fn)});
}

std::vector<std::string> Resources::KnownExtensions() {
  std::set<std::string> all;
  for (const LoaderEntry& l : Loaders()) all.insert(l.extensions.begin(), l.extensions.end());
  std::vector<std::string> out(all.begin(), all.end());
  // The set has already removed duplicates and sorted by name; the stable sort keeps that order
  // among extensions of equal length.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
  return out;
}

const std::type_info& Resources::StoreType(const std::type_info& type) {
  // Every data asset is stored once as itself; requests name the type they want it as.
  return DataAssetRegistry::IsDataAssetType(type) ? typeid(DataAsset) : type;
}

// Registration order decides, then the order of extensions within a loader, so the first existing
// file wins when several match. Folders don't count, and file system errors read as no match.
Resources::Resolved Resources::Resolve(const std::string& path, const std::type_info& storeType) const {
  std::error_code ec;
  for (const LoaderEntry& l : Loaders()) {
    if (l.type != std::type_index(storeType)) continue;
    for (const std::string& ext : l.extensions)
      if (std::filesystem::is_regular_file(root_ + "/" + path + ext, ec)) return {&l, path + ext};
  }
  return {};
}

std::string Resources::FileFor(std::string_view path, const std::type_info& type) const {
  return Resolve(Normalize(path), StoreType(type)).file;
}

// Picks the most helpful of three reasons: no loader for the type, a file at that path belonging
// to another type's loader, or no file, listing the extensions tried.
std::string Resources::NotFound(const std::string& path, const std::type_info& type) const {
  const std::type_index store(StoreType(type));
  std::vector<std::string> tried;
  for (const LoaderEntry& l : Loaders())
    if (l.type == store) tried.insert(tried.end(), l.extensions.begin(), l.extensions.end());
  if (tried.empty()) return "no loader reads " + WantedName(type) + " assets (asked for '" + path + "')";
  std::error_code ec;
  for (const LoaderEntry& l : Loaders()) {
    if (l.type == store) continue;
    for (const std::string& ext : l.extensions)
      if (std::filesystem::is_regular_file(root_ + "/" + path + ext, ec))
        return "'" + path + "' is " + WithArticle(l.typeName) + " (" + path + ext + "), not " + WithArticle(WantedName(type));
  }
  std::string list;
  for (const std::string& ext : tried) list += (list.empty() ? "" : ", ") + ext;
  return "no " + WantedName(type) + " at '" + path + "' (no file " + path + " with " + list + ")";
}

// Only data assets need checking, since all of them share one store type. A request for the wrong
// one fails here, but the record stays cached for requests that fit.
std::shared_ptr<void> Resources::Convert(const std::shared_ptr<void>& stored, const std::string& path,
                                         const std::type_info& type, std::string& why) const {
  if (StoreType(type) != typeid(DataAsset) || type == typeid(DataAsset)) return stored;
  auto record = std::static_pointer_cast<DataAsset>(stored);
  std::shared_ptr<void> p = DataAssetRegistry::As(record, type);
  if (!p) why = "'" + path + "' is " + WithArticle(std::string(record->TypeName())) + ", not " + WithArticle(WantedName(type));
  return p;
}

std::shared_ptr<void> Resources::Fetch(const std::string& path, const std::type_info& type, std::string* bytes,
                                       std::string& why) {
  const std::type_info& store = StoreType(type);
  const Key key{path, std::type_index(store)};
  if (auto it = cache_.find(key); it != cache_.end()) {
    if (!it->second.anchor || it->second.anchor->ptr) return Convert(it->second.asset, path, type, why);
    cache_.erase(it);  // a template whose objects were destroyed: load it again
  }
  // A non-null value was published by its loader and is returned even though it is still being
  // filled, which lets records refer back. Null means a real cycle: if A loads B and B loads A,
  // the stack is A, B and the message ends "A -> B -> A".
  if (auto it = loading_.find(key); it != loading_.end()) {
    if (it->second) return Convert(it->second, path, type, why);
    std::string chain;
    const auto first = std::find(loadStack_.begin(), loadStack_.end(), path);
    for (auto p = first; p != loadStack_.end(); ++p) chain += *p + " -> ";
    why = "'" + path + "' contains itself: " + chain + path;
    return nullptr;
  }
  const Resolved r = Resolve(path, store);
  if (!r.loader) {
    why = NotFound(path, type);
    return nullptr;
  }
  std::string content;
  if (bytes) content = std::move(*bytes);
  else if (!ReadFile(root_ + "/" + r.file, content)) {
    why = "cannot read " + r.file;
    return nullptr;
  }
  // Each nested load has its own list, so an inner asset's problems are logged before those of the
  // asset that asked for it.
  LoadErrors errors;
  ResourceLoadContext ctx{path, r.file, std::move(content), *this, errors,
                          [this, key](std::shared_ptr<void> p) { loading_[key] = std::move(p); }};
  // Must be set before the loader runs; without it a self-reference would recurse without end.
  loading_[key] = nullptr;
  loadStack_.push_back(path);
  std::shared_ptr<void> asset = r.loader->fn(ctx);
  loadStack_.pop_back();
  loading_.erase(key);
  for (const LoadError& e : errors) {
    Log::Error(e.Message());
    errors_.push_back(e);
  }
  // Failures are not cached, so the next request tries the file again.
  if (!asset) {
    why = "could not load " + WantedName(type) + " '" + path + "' from " + r.file;
    return nullptr;
  }
  Entry entry{asset, nullptr, r.file};
  if (store == typeid(GameObject)) {
    auto* g = static_cast<GameObject*>(asset.get());
    entry.anchor = g->GetAnchor();
    templatePaths_[g] = path;
  }
  cache_[key] = std::move(entry);
  return Convert(asset, path, type, why);
}

std::shared_ptr<void> Resources::LoadUntyped(std::string_view path, const std::type_info& type, std::string* why) {
  std::string reason;
  std::shared_ptr<void> p = Fetch(Normalize(path), type, nullptr, reason);
  if (!p) {
    if (why) *why = reason;
    else log_.Error(reason);
  }
  return p;
}

GameObject* Resources::LoadTemplate(std::string_view path, std::string* why) {
  return static_cast<GameObject*>(LoadUntyped(path, typeid(GameObject), why).get());
}

std::shared_ptr<void> Resources::LoadAsset(std::string_view path, const std::type_info& type) {
  return LoadUntyped(path, type, nullptr);
}

GameObject* Resources::LoadTemplate(std::string_view path) { return LoadTemplate(path, nullptr); }

std::string Resources::PathOf(const GameObject* templateRoot) const {
  auto it = templatePaths_.find(templateRoot);
  if (it == templatePaths_.end()) return {};
  auto c = cache_.find(Key{it->second, std::type_index(typeid(GameObject))});
  // templatePaths_ keeps entries for destroyed templates, and a new object may reuse such an
  // address. The path counts only if the cache still holds this pointer and its anchor is live.
  if (c == cache_.end() || c->second.asset.get() != templateRoot || !c->second.anchor->ptr) return {};
  return it->second;
}

LoadErrors Resources::TakeErrors() {
  LoadErrors out;
  out.swap(errors_);
  return out;
}

void Resources::StartAsync(std::string_view path, const std::type_info& type, std::shared_ptr<AsyncOperation> op,
                           std::function<void(const std::shared_ptr<void>&, const std::string&)> done) {
  auto p = std::make_unique<Pending>();
  p->path = Normalize(path);
  p->type = &type;
  p->frame = world_.time.frameCount;
  p->op = std::move(op);
  p->done = std::move(done);
  const Key key{p->path, std::type_index(StoreType(type))};
  // With a cached asset or no matching file there is nothing to read; Fetch later returns the
  // asset or the reason.
  if (!cache_.contains(key)) {
    if (const Resolved r = Resolve(p->path, StoreType(type)); r.loader) {
      // The task captures just the full path by value and touches no member, so it needs no
      // locking.
      p->read = std::async(std::launch::async, [full = root_ + "/" + r.file]() -> std::optional<std::string> {
        std::string s;
        if (!ReadFile(full, s)) return std::nullopt;
        return s;
      });
    }
  }
  pending_.push_back(std::move(p));
}

void Resources::OnUpdate() {
  if (pending_.empty()) return;
  // Requests made this frame complete on the next one; callbacks may start more.
  std::vector<std::unique_ptr<Pending>> ready;
  // Moving the due requests out first lets callbacks append to pending_ during the loop below. A
  // request made in frame 10 is due from frame 11; the moved-out slots are left null and erased.
  for (auto& p : pending_)
    if (p->frame < world_.time.frameCount) ready.push_back(std::move(p));
  std::erase(pending_, nullptr);
  for (auto& p : ready) {
    std::optional<std::string> bytes;
    // Blocks this frame if the read is still running. After a failed read `bytes` stays empty, and
    // Fetch reads the file itself. If an earlier request in this batch cached the same asset,
    // Fetch ignores the bytes.
    if (p->read) bytes = p->read->get();
    std::string why;
    std::shared_ptr<void> asset = Fetch(p->path, *p->type, bytes ? &*bytes : nullptr, why);
    p->done(asset, why);
  }
}

}  // namespace engine
