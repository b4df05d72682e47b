// The ambient voice: a clip of its list at random intervals between its two delays.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/flow/RandomSoundPlayerR.h"
#include "tests/foundation/audio/AudioStage.h"

namespace {

using audiotest::Clip;
using audiotest::kStep;

struct Heard {
  double at;
  std::string clip;
};

// Every clip that starts on an item of the manager, with the game time it started at.
struct Ears {
  std::map<KeloExtension::AudioItem*, bool> wasPlaying;
  std::vector<Heard> heard;
  void Listen(engine::World& w) {
    // Idle items rest inactive, out of sight of the search: whatever is not seen is not playing.
    std::map<KeloExtension::AudioItem*, bool> now;
    for (auto* item : w.FindObjectsOfType<KeloExtension::AudioItem>()) {
      now[item] = item->IsPlaying();
      if (now[item] && !wasPlaying[item]) heard.push_back({w.time.time, item->Source()->clip.Shared()->name()});
    }
    wasPlaying = std::move(now);
  }
};

RandomSoundPlayerR* MakePlayer(audiotest::Stage& s, float minDelay, float maxDelay,
                               std::vector<std::shared_ptr<engine::AudioClip>> clips) {
  s.world.BeginConstruction();
  auto* p = s.world.CreateGameObject("Gulls")->AddComponent<RandomSoundPlayerR>();
  p->minTimeDelay = minDelay;
  p->maxTimeDelay = maxDelay;
  for (auto& c : clips) p->soundClips.emplace_back(c);
  s.world.EndConstruction();
  return p;
}

TEST(RandomSoundPlayerTest, EachClipComesBetweenTheTwoDelaysAfterTheLast) {
  struct Case {
    float minDelay, maxDelay;
  };
  for (const Case& c : {Case{5, 10}, Case{1, 3}, Case{2, 2}}) {
    SCOPED_TRACE(std::to_string(c.minDelay) + ".." + std::to_string(c.maxDelay));
    audiotest::Stage s;
    s.Make(4);
    const double created = s.world.time.time;
    RandomSoundPlayerR* p = MakePlayer(s, c.minDelay, c.maxDelay, {Clip("gull", 0.1f), Clip("wave", 0.1f)});
    EXPECT_GE(p->NextPlayTime(), created + c.minDelay - 1e-4);
    EXPECT_LE(p->NextPlayTime(), created + c.maxDelay + 1e-4);
    Ears ears;
    double last = created;
    while (ears.heard.size() < 12 && s.world.time.time < 200) {
      s.Frames(1);
      ears.Listen(s.world);
      if (ears.heard.empty() || ears.heard.back().at != s.world.time.time) continue;
      const double gap = ears.heard.back().at - last;
      EXPECT_GE(gap, c.minDelay - 1e-4);
      EXPECT_LE(gap, c.maxDelay + 2 * kStep);  // heard on the first frame past the time
      EXPECT_GE(p->NextPlayTime(), s.world.time.time + c.minDelay - kStep - 1e-4) << "a new delay drawn at once";
      last = ears.heard.back().at;
    }
    ASSERT_EQ(ears.heard.size(), 12u);
    int gulls = 0;
    for (const Heard& h : ears.heard) gulls += h.clip == "gull";
    EXPECT_GT(gulls, 0) << "both clips of the list are drawn";
    EXPECT_LT(gulls, 12);
  }
}

TEST(RandomSoundPlayerTest, WithoutClipsOrAnAudioManagerItStaysQuiet) {
  {
    audiotest::Stage s;
    s.Make(2);
    RandomSoundPlayerR* p = MakePlayer(s, 1, 1, {});
    s.Frames(200);
    EXPECT_EQ(s.Playing(), 0);
    EXPECT_GT(p->NextPlayTime(), s.world.time.time - 1) << "it keeps drawing its times";
  }
  audiotest::Stage s;  // no manager in the scene
  MakePlayer(s, 1, 1, {Clip("gull", 0.1f)});
  s.Frames(200);
  EXPECT_TRUE(s.world.FindObjectsOfType<KeloExtension::AudioItem>().empty());
}

}  // namespace
