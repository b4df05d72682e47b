// Particle emission counts (bursts, rate, cycles, distance travelled), life, stopping and seeded
// determinism.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureResolver.h"

using namespace engine;

namespace {

ParticleSystem* MakeSystem(World& w) {
  auto* ps = w.CreateGameObject("FX")->AddComponent<ParticleSystem>();
  ps->Stop(true, true);
  ps->emissionRate = 0;
  ps->startLifetime = {100, 100};
  return ps;
}

TEST(ParticleTest, EmissionCountsFromBurstsRateAndCycles) {
  struct Case {
    const char* name;
    float rate;
    std::vector<ParticleBurst> bursts;
    bool looping;
    float duration;
    float seconds;  // simulated in steps of 0.25
    int count;
  };
  const Case cases[] = {
      {"burst at the start", 0, {{0, 10}}, false, 1, 0.25f, 10},
      {"rate over a second", 8, {}, false, 5, 1.0f, 8},
      {"rate and a later burst", 8, {{0.5f, 5}}, false, 5, 1.0f, 13},
      {"a burst fires once per cycle", 0, {{0, 4}}, true, 1, 2.5f, 12},
      {"a burst past the duration never fires", 0, {{2, 4}}, false, 1, 3.0f, 0},
      {"no emission after a one-shot cycle", 4, {}, false, 1, 3.0f, 4},
      {"capped at maxParticles", 0, {{0, 5000}}, false, 1, 0.25f, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    ParticleSystem* ps = MakeSystem(w);
    ps->emissionRate = c.rate;
    ps->bursts = c.bursts;
    ps->looping = c.looping;
    ps->duration = c.duration;
    ps->Play();
    for (int i = 0; i < static_cast<int>(c.seconds / 0.25f); ++i) ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), c.count);
  }
}

TEST(ParticleTest, LifeGravityAndStopping) {
  World w;
  ParticleSystem* ps = MakeSystem(w);
  ps->startLifetime = {1, 1};
  ps->startSpeed = {0, 0};
  ps->gravityModifier = 1;
  ps->looping = false;
  ps->duration = 0.5f;
  ps->bursts = {{0, 3}};
  ps->stopAction = ParticleStopAction::Disable;
  ps->Play();
  ps->Simulate(0.25f);
  ps->Simulate(0.25f);
  ASSERT_EQ(ps->particleCount(), 3);
  EXPECT_NEAR(ps->Particles()[0].velocity.y, -9.81f * 0.25f, 1e-5f);  // born at the first step
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(0.5f);
  EXPECT_TRUE(ps->gameObject()->ActiveSelf());  // 0.75 s old: still alive
  ps->Simulate(0.25f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(ps->gameObject()->ActiveSelf());  // its stop action

  // Switched on again, it plays by itself; Stop lets particles live on unless told to clear.
  ps->stopAction = ParticleStopAction::None;
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->IsPlaying());
  ps->Simulate(0.1f);
  ps->Stop();
  EXPECT_EQ(ps->particleCount(), 3);
  ps->Emit(2);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleTest, ColourAndSizeOverLifeShowInTheBillboards) {
  World w;
  ParticleSystem* ps = MakeSystem(w);
  ps->startLifetime = {2, 2};
  ps->startSize = {1, 1};
  ps->startSpeed = {0, 0};
  ps->shape = ParticleShape::Point;
  ps->endSizeScale = 0;
  ps->colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
  ps->Emit(1);
  ps->Simulate(1.0f);  // half its life

  RenderContext ctx;
  for (Vector4& p : ctx.frustum.planes) p = {0, 0, 0, 1};  // culls nothing
  TextureResolver textures;
  ctx.textures = &textures;
  ctx.view.position = {0, 0, -10};
  RenderList list;
  ps->Collect(ctx, list);
  ASSERT_EQ(list.transparent.size(), 1u);
  ASSERT_EQ(list.dynamic.vertices.size(), 4u);
  const Vertex3D& v = list.dynamic.vertices[0];
  EXPECT_NEAR(v.color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(v.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(glm::length(list.dynamic.vertices[1].position - v.position), 0.5f, 1e-4f);  // half the start size
  EXPECT_EQ(list.transparent[0].texture, textures.SoftDot());  // no texture: a soft dot
}

TEST(ParticleTest, SeededWorldsEmitAlike) {
  auto positions = [](uint64_t seed) {
    World w(seed);
    ParticleSystem* ps = MakeSystem(w);
    ps->shape = ParticleShape::Sphere;
    ps->Emit(20);
    ps->Simulate(0.5f);
    std::vector<Vector3> out;
    for (const Particle& p : ps->Particles()) out.push_back(p.position);
    return out;
  };
  EXPECT_EQ(positions(7), positions(7));
  EXPECT_NE(positions(7), positions(8));
}

TEST(ParticleTest, TravelShedsParticlesByDistanceButRespawnsAndRestDoNot) {
  World w;
  ParticleSystem* ps = MakeSystem(w);
  ps->emissionRateOverDistance = 4;  // one every 25 cm
  ps->teleportDistance = 1;
  ps->Play();
  Transform* t = ps->transform();
  struct Step {
    Vector3 to;
    int total;  // particles alive after the step
  };
  const Step steps[] = {
      {{0, 0, 0}, 0},        // the first step only marks the start
      {{0, 0, 0}, 0},        // resting
      {{0.3f, 0, 0}, 1},     // 1.2 owed
      {{0.3f, 0, 0.6f}, 3},  // 1.2 + 2.4
      {{5, 0, 0.6f}, 3},     // a 4.7 m jump in one step: a respawn, no trail
      {{5.5f, 0, 0.6f}, 5},
  };
  for (const Step& s : steps) {
    t->SetPosition(s.to);
    ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), s.total) << "at " << s.to.x << "," << s.to.z;
  }
  // Stopped, it sheds nothing however far it goes.
  ps->Stop();
  t->SetPosition({6, 0, 0.6f});
  ps->Simulate(0.02f);
  EXPECT_EQ(ps->particleCount(), 5);
}

}  // namespace
