#pragma once
// SimpleAnimation: named clips played one at a time by name, without a state machine (a board's
// bounce, a door's swing). It keeps the playing clip and its time for the renderer to pose with.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct SimpleAnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  void VisitFields(FieldVisitor& v);
};

class SimpleAnimation final : public Component {
 public:
  std::vector<SimpleAnimationClip> clips;
  std::string clip;  // the default clip
  bool playAutomatically = true;
  float speed = 1;

  bool Play() { return Play(clip); }
  // Starts the clip from its beginning; false (and a log line) when there is no such clip.
  bool Play(std::string_view name);
  void Stop();
  bool isPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }

  // Pose channels: the clip last played (kept once it ended) and its time in seconds.
  const std::string& currentClip() const { return current_; }
  float time() const { return time_; }
  float normalizedTime() const;

  void Step(float deltaTime);
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const SimpleAnimationClip* Find(std::string_view name) const;
  std::string current_;
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace engine
