/*
 * Checks AudioMixer's arithmetic and its named parameters. The two static conversions between
 * decibels and gain are tested first; then SetFloat stores a group's volume, GetFloat reads it
 * back within the allowed range, and EffectiveGain multiplies a group's gain with those above it.
 * Lookup by name or path and the refusal of unknown parameters complete the set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// One pair for both directions; each test picks which field is the input.
struct DbGain {
  float decibels;
  float gain;
};

// Gain is 10 to the power dB / 20, so -20 gives 0.1. At -79 there is still a small gain, but -80
// and below, like NaN, are exact silence.
TEST(AudioMixerMath, DecibelsToGain) {
  const DbGain cases[] = {
      {0.0f, 1.0f},     {-6.0206f, 0.5f},  {-20.0f, 0.1f}, {-40.0f, 0.01f}, {6.0206f, 2.0f},
      {-79.0f, 1.122e-4f}, {-80.0f, 0.0f}, {-120.0f, 0.0f}, {NAN, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decibels);
    // The tolerance scales with the gain: a fixed 1e-3 would let the -79 dB case pass with 0. The
    // added 1e-7 covers rounding.
    EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-7f);
  }
}

// A gain of 1e-6 would be -120 dB and is held at -80; zero and negative gains, which have no
// logarithm, end there too.
TEST(AudioMixerMath, GainToDecibels) {
  const DbGain cases[] = {
      {0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-80.0f, 0.0f}, {-80.0f, 1e-6f}, {-80.0f, -1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gain);
    EXPECT_NEAR(AudioMixer::GainToDecibels(c.gain), c.decibels, 1e-3f);
  }
}

// The settings screen turns a 0..1 slider into decibels as 20 * log10(v + 0.000001): 1 is 0 dB
// and 0 lands below the floor, which must read as silence.
TEST(AudioMixer, SliderLevelsAsTheSettingsSetThem) {
  AudioMixer mixer;
  // Slider 0 gives 20 * log10(0.000001) = -120, which is stored as -80.
  const struct {
    float slider;
    float storedDb;
    float gain;
  } cases[] = {{1.0f, 0.0f, 1.0f}, {0.5f, -6.0206f, 0.5f}, {0.0f, -80.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider);
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", 20.0f * std::log10(c.slider + 0.000001f)));
    // Starts at a value that no case expects, so a GetFloat that wrote nothing would show.
    float db = 1;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, c.storedDb, 1e-3f);
    EXPECT_NEAR(mixer.EffectiveGain(mixer.FindGroup("Music")), c.gain, 1e-4f);
  }
}

TEST(AudioMixer, GroupGainsMultiplyDownFromMaster) {
  const struct {
    float master, music, sfx;
    float masterGain, musicGain, sfxGain;
  } cases[] = {
      {0, 0, 0, 1, 1, 1},
      {-6.0206f, 0, 0, 0.5f, 0.5f, 0.5f},
      {-6.0206f, -6.0206f, 0, 0.5f, 0.25f, 0.5f},
      {0, -80, 0, 1, 0, 1},
      {-80, 0, 0, 0, 0, 0},
      {0, 0, -20, 1, 1, 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.master << " " << c.music << " " << c.sfx);
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", c.master));
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.music));
    ASSERT_TRUE(mixer.SetFloat("SfxVolume", c.sfx));
    EXPECT_NEAR(mixer.EffectiveGain(mixer.FindGroup("Master")), c.masterGain, 1e-4f);
    EXPECT_NEAR(mixer.EffectiveGain(mixer.FindGroup("Music")), c.musicGain, 1e-4f);
    EXPECT_NEAR(mixer.EffectiveGain(mixer.FindGroup("SFX")), c.sfxGain, 1e-4f);
    // No group at all means the master's gain, which is how a source with an unknown group still
    // sounds.
    EXPECT_NEAR(mixer.EffectiveGain(nullptr), c.masterGain, 1e-4f);
  }
}

TEST(AudioMixer, GroupsAreFoundByNameAndPath) {
  AudioMixer mixer;
  auto music = mixer.FindMatchingGroups("Music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]->Path(), "Master/Music");
  EXPECT_EQ(music[0]->parent(), mixer.master());
  // The search matches within the path, so Master, Master/Music and Master/SFX all count.
  EXPECT_EQ(mixer.FindMatchingGroups("Master").size(), 3u);  // every path starts there
  EXPECT_EQ(mixer.FindGroup("SFX")->volumeParameter(), "SfxVolume");
  EXPECT_EQ(mixer.FindGroup("Voices"), nullptr);
}

TEST(AudioMixer, ValuesStayWithinTheMixersRange) {
  AudioMixer mixer;
  float db = 0;
  mixer.SetFloat("SfxVolume", 40.0f);
  mixer.GetFloat("SfxVolume", db);
  EXPECT_FLOAT_EQ(db, AudioMixer::kMaxDecibels);
  // NaN goes to the minimum, so a bad number silences the group instead of spreading into the mix.
  mixer.SetFloat("SfxVolume", NAN);
  mixer.GetFloat("SfxVolume", db);
  EXPECT_FLOAT_EQ(db, AudioMixer::kMinDecibels);
}

TEST(AudioMixer, UnknownParameterIsRefusedAndNamed) {
  LogCapture log;
  AudioMixer mixer;
  float db = 3.0f;
  EXPECT_FALSE(mixer.SetFloat("VoiceVolume", -10.0f));
  EXPECT_FALSE(mixer.GetFloat("VoiceVolume", db));
  // A failed read leaves the caller's value untouched.
  EXPECT_FLOAT_EQ(db, 3.0f);
  EXPECT_EQ(log.Count("'VoiceVolume'"), 2u);
  for (const char* p : {"MasterVolume", "MusicVolume", "SfxVolume"}) EXPECT_TRUE(mixer.GetFloat(p, db)) << p;
}

}  // namespace
