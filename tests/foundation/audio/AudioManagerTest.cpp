// The sound manager: mixer levels from the saved switches, one-shots that come back to the queue,
// throttled effects, and the background track.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "AudioStage.h"
#include "foundation/audio/KeloSettings.h"

namespace audiotest {
namespace {

using KeloExtension::KeloSettings;

TEST(AudioManagerTest, AFreshInstallHasEverythingOnAtFullVolume) {
  Stage s;
  s.Make();
  // 0 dB is full volume; the mixer works in decibels, not in 0 to 1.
  EXPECT_NEAR(s.Decibels("SfxVolume"), 0.0f, 1e-3);
  EXPECT_NEAR(s.Decibels("MusicVolume"), 0.0f, 1e-3);
  EXPECT_NEAR(s.Decibels("MasterVolume"), 0.0f, 1e-3);
  EXPECT_TRUE(AudioManager::IsSFXOn());
  EXPECT_TRUE(AudioManager::IsBGMusicOn());
  EXPECT_TRUE(AudioManager::IsAllOn());
  EXPECT_TRUE(KeloSettings::CanVibrate());
  EXPECT_FALSE(KeloSettings::IsRatedApp());
}

// Decibels are 20 times the base-10 logarithm of the value, so 0.5 gives -6.02. Zero has no
// logarithm and has to come out as a finite -120.
struct VolumeCase {
  float value;
  float decibels;
};
class VolumeTest : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeTest, LevelsBecomeDecibels) {
  EXPECT_NEAR(AudioManager::VolumeToDecibels(GetParam().value), GetParam().decibels, 0.01);
  // The mixer takes them as they are, down to its floor of -80 dB (silence).
  Stage s;
  s.Make()->SetMixerVolume("MusicVolume", GetParam().value);
  EXPECT_NEAR(s.Decibels("MusicVolume"), std::max(GetParam().decibels, -80.0f), 0.01);
}
INSTANTIATE_TEST_SUITE_P(Cases, VolumeTest,
                         ::testing::Values(VolumeCase{1.0f, 0.0f}, VolumeCase{0.0f, -120.0f},
                                           VolumeCase{0.5f, -6.02f}, VolumeCase{0.1f, -20.0f}));

TEST(AudioManagerTest, SwitchesGoToMinusEightyAndBackToTheStoredVolume) {
  Stage s;
  AudioManager* m = s.Make();
  m->SetBGMusicVolume(0.5f);
  // The toggles return the new state, so false means that the sound is now off.
  EXPECT_FALSE(m->ToggleBGMusic());
  EXPECT_NEAR(s.Decibels("MusicVolume"), -80.0f, 1e-3);
  // The default of -1 tells a saved 0 from a key that was never written.
  EXPECT_EQ(Prefs::GetInt("IS_MUSIC_ON_KEY", -1), 0);
  EXPECT_TRUE(m->ToggleBGMusic());
  // Back to the level of 0.5 and not to full: the switch must not overwrite the stored volume.
  EXPECT_NEAR(s.Decibels("MusicVolume"), -6.02f, 0.01);

  EXPECT_FALSE(m->ToggleSFX());
  EXPECT_NEAR(s.Decibels("SfxVolume"), -80.0f, 1e-3);
  EXPECT_FALSE(m->TurnOnOffAll());
  EXPECT_NEAR(s.Decibels("MasterVolume"), -80.0f, 1e-3);
  EXPECT_TRUE(m->TurnOnOffAll());
  EXPECT_NEAR(s.Decibels("MasterVolume"), 0.0f, 1e-3);
}

TEST(AudioManagerTest, SavedSwitchesSetTheMixerAtStart) {
  Stage s;
  // The preferences are written before Make, because the manager applies them to the mixer when it
  // starts.
  Prefs::SetInt("IS_SFX_ON_KEY", 0);
  Prefs::SetFloat("BG_MUSIC_VOLUME_KEY", 0.1f);
  Prefs::SetInt("IS_ALL_ON_KEY", 0);
  s.Make();
  EXPECT_NEAR(s.Decibels("SfxVolume"), -80.0f, 0.01);  // silent
  // The music switch was not saved and counts as on, so the stored 0.1 comes through as -20 dB.
  EXPECT_NEAR(s.Decibels("MusicVolume"), -20.0f, 0.01);
  EXPECT_NEAR(s.Decibels("MasterVolume"), -80.0f, 0.01);
}

TEST(AudioManagerTest, OneShotsComeBackToTheQueueAndTheQueueGrowsWhenSoundsOverlap) {
  Stage s;
  // Room for two sounds. The third overlapping one needs an extra item, which joins the queue when
  // it ends, so three are idle at the end.
  AudioManager* m = s.Make(2);
  ASSERT_EQ(m->IdleItemCount(), 2u);
  auto clip = Clip("pop", 0.1f);
  for (int i = 0; i < 3; ++i) m->PlaySFX(clip);
  EXPECT_EQ(m->IdleItemCount(), 0u);
  s.Frames(1);
  EXPECT_EQ(s.Playing(), 3);
  s.Frames(12);  // 0.2 s: past the end of the clip
  EXPECT_EQ(s.Playing(), 0);
  EXPECT_EQ(m->IdleItemCount(), 3u);
}

// Stands for the number of sounds started, which holds only while no item is reused. The throttle
// tests see to that with an empty queue and clips of 2 s that outlast the test.
size_t ItemsMade(Stage& s) { return s.world.FindObjectsOfType<KeloExtension::AudioItem>(true).size(); }

TEST(AudioManagerTest, AThrottledEffectAskedEveryFrameIsHeardAtMostOncePerDelay) {
  Stage s;
  AudioManager* m = s.Make(0);
  s.Frames(60);
  auto coin = Clip("coin", 2.0f);
  std::vector<float> starts;
  size_t seen = 0;
  for (int frame = 0; frame < 60; ++frame) {  // one second of real time
    m->PlayDelaySFX(coin, 0.2f);
    // Looked at right after the request and before the next frame, so a new item belongs to this
    // very call.
    if (ItemsMade(s) > seen) starts.push_back(s.world.time.unscaledTime);
    seen = ItemsMade(s);
    s.Frames(1);
  }
  ASSERT_GE(starts.size(), 4u);
  // Starts at 0, 0.2, 0.4, 0.6 and 0.8 are the most that fit into one second. The lower bound
  // catches a throttle that stays shut after the first sound.
  EXPECT_LE(starts.size(), 5u);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 0.2f - 1e-4f);
}

