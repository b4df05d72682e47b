#pragma once
// PrefsSystem: commits the preferences after each frame that changed some, and at pause and quit;
// folds the log into the database file every few seconds of play.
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

  // The world's, made on first use with its store (a service of its own).
  static PrefsSystem& Of(World& world);
  // Opens DIR/prefs.db. The store is usable, in memory only, even when the database could not
  // be opened.
  PrefsStore& Open(const std::string& profileDir);
  PrefsStore& store() { return store_; }

  // Seconds of play between two folds: what a lost write-ahead log may cost at most, with the
  // fold's own time. The game asks for one as well at the moments it would hate to lose.
  static constexpr double kFoldSeconds = 5;

  // Last of the frame's end, after deferred destroys: OnDestroy handlers may still write.
  int Order() const override { return 1000; }
  void OnFrameEnd() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  World& world_;
  PrefsStore& store_;
  double sinceFold_ = 0;
};

}  // namespace engine
