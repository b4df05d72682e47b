// The mix the device thread runs every ~21 ms, and the per-frame cost of many playing sources.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Tone(int rate, int channels) {
  std::vector<float> s(static_cast<size_t>(rate) * channels);
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.25f * std::sin(static_cast<float>(i) * 0.05f);
  return AudioClip::FromSamples("tone", s, channels, rate);
}

// One device block (1024 stereo frames at 48 kHz) with range(0) voices; range(1) is the clips'
// rate (48000: no rate change, 44100: resampled).
void BM_MixBlock(benchmark::State& state) {
  const int voicesCount = static_cast<int>(state.range(0));
  auto clip = Tone(static_cast<int>(state.range(1)), 1);
  VoiceMixer mix(48000, 2);
  std::vector<VoiceState> voices;
  for (int i = 0; i < voicesCount; ++i) voices.push_back({NextVoiceId(), clip, i * 100.0, 0.5f, 1.0f, true});
  mix.SetVoices(voices);
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    mix.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * voicesCount * 1024);
}
BENCHMARK(BM_MixBlock)->Args({8, 48000})->Args({32, 48000})->Args({32, 44100})->Unit(benchmark::kMicrosecond);

// A game frame with range(0) sources playing: advancing them, collecting and publishing voices.
void BM_FrameWithPlayingSources(benchmark::State& state) {
  World world;
  AudioSystem::Of(world);
  auto clip = Tone(22050, 1);
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    s->loop = true;
    s->outputAudioMixerGroup = i % 2 ? "SFX" : "Music";
    s->SetClip(clip);
    s->Play();
  }
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithPlayingSources)->Arg(0)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
