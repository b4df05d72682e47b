#pragma once
// AudioItem: one sound source that plays a one-shot or a loop and waits in the manager's queue
// between uses.
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineSystem.h"

namespace KeloExtension {

class AudioItem : public engine::Component {
 public:
  engine::AudioSource* Source();
  bool IsPlaying() { return Source() && Source()->isPlaying(); }

  // Plays the clip once; `finished` runs (once) when it has ended.
  void PlaySoundOnce(std::shared_ptr<engine::AudioClip> clip);
  void PlaySoundLoop(std::shared_ptr<engine::AudioClip> clip);
  void Play();
  void StopSound();

  void PauseImmedietely();
  void UnpauseImmedietely();
  void PauseSmoothy(float speed);
  void UnpauseSmoothy(float speed);
  // Eases the volume towards `value`; ends (and calls finish) within 0.01 of it.
  void SmoothVolumn(float value, float speed, std::function<void()> finish = {});
  void StopIESmooth();

  void OnCompleted(std::function<void()> callback) { finished = std::move(callback); }
  void Recyle();
  void SetMixer(const engine::AudioMixerGroup* group);

  std::function<void()> finished;

 private:
  engine::Routine OnceSequence();
  engine::Routine SmoothSequence(float value, float speed);
  void RunFinished();

  engine::Ref<engine::AudioSource> source_;
  engine::RoutineHandle once_{};
  engine::RoutineHandle ieSmooth{};
  std::function<void()> smoothFinish_;
};

}  // namespace KeloExtension
