#pragma once
// PrefsSystem: commits the preferences after each frame that changed some, and at pause and quit.
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

class PrefsSystem final : public System {
 public:
  PrefsSystem(World& world, PrefsStore& store);
  ~PrefsSystem() override;
  PrefsSystem(const PrefsSystem&) = delete;
  PrefsSystem& operator=(const PrefsSystem&) = delete;

  // Makes the world's store (a service) and this system, and opens DIR/prefs.db. The store is
  // usable, in memory only, even when the database could not be opened.
  static PrefsStore& Install(World& world, const std::string& profileDir);

  // Last of the frame's end, after deferred destroys: OnDestroy handlers may still write.
  int Order() const override { return 1000; }
  void OnFrameEnd() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  World& world_;
  PrefsStore& store_;
};

}  // namespace engine
