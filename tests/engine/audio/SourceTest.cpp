/*
 * Checks an AudioSource's playback state as World frames go by: its time, when it ends, and what
 * pausing, stopping, changing clips, deactivating and destroying do to it. MakeSource creates a
 * source that waits for Play, Frames advances the world in fixed steps, and the tests compare
 * time, isPlaying and the one-shot count. No sound is rendered here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestClips.h"

using namespace engine;
using audiotest::Level;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  // Turns playOnAwake off before giving the source its clip, so that playback starts at the test's
  // own Play and times count from there.
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto* s = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->loop = loop;
    s->SetClip(std::move(clip));
    return s;
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  World world;
  // Obtained from world, so it must stay declared after it.
  AudioSystem& audio = AudioSystem::Of(world);
};

// Playback follows real frame time (the game clock's scale does not matter), at the pitch's
// speed; a clip that does not loop stops with its time at its length, one that loops wraps.
TEST_F(AudioSourceTest, TimeAndEndWithAFixedStep) {
  // The clip lasts 1 s and a frame 0.25 s, so time is frames * 0.25 * pitch. Three frames at pitch
  // 1.5 make 1.125, which is held at 1.0 without looping and wraps to 0.125 with it. Steps of 0.25
  // are exact in binary, so no rounding error builds up.
  const struct {
    bool loop;
    float pitch;
    float timeScale;
    int frames;
    float time;
    bool playing;
  } cases[] = {
      {false, 1, 1, 2, 0.5f, true},  {false, 1, 1, 3, 0.75f, true}, {false, 1, 1, 4, 1.0f, false},
      {false, 1, 1, 9, 1.0f, false}, {false, 1, 0, 4, 1.0f, false}, {false, 2, 1, 2, 1.0f, false},
      {false, 0.5f, 1, 4, 0.5f, true}, {true, 1, 1, 4, 0.0f, true},  {true, 1, 1, 5, 0.25f, true},
      {true, 2, 1, 3, 0.5f, true},   {false, 1.5f, 1, 3, 1.0f, false}, {true, 1.5f, 1, 3, 0.125f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " pitch " << c.pitch << " scale " << c.timeScale
                                      << " frames " << c.frames);
    world.time.timeScale = c.timeScale;
    AudioSource* s = MakeSource(Level(1.0f), c.loop);
    s->pitch = c.pitch;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    Frames(c.frames, 0.25f);
    EXPECT_FLOAT_EQ(s->time(), c.time);
    EXPECT_EQ(s->isPlaying(), c.playing);
    // Removes the source before the next case makes its own in the same world.
    world.Destroy(s->gameObject());
  }
}

// The game waits for a one-shot to end by comparing its time with its length, frame by frame.
TEST_F(AudioSourceTest, OneShotEndIsSeenOnTheFrameItHappens) {
  AudioSource* s = MakeSource(Level(0.1f));
  s->Play();
  int frames = 0;
  // The cap on frames makes a source that does not end fail the count below instead of hanging the
  // test.
  while (s->isPlaying() && frames < 100) {
    world.Frame(1.0f / 60.0f);
    ++frames;
    if (s->isPlaying()) {
      // While the source plays, its time stays strictly below its length, so a caller that
      // compares the two sees the end on the same frame as isPlaying does.
      EXPECT_LT(s->time(), s->length());
    }
  }
  EXPECT_EQ(frames, 6);  // 0.1 s at 60 frames a second
  EXPECT_FLOAT_EQ(s->time(), s->length());
  EXPECT_NEAR(s->length() - s->time(), 0.0f, 0.01f);
  // Played again after the end, it starts over.
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndStopRewinds) {
  AudioSource* s = MakeSource(Level(1.0f));
  s->Play();
  Frames(1, 0.25f);
  s->Pause();
  // A paused source does not count as playing; isPaused is what tells it from a stopped one.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  Frames(2, 0.25f);
  // The two paused frames add nothing, and UnPause goes on from 0.25 rather than from the start.
  EXPECT_FLOAT_EQ(s->time(), 0.25f);
  s->UnPause();
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  // Time set while stopped is where Play starts.
  s->SetTime(0.5f);
  s->Play();
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(s->time(), 0.75f);
  s->SetTime(7.0f);  // clamped to the clip
  EXPECT_FLOAT_EQ(s->time(), 1.0f);
}

// A world pause holds the source without stopping it: once lifted, time moves on with no call to
// UnPause or Play.
TEST_F(AudioSourceTest, WorldPauseFreezesEverySource) {
  AudioSource* s = MakeSource(Level(1.0f));
  s->Play();
  world.Pause(true);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  world.Pause(false);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(s->time(), 0.25f);
}

TEST_F(AudioSourceTest, AnotherClipSetWhilePlayingStopsIt) {
  AudioSource* s = MakeSource(Level(1.0f));
  s->Play();
  Frames(1, 0.25f);
  // The new clip has its own length, so the old position is dropped and time returns to 0 until
  // Play is called again.
  s->SetClip(Level(2.0f));
  Frames(1, 0.25f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  EXPECT_FLOAT_EQ(s->length(), 2.0f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
  // The clip loops so that it outlasts both one-shots, which end by their own lengths: one after 2
  // frames, the other after 3.
  AudioSource* s = MakeSource(Level(1.0f), true);
  s->Play();
  s->PlayOneShot(Level(0.5f), 0.5f);
  s->PlayOneShot(Level(0.75f));
  EXPECT_EQ(s->oneShotCount(), 2);
  Frames(2, 0.25f);
  EXPECT_EQ(s->oneShotCount(), 1);
  Frames(1, 0.25f);
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_TRUE(s->isPlaying());
  // One-shots do not move the source's own time, which is simply 3 * 0.25.
  EXPECT_FLOAT_EQ(s->time(), 0.75f);

  s->PlayOneShot(Level(0.5f));
  s->Stop();  // silences the one-shots too
  EXPECT_EQ(s->oneShotCount(), 0);
  s->PlayOneShot(nullptr);  // a missing clip plays nothing
  EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDeactivation) {
  GameObject* g = world.CreateGameObject("Music");
  // Deactivated before the component is added, so that the clip is in place when activation
  // triggers playOnAwake.
  g->SetActive(false);
  auto* s = g->AddComponent<AudioSource>();
  s->SetClip(Level(1.0f));
  EXPECT_FALSE(s->isPlaying());
  g->SetActive(true);  // playOnAwake is on by default
  EXPECT_TRUE(s->isPlaying());
  Frames(1, 0.25f);
  g->SetActive(false);  // a pooled item parked away falls silent
  EXPECT_FALSE(s->isPlaying());
  // Deactivation rewinds as Stop does, rather than holding the position as Pause would.
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

// Play with a null clip does nothing and is no error; length and time read 0.
TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  AudioSource* s = MakeSource(nullptr);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->length(), 0.0f);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

// A clip that failed to load is said once and plays as silence that ends at once, so a
// caller waiting for its end goes on.
TEST_F(AudioSourceTest, MissingClipIsReportedOnceAndEndsAtOnce) {
  LogCapture log;
  const std::string path = (std::filesystem::temp_directory_path() / "aquarium-no-such-sound.ogg").string();
  // Clears any leftover of that name, so that the load is sure to fail.
  std::filesystem::remove(path);
  std::shared_ptr<AudioClip> clip = LoadAudioClip(path);
  // A second load of the same path must also return a clip, but without a second log line.
  std::shared_ptr<AudioClip> again = LoadAudioClip(path);
  ASSERT_TRUE(clip && again);
  EXPECT_TRUE(clip->placeholder());
  EXPECT_EQ(log.Count(path), 1u) << log.Joined();
  AudioSource* s = MakeSource(clip);
  s->Play();
  // Play alone does not end an empty clip; the end comes with the next frame.
  Frames(1, 1.0f / 60.0f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), s->length());
  EXPECT_FLOAT_EQ(s->length(), 0.0f);
}

TEST_F(AudioSourceTest, InstantiateCopiesTheEditorFields) {
  // The fields are given values that can be told from defaults, such as playOnAwake, which is on
  // by default and which MakeSource turned off.
  AudioSource* s = MakeSource(Level(1.0f), true);
  s->volume = 0.25f;
  s->pitch = 1.5f;
  s->mute = true;
  s->outputAudioMixerGroup = "Music";
  GameObject* copy = world.Instantiate(*s->gameObject());
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  // Compares pointers: the copy shares the clip and does not duplicate its samples.
  EXPECT_EQ(c->clip.Get(), s->clip.Get());
  EXPECT_TRUE(c->loop);
  EXPECT_FALSE(c->playOnAwake);
  EXPECT_TRUE(c->mute);
  EXPECT_FLOAT_EQ(c->volume, 0.25f);
  EXPECT_FLOAT_EQ(c->pitch, 1.5f);
  EXPECT_EQ(c->outputAudioMixerGroup, "Music");
}

TEST_F(AudioSourceTest, DestroyedSourcesLeaveTheSystem) {
  AudioSource* a = MakeSource(Level(1.0f));
  MakeSource(Level(1.0f));
  EXPECT_EQ(audio.SourceCount(), 2u);
  world.Destroy(a->gameObject());
  // The count is read after a frame has run, so that the destroy has taken effect.
  world.Frame(0.25f);
  EXPECT_EQ(audio.SourceCount(), 1u);
}

}  // namespace
