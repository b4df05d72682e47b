#pragma once
// The timeline behind a Sequence: nested tweens and callbacks at times, played forwards, backwards
// (yoyo) and rewound (restart loops). Internal to the tween module.
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() : TweenCore(0) { ease = defaultEase = Ease::Linear; }
  ~SequenceCore() override;

  // Each returns false, with a log line, when the sequence cannot take it.
  bool Insert(float at, const std::shared_ptr<TweenCore>& t, const char* what);
  bool Join(const std::shared_ptr<TweenCore>& t) { return Insert(lastInsertAt_, t, "Join"); }
  bool Prepend(const std::shared_ptr<TweenCore>& t);
  bool InsertCallback(float at, TweenCallback fn, const char* what);
  bool AppendInterval(float seconds);
  bool PrependInterval(float seconds);

 protected:
  void Startup() override;
  void MoveWithin(int atLoop, float pos, unsigned flags) override;
  void OnLoopEntered(bool forward) override;
  void KillChildren(bool silent) override;

 private:
  struct Item {
    std::shared_ptr<TweenCore> tween;  // or a callback
    TweenCallback callback;
    float at = 0;
    float end = 0;
  };
  bool CanAdd(const char* what) const;
  bool Accepts(const std::shared_ptr<TweenCore>& t, const char* what) const;
  void Place(float at, const std::shared_ptr<TweenCore>& t);
  void Shift(float by);
  void Traverse(float from, float to, unsigned flags);

  std::vector<Item> items_;
  float lastInsertAt_ = 0;
  float local_ = 0;    // where the timeline stands
  bool fresh_ = true;  // at the start of a forward pass: items at its very time still run
};

}  // namespace engine::detail
