/*
 * Replaces the world's current scene with one read by name, either at once or at the end of a
 * frame. LoadSceneAsync, and LoadScene while inFrame_ is set, queue an entry in pending_; it needs
 * a parsed document before OnEndOfFrame hands it to PutInPlace. Parsing comes before anything is
 * destroyed, so a missing or malformed file leaves the running scene as it was.
 */
#include "engine/scene/SceneManager.h"

#include <filesystem>

#include "engine/resources/Resources.h"
#include "engine/scene/SceneReader.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {
  world_.SetService<SceneManager>(this);
  world_.AddSystem(this);
  active_.index = world_.ActiveScene();
  // PutInPlace increments before use, so with an active scene of 0 the first load gets number 1
  // and shares none with objects already there.
  nextIndex_ = std::max(0, world_.ActiveScene());
}

SceneManager::~SceneManager() {
  pending_.clear();  // waits for reads still running
  if (world_.GetService<SceneManager>() == this) world_.SetService<SceneManager>(nullptr);
  world_.RemoveSystem(this);
}

SceneManager& SceneManager::Of(World& world) {
  if (SceneManager* s = world.GetService<SceneManager>()) return *s;
  return world.Emplace<SceneManager>(world);
}

Resources& SceneManager::resources() { return Resources::Of(world_); }

void SceneManager::DontDestroyOnLoad(GameObject* g) {
  if (!g) return;
  GameObject* root = g->transform()->Root()->gameObject();
  if (root->Scene() == kTemplateScene) {
    Log::Error("[SceneManager] DontDestroyOnLoad: " + g->Path() + " is part of a template");
    return;
  }
  g->world().MoveToScene(*root, kPersistentScene);
}

bool SceneManager::Parse(const std::string& name, const std::string& text, Json& doc) {
  LoadErrors errors;
  if (ParseJson(text, FileOf(name), doc, errors)) return true;
  for (const LoadError& e : errors) Log::Error(e.Message());
  log_.Error("scene '" + name + "' was not loaded; the current scene stays");
  lastErrors_ = std::move(errors);
  return false;
}

bool SceneManager::LoadScene(std::string_view sceneName) {
  const std::string name(sceneName);
  std::string text;
  if (!Resources::ReadFile(resources().Root() + "/" + FileOf(name), text)) {
    log_.Error("no scene '" + name + "' (" + FileOf(name) + ")");
    return false;
  }
  Json doc;
  if (!Parse(name, text, doc)) return false;
  if (!inFrame_) {
    PutInPlace(name, doc);
    return true;
  }
  auto p = std::make_unique<Pending>();
  p->name = name;
  // No caller receives this operation, but OnUpdate drops entries whose op is null and
  // OnEndOfFrame calls Finish on it.
  p->op = std::make_shared<SceneLoadOperation>();
  p->op->sceneName = name;
  p->frame = -1;  // at the end of this frame
  p->doc = std::move(doc);
  pending_.push_back(std::move(p));
  return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view sceneName) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = std::string(sceneName);
  const std::string full = resources().Root() + "/" + FileOf(sceneName);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) {
    log_.Error("no scene '" + op->sceneName + "' (" + FileOf(sceneName) + ")");
    op->Finish(false);
    return op;
  }
  auto p = std::make_unique<Pending>();
  p->name = op->sceneName;
  p->op = op;
  // Requested in frame 10, the entry is passed over while the count is still 10, then parsed and
  // put in place in frame 11.
  p->frame = world_.time.frameCount;
  // The worker holds its own copy of the path and touches no member; parsing and logging stay in
  // OnUpdate.
  p->read = std::async(std::launch::async, [full]() -> std::optional<std::string> {
    std::string s;
    if (!Resources::ReadFile(full, s)) return std::nullopt;
    return s;
  });
  pending_.push_back(std::move(p));
  return op;
}

// The null op marks the entry for removal after OnUpdate's loop, which is still iterating pending_
// here.
void SceneManager::Fail(Pending& p) {
  p.op->Finish(false);
  p.op = nullptr;
}

void SceneManager::OnUpdate() {
  for (auto& p : pending_) {
    if (p->doc || !p->read || p->frame >= world_.time.frameCount) continue;
    // Blocks until the worker is done, so a slow read lengthens this frame instead of delaying the
    // load to another.
    std::optional<std::string> text = p->read->get();
    p->read.reset();
    Json doc;
    if (!text) {
      log_.Error("cannot read " + FileOf(p->name));
      Fail(*p);
    } else if (!Parse(p->name, *text, doc)) {
      Fail(*p);
    } else {
      p->doc = std::move(doc);
      p->op->progress = 0.9f;
    }
  }
  std::erase_if(pending_, [](auto& p) { return !p->op; });
}

void SceneManager::OnEndOfFrame() {
  OnUpdate();  // in case the update phase was skipped
  // Entries leave pending_ before any is put in place, because an OnSceneLoaded handler may
  // request another load and grow that vector.
  std::vector<std::unique_ptr<Pending>> ready;
  for (auto& p : pending_)
    if (p->doc && p->frame < world_.time.frameCount) ready.push_back(std::move(p));
  std::erase(pending_, nullptr);
  for (auto& p : ready) {
    PutInPlace(p->name, *p->doc);
    p->op->Finish(true);
  }
}

// Roots moved to kPersistentScene (-1) fail the test below and survive.
void SceneManager::PutInPlace(const std::string& name, const Json& doc) {
  // The old scene goes first, so that its singletons are gone before the new scene's Awake.
  for (GameObject* root : world_.AllRoots())
    if (root->Scene() >= 0) world_.DestroyImmediate(root);
  const int index = ++nextIndex_;
  // Must precede ReadScene, which without a parent puts its roots in the active scene.
  world_.SetActiveScene(index);
  SceneReader reader(world_, &resources(), FileOf(name));
  SceneLoadResult result = reader.ReadScene(doc);
  for (const LoadError& e : result.errors) Log::Error(e.Message());
  lastErrors_ = std::move(result.errors);
  active_ = Scene{name, index, true};
  Log::Info("Loaded scene: " + name);
  OnSceneLoaded(active_);
}

}  // namespace engine