TEST(AudioManagerTest, EachClipHasAThrottleOfItsOwn) {
  Stage s;
  AudioManager* m = s.Make(0);
  s.Frames(60);
  auto coin = Clip("coin", 2.0f);
  auto splash = Clip("splash", 2.0f);
  m->PlayDelaySFX(coin, 0.2f);
  m->PlayDelaySFX(coin, 0.2f);
  m->PlayDelaySFX(splash, 0.2f);
  // All three requests fall in one frame: the second coin is dropped, but splash is not held back
  // by it.
  EXPECT_EQ(ItemsMade(s), 2u);
}

TEST(AudioManagerTest, TheSameTrackTwicePlaysOnceWithoutRestarting) {
  Stage s;
  AudioManager* m = s.Make();
  m->BGMusicClips = {AssetRef<AudioClip>(Clip("a", 3)), AssetRef<AudioClip>(Clip("b", 3)),
                     AssetRef<AudioClip>(Clip("c", 3))};
  m->ChangeBGMusic(2);
  s.Frames(30);
  ASSERT_NE(m->BgAudioItem(), nullptr);
  // About 0.5 s into a 3 s clip, so the loop can't wrap round during the test. A later time
  // greater than this one means that the track went on, since a restart would be near 0.
  const float t = m->BgAudioItem()->Source()->time();
  EXPECT_GT(t, 0.4f);
  m->ChangeBGMusic(2);
  s.Frames(1);
  EXPECT_GT(m->BgAudioItem()->Source()->time(), t);
  EXPECT_EQ(m->BgAudioItem()->Source()->clip->name(), "c");
  EXPECT_TRUE(m->BgAudioItem()->Source()->loop);

  m->ChangeBGMusic(AssetRef<AudioClip>(m->BGMusicClips[0]).Shared());  // another clip replaces it
  s.Frames(1);
  EXPECT_EQ(m->BgAudioItem()->Source()->clip->name(), "a");
}

TEST(AudioManagerTest, OutOfRangeIndicesLogAndPlayNothing) {
  Stage s;
  AudioManager* m = s.Make(1);
  // Capturing starts after the manager is made, so only messages from the calls below are counted.
  LogCapture log;
  m->PlaySFX(0);
  m->ChangeBGMusic(4);
  m->PlaySFX(std::shared_ptr<AudioClip>());  // a missing clip is ignored silently
  s.Frames(1);
  EXPECT_EQ(log.Count("Index out of clips count"), 1u);
  EXPECT_EQ(log.Count("Index out of music clip count"), 1u);
  EXPECT_EQ(s.Playing(), 0);
  // A rejected index must not leave an empty background item behind.
  EXPECT_EQ(m->BgAudioItem(), nullptr);
}

TEST(AudioManagerTest, AFadeEndsNearItsTargetWithoutSnapping) {
  Stage s;
  AudioManager* m = s.Make(1);
  KeloExtension::AudioItem* item = m->PlaySound(Clip("loop", 5), KeloExtension::AudioMixerGroupType::BgMusic, true);
  ASSERT_NE(item, nullptr);
  bool done = false;
  // The volume closes in on the target and the callback runs once it is near, so it ends at most
  // 0.01 away but never reaches 0. Code that needs exact silence can't rely on the fade alone.
  item->SmoothVolumn(0.0f, 5.0f, [&] { done = true; });
  s.Frames(5);
  EXPECT_FALSE(done);
  EXPECT_LT(item->Source()->volume, 1.0f);
  // Two more seconds; the 5 s clip outlasts the whole fade.
  s.Frames(120);
  EXPECT_TRUE(done);
  EXPECT_LE(item->Source()->volume, 0.01f);
  EXPECT_GT(item->Source()->volume, 0.0f);
}

}  // namespace
}  // namespace audiotest
