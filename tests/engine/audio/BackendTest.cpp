#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestClips.h"

using namespace engine;

namespace {

// Sets SDL's audio driver for the test's length (SDL reads it when audio starts).
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (old_) setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> old_;
};

TEST(AudioBackend, HeadlessRunsAreSilentWithoutASound) {
  LogCapture log;
  EXPECT_STREQ(CreateAudioBackend(true)->Name(), "null");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(AudioBackend, NoSoundDeviceSaysSoOnceAndRunsSilent) {
  AudioDriver driver("no-such-driver");
  LogCapture log;
  World world;
  AudioSystem& audio = AudioSystem::Of(world);
  audio.SetBackend(CreateAudioBackend(false));
  EXPECT_STREQ(audio.backend().Name(), "null");
  EXPECT_EQ(log.Count("no sound device, running silent"), 1u) << log.Joined();
  EXPECT_EQ(log.Lines().size(), 1u);
  // The game plays on.
  auto* s = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
  s->SetClip(audiotest::Level(0.5f));
  s->Play();
  for (int i = 0; i < 3; ++i) world.Frame(0.25f);
  EXPECT_FALSE(s->isPlaying());
}

// The dummy driver pulls the mix from its own thread as a real device does; sources come and
// go under it while the main thread publishes every frame.
TEST(AudioBackend, SdlDeviceTakesTheMixWhileSourcesComeAndGo) {
  AudioDriver driver("dummy");
  LogCapture log;
  World world;
  AudioSystem& audio = AudioSystem::Of(world);
  audio.SetBackend(CreateAudioBackend(false));
  ASSERT_STREQ(audio.backend().Name(), "sdl") << log.Joined();
  auto& sdl = static_cast<SdlAudioBackend&>(audio.backend());
  EXPECT_GT(sdl.sampleRate(), 0);
  EXPECT_EQ(sdl.channels(), 2);
  for (int frame = 0; frame < 60; ++frame) {
    auto* s = world.CreateGameObject("Shot")->AddComponent<AudioSource>();
    s->SetClip(audiotest::Level(0.05f, 0.2f, 48000));
    s->Play();
    if (frame % 3 == 0) world.Destroy(s->gameObject());
    if (frame == 30) world.Pause(true);
    if (frame == 40) world.Pause(false);
    world.Frame(1.0f / 60.0f);
  }
  audio.SetBackend(nullptr);  // closes the device while voices are still published
  EXPECT_STREQ(audio.backend().Name(), "null");
}

}  // namespace
