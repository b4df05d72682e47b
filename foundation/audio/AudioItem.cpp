/*
 * Plays one clip at a time on the object's audio source and fades its volume, each with a routine
 * of its own. A one-shot starts a watcher that waits for the clip to end and then runs `finished`,
 * which is how AudioManager gets the item back; a loop starts no watcher. A fade keeps its
 * callback in `smoothFinish_`, and starting or stopping a fade drops the callback of the one
 * before.
 */
#include "foundation/audio/AudioItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "foundation/audio/AudioManager.h"

namespace KeloExtension {

ENGINE_COMPONENT(AudioItem);

engine::AudioSource* AudioItem::Source() {
  if (!source_) source_ = GetComponent<engine::AudioSource>();
  return source_.Get();
}

void AudioItem::PlaySoundOnce(std::shared_ptr<engine::AudioClip> clip) {
  if (!clip) return;
  // Idle items wait deactivated, so the object is switched on before its source and routine are
  // used.
  gameObject()->SetActive(true);
  engine::AudioSource* s = Source();
  if (!s) return;
  // The old watcher would otherwise see the new clip playing and report its end as well.
  // `finished` stays set and runs after the new clip.
  if (once_.serial) engine::StopRoutine(once_);
  s->loop = false;
  s->SetClip(std::move(clip));
  s->SetTime(0);
  s->Play();
  once_ = engine::StartRoutine(this, OnceSequence());
}

// The engine stops a clip at its end with the time clamped to the length, so "within 0.01 s of
// the end" and "no longer playing" both count as the end: the item always comes back.
engine::Routine AudioItem::OnceSequence() {
  engine::AudioSource* s = Source();
  co_await engine::Until{[s] { return !s->isPlaying() || s->time() >= s->length() - 0.01f; }};
  // Cleared before the callback, so that a sound started from it does not stop the routine that is
  // still running it.
  once_ = {};
  RunFinished();
}

void AudioItem::RunFinished() {
  // Moved out first, so the callback can set a new `finished` without losing it.
  auto f = std::move(finished);
  finished = nullptr;
  if (f) f();
}

void AudioItem::PlaySoundLoop(std::shared_ptr<engine::AudioClip> clip) {
  gameObject()->SetActive(true);
  engine::AudioSource* s = Source();
  if (!s) return;
  s->SetClip(std::move(clip));
  s->loop = true;
  s->Play();
}

void AudioItem::Play() {
  gameObject()->SetActive(true);
  if (engine::AudioSource* s = Source()) s->Play();
}

void AudioItem::StopSound() {
  if (engine::AudioSource* s = Source()) s->Stop();
}

void AudioItem::PauseImmedietely() {
  StopIESmooth();
  if (engine::AudioSource* s = Source()) {
    s->volume = 0;
    s->Pause();
  }
}

void AudioItem::UnpauseImmedietely() {
  StopIESmooth();
  if (engine::AudioSource* s = Source()) {
    s->volume = 1;
    s->UnPause();
  }
}

void AudioItem::PauseSmoothy(float speed) {
  SmoothVolumn(0, speed, [this] {
    if (engine::AudioSource* s = Source()) s->Pause();
  });
}

void AudioItem::UnpauseSmoothy(float speed) {
  if (engine::AudioSource* s = Source()) s->UnPause();
  SmoothVolumn(1, speed);
}

void AudioItem::SmoothVolumn(float value, float speed, std::function<void()> finish) {
  StopIESmooth();
  if (!Source()) return;
  // Stored after StopIESmooth, which clears this field.
  smoothFinish_ = std::move(finish);
  ieSmooth = engine::StartRoutine(this, SmoothSequence(value, speed));
}

engine::Routine AudioItem::SmoothSequence(float value, float speed) {
  engine::AudioSource* s = Source();
  while (std::fabs(s->volume - value) > 0.01f) {
    // The step is a share of the remaining gap: at speed 5 and a 0.02 s frame k is 0.1, so 1 to 0
    // runs 1, 0.9, 0.81. The clamp keeps a long frame from overshooting.
    const float k = std::clamp(speed * world().time.unscaledDeltaTime, 0.0f, 1.0f);
    s->volume += (value - s->volume) * k;
    co_await engine::NextFrame{};
  }
  ieSmooth = {};
  auto f = std::move(smoothFinish_);
  smoothFinish_ = nullptr;
  if (f) f();
}

void AudioItem::StopIESmooth() {
  if (ieSmooth.serial) engine::StopRoutine(ieSmooth);
  ieSmooth = {};
  smoothFinish_ = nullptr;
}

void AudioItem::Recyle() {
  if (AudioManager* m = AudioManager::Ins()) m->RecycleAudioItem(this);
}

void AudioItem::SetMixer(const engine::AudioMixerGroup* group) {
  if (engine::AudioSource* s = Source()) s->SetOutputAudioMixerGroup(group);
}

}  // namespace KeloExtension
