#include "engine/prefs/PrefsSystem.h"

namespace engine {

PrefsSystem::PrefsSystem(World& world, PrefsStore& store) : world_(world), store_(store) { world_.AddSystem(this); }

PrefsSystem::~PrefsSystem() { world_.RemoveSystem(this); }

PrefsSystem& PrefsSystem::Of(World& world) {
  if (PrefsSystem* s = world.GetService<PrefsSystem>()) return *s;
  PrefsStore* store = world.GetService<PrefsStore>();
  if (!store) store = &world.Emplace<PrefsStore>();
  return world.Emplace<PrefsSystem>(world, *store);
}

PrefsStore& PrefsSystem::Open(const std::string& profileDir) {
  store_.Open(profileDir);
  return store_;
}

void PrefsSystem::OnFrameEnd() {
  const double dt = world_.time.unscaledDeltaTime;
  store_.AdvanceClock(dt);
  // Put off while a fold holds the log, or while the disk is full: the writes wait in memory
  // and go with the next frame's.
  if (store_.Dirty()) store_.TrySave();
  sinceFold_ += dt;
  if (sinceFold_ >= kFoldSeconds) {
    sinceFold_ = 0;
    store_.RequestFold();
  }
}

void PrefsSystem::OnPause(bool paused) {
  if (!paused) return;
  store_.Save();
  store_.Checkpoint();  // the app may be killed while in the background
}

void PrefsSystem::OnQuit() {
  store_.Save();
  store_.Checkpoint();
}

}  // namespace engine
