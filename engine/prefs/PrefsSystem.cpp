/*
 * Turns a world's frame-end, pause and quit events into commits of whatever its store holds
 * pending.
 */
#include "engine/prefs/PrefsSystem.h"

namespace engine {

PrefsSystem::PrefsSystem(World& world, PrefsStore& store) : world_(world), store_(store) {}

PrefsSystem::~PrefsSystem() { world_.RemoveSystem(this); }

PrefsStore& PrefsSystem::Install(World& world, const std::string& profileDir) {
  PrefsStore* store = world.GetService<PrefsStore>();
  if (!store) {
    store = &world.Emplace<PrefsStore>();
    world.AddSystem(&world.Emplace<PrefsSystem>(world, *store));
  }
  // Runs on every call: installing again on the same world saves and closes the current database,
  // then opens the one in profileDir.
  store->Open(profileDir);
  return *store;
}

void PrefsSystem::OnFrameEnd() {
  if (store_.Dirty()) store_.Save();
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
