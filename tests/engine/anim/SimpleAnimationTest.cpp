/*
 * Drives SimpleAnimation through a World frame by frame and checks which clip plays and at what
 * time. MakeBoard builds an object with a half-second clip that ends, Bounce, and a two-second
 * clip that loops, Sway; the tests then call Play and Stop and compare the playhead.
 */
#include <gtest/gtest.h>

#include "engine/anim/SimpleAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

SimpleAnimation* MakeBoard(World& w, bool autoplay) {
  GameObject* g = w.CreateGameObject("Board");
  g->SetActive(false);  // fields first, as a loader would
  auto* s = g->AddComponent<SimpleAnimation>();
  s->clips = {{"Bounce", 0.5f, false}, {"Sway", 2, true}};
  s->clip = "Sway";
  s->playAutomatically = autoplay;
  g->SetActive(true);
  return s;
}

TEST(SimpleAnimationTest, PlaysClipsByNameAndHoldsTheLastPoseOfOneThatEnds) {
  struct Case {
    const char* name;
    const char* clip;
    float speed;
    float seconds;  // run in frames of 0.1 s
    bool playing;
    float time;
  };
  const Case cases[] = {
      {"once, running", "Bounce", 1, 0.3f, true, 0.3f},
      {"once, ended", "Bounce", 1, 0.8f, false, 0.5f},
      {"looping, wrapped", "Sway", 1, 2.5f, true, 0.5f},
      {"at double speed", "Bounce", 2, 0.2f, true, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    SimpleAnimation* s = MakeBoard(w, false);
    EXPECT_FALSE(s->isPlaying());
    s->speed = c.speed;
    ASSERT_TRUE(s->Play(c.clip));
    // Adding 0.5 rounds to the nearest count, so 0.3 s gives 3 frames even if the product falls
    // just under 3.
    for (int i = 0; i < static_cast<int>(c.seconds * 10 + 0.5f); ++i) w.Frame(0.1f);
    EXPECT_EQ(s->IsPlaying(c.clip), c.playing);
    EXPECT_EQ(s->currentClip(), c.clip);
    EXPECT_NEAR(s->time(), c.time, 1e-3f);
  }
}

TEST(SimpleAnimationTest, PlaysItsClipOnEnableAndStops) {
  LogCapture log;
  World w;
  SimpleAnimation* s = MakeBoard(w, true);
  EXPECT_TRUE(s->IsPlaying("Sway"));
  EXPECT_FALSE(s->IsPlaying("Bounce"));
  w.Frame(0.1f);
  EXPECT_TRUE(s->Play("Bounce"));  // from its start, leaving Sway
  EXPECT_EQ(s->time(), 0.0f);
  // A refused Play leaves the running clip alone.
  EXPECT_FALSE(s->Play("Flip"));
  EXPECT_TRUE(s->IsPlaying("Bounce"));
  EXPECT_EQ(log.Count("[SimpleAnimation] 'Board' has no clip 'Flip'"), 1u);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  w.Frame(0.1f);
  EXPECT_EQ(s->time(), 0.0f);
  // Enabling again starts the default clip, not the one played last.
  s->gameObject()->SetActive(false);
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->IsPlaying("Sway"));
}

}  // namespace
