/*
 * Checks the sound that reaches the output, sample by sample. Some tests play AudioSources in a
 * World and pull the mix through AudioSystem's RenderOffline, which covers groups, volume and
 * source state. The others hand VoiceState lists straight to a VoiceMixer with SetVoices and then
 * call Render, which covers rate conversion, channel layout, playback position and gain ramps.
 * Constant clips make gain readable from a sample, and ramp clips make position readable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/GameObject.h"
#include "tests/engine/audio/AudioTestClips.h"

using namespace engine;
using audiotest::Level;
using audiotest::Ramp;

namespace {

// Largest magnitude in the block; 0 means that every sample is exactly silent.
float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}
// Smallest magnitude in the block. When it and Peak both match a level, no sample in between can
// differ from it. An empty block would return the starting 1e9.
float Floor(const std::vector<float>& s) {
  float p = 1e9f;
  for (float v : s) p = std::min(p, std::fabs(v));
  return p;
}

class AudioMixTest : public ::testing::Test {
 protected:
  AudioSource* Play(std::shared_ptr<AudioClip> clip, const char* group) {
    auto* s = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    // Looping keeps the source sounding however many blocks a test renders.
    s->loop = true;
    s->outputAudioMixerGroup = group;
    s->SetClip(std::move(clip));
    s->Play();
    return s;
  }
  World world;
  // Must stay declared after world, because members are initialised in order and this one is
  // obtained from it.
  AudioSystem& audio = AudioSystem::Of(world);
};

// A steady 0.5 level through the SFX group: every output sample carries exactly the gain of the
// source and its groups.
TEST_F(AudioMixTest, LevelsFollowTheGroupsAndTheSource) {
  // A gain of -6.0206 dB halves the signal, so master and SFX both at that setting give 0.5 * 0.5
  // * 0.5 = 0.125.
  const struct {
    float master, sfx, music, volume;
    bool mute;
    float level;
  } cases[] = {
      {0, 0, 0, 1, false, 0.5f},
      {0, -6.0206f, 0, 1, false, 0.25f},
      {-6.0206f, -6.0206f, 0, 1, false, 0.125f},
      {0, 0, -80, 1, false, 0.5f},  // another group's setting does not matter
      {0, 0, 0, 0.5f, false, 0.25f},
      {0, -80, 0, 1, false, 0.0f},
      {-80, 0, 0, 1, false, 0.0f},
      {0, 0, 0, 1, true, 0.0f},
  };
  AudioSource* s = Play(Level(1.0f, 0.5f, 48000), "SFX");
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.master << " " << c.sfx << " " << c.music << " " << c.volume << " "
                                      << c.mute);
    // One source serves all the cases, so each case sets every field again and nothing carries
    // over from the one before.
    audio.mixer().SetFloat("MasterVolume", c.master);
    audio.mixer().SetFloat("SfxVolume", c.sfx);
    audio.mixer().SetFloat("MusicVolume", c.music);
    s->volume = c.volume;
    s->mute = c.mute;
    const std::vector<float> out = audio.RenderOffline(256);
    // 256 frames of two interleaved channels.
    ASSERT_EQ(out.size(), 512u);
    EXPECT_NEAR(Peak(out), c.level, 1e-4f);
    EXPECT_NEAR(Floor(out), c.level, 1e-4f);
  }
}

TEST_F(AudioMixTest, StoppedPausedAndDisabledSourcesAreSilent) {
  const struct {
    const char* what;
    void (*act)(AudioSource&);
  } cases[] = {
      {"stopped", [](AudioSource& s) { s.Stop(); }},
      {"paused", [](AudioSource& s) { s.Pause(); }},
      {"disabled", [](AudioSource& s) { s.SetEnabled(false); }},
      {"inactive", [](AudioSource& s) { s.gameObject()->SetActive(false); }},
      {"destroyed", [](AudioSource& s) { s.world().Destroy(s.gameObject()); s.world().Frame(0.0f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource* s = Play(Level(1.0f, 0.5f, 48000), "Music");
    // The one-shot adds its 0.5 to the clip's 0.5. The peak of 1.0 shows that both sound, so the
    // silence after the action proves that both were cut.
    s->PlayOneShot(Level(1.0f, 0.5f, 48000));
    // A Ref rather than a plain pointer, because the destroyed case has already removed the object
    // by the time of the cleanup below.
    const Ref<GameObject> owner = s->gameObject();
    EXPECT_NEAR(Peak(audio.RenderOffline(64)), 1.0f, 1e-4f);
    c.act(*s);
    EXPECT_EQ(Peak(audio.RenderOffline(64)), 0.0f);
    if (owner) world.Destroy(owner.Get());
    // Runs a frame after the destroy, so that this case's source does not add to the next case's
    // peak.
    world.Frame(0.0f);
  }
}

TEST_F(AudioMixTest, SourcesAddUpAndClipAtFullScale) {
  Play(Level(1.0f, 0.5f, 48000), "Music");
  Play(Level(1.0f, 0.25f, 48000), "SFX");
  EXPECT_NEAR(Peak(audio.RenderOffline(64)), 0.75f, 1e-4f);
  Play(Level(1.0f, 0.5f, 48000), "SFX");
  // The sum is now 0.5 + 0.25 + 0.5 = 1.25, which is held at 1.0.
  EXPECT_FLOAT_EQ(Peak(audio.RenderOffline(64)), 1.0f);
}

TEST_F(AudioMixTest, UnknownGroupPlaysThroughMasterWithOneWarning) {
  LogCapture log;
  AudioSource* s = Play(Level(1.0f, 0.5f, 48000), "Voices");
  audio.mixer().SetFloat("MasterVolume", -6.0206f);
  EXPECT_NEAR(Peak(audio.RenderOffline(64)), 0.25f, 1e-4f);
  // Rendered a second time to show that the warning does not come back with each block.
  EXPECT_NEAR(Peak(audio.RenderOffline(64)), 0.25f, 1e-4f);
  EXPECT_EQ(log.Count("'Voices'"), 1u) << log.Joined();
  EXPECT_EQ(log.Count(s->gameObject()->name()), 1u);
}

// A clip at another rate is heard at its own speed, and a clip that ends leaves silence.
TEST_F(AudioMixTest, RatesAreConvertedAndEndsAreSilent) {
  // heardFrames is clipFrames * outRate / clipRate: 80 frames at 8000 Hz last 10 ms, which is 441
  // frames at 44100 Hz.
  const struct {
    int clipRate, outRate, clipFrames, heardFrames;
  } cases[] = {{48000, 48000, 100, 100}, {24000, 48000, 100, 200}, {48000, 24000, 100, 50}, {8000, 44100, 80, 441}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.clipRate << " -> " << c.outRate);
    std::vector<float> level(c.clipFrames, 0.5f);
    auto clip = AudioClip::FromSamples("beep", level, 1, c.clipRate);
    VoiceMixer mix(c.outRate, 1);
    std::vector<VoiceState> voices{{NextVoiceId(), clip, 0.0, 1.0f, 1.0f, false}};
    mix.SetVoices(voices);
    // The 20 extra frames leave room to see the silence after the clip's end.
    std::vector<float> out(c.heardFrames + 20);
    mix.Render(out.data(), static_cast<int>(out.size()));
    // Half the clip's level separates sound from silence; the tolerance of one frame below allows
    // for how the last sample is resampled.
    const auto heard = std::count_if(out.begin(), out.end(), [](float v) { return v > 0.25f; });
    EXPECT_NEAR(static_cast<double>(heard), c.heardFrames, 1.0);
    EXPECT_EQ(out.back(), 0.0f);
  }
}

// Mono is copied to both outputs at full level, and stereo folds to mono as the average: (0.5 -
// 0.25) / 2 = 0.125.
TEST_F(AudioMixTest, MonoAndStereoMeetTheOutputsChannels) {
  const std::vector<float> stereo{0.5f, -0.25f, 0.5f, -0.25f};
  auto st = AudioClip::FromSamples("lr", stereo, 2, 48000);
  auto mono = Level(1.0f, 0.5f, 48000);
  const struct {
    std::shared_ptr<AudioClip> clip;
    int channels;
    std::vector<float> frame;
  } cases[] = {
      {mono, 2, {0.5f, 0.5f}}, {st, 2, {0.5f, -0.25f}}, {st, 1, {0.125f}}, {mono, 1, {0.5f}},
  };
  for (const auto& c : cases) {
    VoiceMixer mix(48000, c.channels);
    std::vector<VoiceState> voices{{NextVoiceId(), c.clip, 0.0, 1.0f, 1.0f, false}};
    mix.SetVoices(voices);
    std::vector<float> out(c.channels);
    mix.Render(out.data(), 1);
    for (int k = 0; k < c.channels; ++k) EXPECT_NEAR(out[k], c.frame[k], 1e-4f) << c.channels << " " << k;
  }
}

// The device keeps its own place in a voice it already plays, while a voice it has not seen
// (played again, or moved with SetTime) starts where the main thread says.
TEST_F(AudioMixTest, DeviceKeepsItsPlaceUntilTheVoiceChanges) {
  auto ramp = Ramp(4800);
  VoiceMixer mix(48000, 1);
  const uint64_t id = NextVoiceId();
  // The third field is the start position in clip frames, so with this ramp a voice at position p
  // sounds as p / 4800.
  std::vector<VoiceState> voices{{id, ramp, 0.0, 1.0f, 1.0f, false}};
  mix.SetVoices(voices);
  std::vector<float> out(100);
  // Leaves the mixer's own position at frame 100, which the next block must continue from.
  mix.Render(out.data(), 100);
  EXPECT_NEAR(out[99], 99.0f / 4800, 1e-4f);

  // Same voice, published again from an older frame's position: no jump back.
  voices = {{id, ramp, 10.0, 1.0f, 1.0f, false}};
  mix.SetVoices(voices);
  mix.Render(out.data(), 1);
  EXPECT_NEAR(out[0], 100.0f / 4800, 1e-4f);

  // A new voice starts where it was published.
  voices = {{NextVoiceId(), ramp, 2400.0, 1.0f, 1.0f, false}};
  mix.SetVoices(voices);
  mix.Render(out.data(), 1);
  EXPECT_NEAR(out[0], 0.5f, 1e-4f);
}

// A change of gain on a voice that plays is spread over the next block, not stepped.
TEST_F(AudioMixTest, GainChangesRampOverABlock) {
  auto clip = Level(1.0f, 0.5f, 48000);
  VoiceMixer mix(48000, 1);
  const uint64_t id = NextVoiceId();
  std::vector<VoiceState> voices{{id, clip, 0.0, 1.0f, 1.0f, true}};
  mix.SetVoices(voices);
  std::vector<float> out(64);
  // Lets the voice play one block at full gain first, so that the change below meets a voice
  // already sounding.
  mix.Render(out.data(), 64);
  voices = {{id, clip, 0.0, 0.0f, 1.0f, true}};
  mix.SetVoices(voices);
  mix.Render(out.data(), 64);
  EXPECT_NEAR(out[0], 0.5f, 1e-3f);
  // Halfway through the 64-frame block the gain has fallen to about a half: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(out[32], 0.25f, 1e-2f);
  // Sorted when read backwards means that the output never rises on its way down.
  EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend()));
  // The ramp takes one block only, so this one is silent from its first sample.
  mix.Render(out.data(), 64);
  EXPECT_EQ(Peak(out), 0.0f);
}

}  // namespace
