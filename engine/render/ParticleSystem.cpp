/*
 * Simulates particles on the CPU and writes them as camera-facing quads into the frame's dynamic
 * geometry. Each step ages and moves the living, removes the dead, then emits by distance
 * travelled and by the cycle's bursts and rate; both routes end in EmitOne, which enforces the
 * cap. Two flags carry the state: emitting_ means new particles are due, while playing_ lasts
 * until the remaining ones have died, when the stop action is applied. Collect only reads the
 * particles, so drawing does not advance them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/TextureResolver.h"

namespace engine {

ENGINE_COMPONENT(ParticleSystem);

void ParticleSystem::VisitFields(FieldVisitor& v) {
  Field(v, "duration", duration);
  Field(v, "looping", looping);
  Field(v, "playOnAwake", playOnAwake);
  Field(v, "startLifetime", startLifetime);
  Field(v, "startSpeed", startSpeed);
  Field(v, "startSize", startSize);
  Field(v, "startRotation", startRotation);
  Field(v, "rotationRandomness", rotationRandomness);
  Field(v, "startColor", startColor);
  Field(v, "gravityModifier", gravityModifier);
  Field(v, "emissionRate", emissionRate);
  Field(v, "emissionRateOverDistance", emissionRateOverDistance);
  Field(v, "teleportDistance", teleportDistance);
  Field(v, "bursts", bursts);
  Field(v, "maxParticles", maxParticles);
  Field(v, "shape", shape);
  Field(v, "shapeRadius", shapeRadius);
  Field(v, "shapeAngle", shapeAngle);
  Field(v, "simulationSpace", simulationSpace);
  Field(v, "colorOverLifetime", colorOverLifetime);
  Field(v, "endSizeScale", endSizeScale);
  Field(v, "stopAction", stopAction);
  VisitRendererFields(v);
}

namespace {
// How many particle systems a world has seeded, so that each gets a stream of its own.
struct ParticleSeeds {
  uint64_t count = 0;
};
}  // namespace

// The seed comes from a look at the world's stream, not a draw from it: particles are for the
// eye and must never change what the game rolls next.
void ParticleSystem::Awake() {
  ParticleSeeds* seeds = world().GetService<ParticleSeeds>();
  if (!seeds) seeds = &world().Emplace<ParticleSeeds>();
  // Rolling on a copy leaves the world's generator where it was. Systems waking between two game
  // rolls peek at the same value, so the running count is mixed in to set them apart.
  Random peek = world().random;
  random_.Seed((static_cast<uint64_t>(peek.Next()) << 32) ^ (++seeds->count * 0x9E3779B97F4A7C15ull));
}

void ParticleSystem::OnEnable() {
  RendererComponent::OnEnable();
  hasLastPosition_ = false;  // switched on somewhere new: that is no journey
  // Child systems have their own OnEnable and playOnAwake, so this starts just the one system.
  if (playOnAwake) Play(false);
}

void ParticleSystem::Update() { Simulate(world().time.deltaTime); }

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  f(*this);
  if (!withChildren) return;
  for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>())
    if (ps != this) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    // Leaves the lambda for this system alone; the others are still visited. A stopped system with
    // particles still out restarts its cycle and keeps them.
    if (ps.emitting_) return;
    ps.playing_ = ps.emitting_ = true;
    ps.time_ = 0;
    ps.emitted_ = 0;
    ps.burstsAtStartDone_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem& ps) {
    ps.emitting_ = false;
    if (clear) ps.particles_.clear();
    // With particles still out, playing_ stays set so that Simulate can notice the last death and
    // apply stopAction.
    if (ps.particles_.empty()) ps.playing_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the cap a birth is dropped, not queued for later.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vector3 pos{0.0f}, dir{0, 0, 1};
  switch (shape) {
    case ParticleShape::Point:
      break;
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      dir = random_.OnUnitSphere();
      if (shape == ParticleShape::Hemisphere) dir.z = std::fabs(dir.z);
      // The cube root spreads positions evenly through the volume: half the radius holds an eighth
      // of it, and cbrt(0.125) = 0.5.
      pos = dir * (shapeRadius * std::cbrt(random_.Value()));
      break;
    }
    case ParticleShape::Cone: {
      const Vector2 c = random_.InsideUnitCircle();
      // The tangent grows without bound towards 90 degrees, hence the clamp. At 25 degrees it is
      // about 0.47, so a particle at the rim leans out by 25 degrees and one at the centre flies
      // straight.
      const float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * math::Deg2Rad);
      pos = {c.x * shapeRadius, c.y * shapeRadius, 0};
      dir = glm::normalize(Vector3{c.x * spread, c.y * spread, 1.0f});
      break;
    }
  }
  Particle p;
  // The minimum keeps the division by lifetime in Collect away from zero.
  p.lifetime = std::max(1e-3f, random_.Range(startLifetime.x, startLifetime.y));
  p.size = random_.Range(startSize.x, startSize.y);
  p.rotation = startRotation + (rotationRandomness != 0 ? random_.Range(-rotationRandomness, rotationRandomness) : 0.0f);
  p.color = startColor;
  const float speed = random_.Range(startSpeed.x, startSpeed.y);
  p.position = pos;
  p.velocity = dir * speed;
  // World particles are placed once, at birth, and stay behind when the object moves; local ones
  // are transformed anew in Collect.
  if (simulationSpace == ParticleSpace::World) {
    p.position = transform()->TransformPoint(pos);
    p.velocity = transform()->TransformDirection(p.velocity);
  }
  particles_.push_back(p);
}

void ParticleSystem::EmitBetween(float from, float to) {
  // The interval excludes its start so that a burst on a step boundary fires once: one at 0.5
  // belongs to the step 0.4 to 0.5, not to the next. A burst at time 0 would then be missed, so
  // the flag lets it through in the cycle's first step.
  for (const ParticleBurst& b : bursts)
    if ((b.time > from || (b.time <= 0 && !burstsAtStartDone_)) && b.time <= to) Emit(b.count);
  burstsAtStartDone_ = true;
  // Whole particles owed by the rate since the cycle began; exact for any step size.
  const double owed = std::floor(static_cast<double>(emissionRate) * to + 1e-6);
  // At rate 10 a step ending at 0.25 s owes 2 in total and one ending at 0.35 s owes 3, so the
  // second emits one. Births dropped at the cap still count as emitted and are not made up later.
  if (owed > emitted_) {
    Emit(static_cast<int>(owed - emitted_));
    emitted_ = owed;
  }
}

void ParticleSystem::EmitOverDistance() {
  if (emissionRateOverDistance <= 0) return;
  const Vector3 now = transform()->Position();
  const float moved = hasLastPosition_ ? glm::length(now - lastPosition_) : 0.0f;
  // Recorded even while not emitting, so that a later Play does not pay for the distance covered
  // in between.
  lastPosition_ = now;
  hasLastPosition_ = true;
  if (!emitting_ || moved > teleportDistance) {
    distanceOwed_ = 0;
    return;
  }
  // Fractions carry over: 0.3 m at 5 per metre earns 1.5, so one is emitted and 0.5 waits for the
  // next step.
  distanceOwed_ += static_cast<double>(moved) * emissionRateOverDistance;
  const double whole = std::floor(distanceOwed_ + 1e-6);
  if (whole >= 1) {
    Emit(static_cast<int>(whole));
    distanceOwed_ -= whole;
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age the living first: particles born this step start at their spawn point.
  const float gravity = gravityModifier * 9.81f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  EmitOverDistance();
  if (emitting_) {
    float remaining = dt;
    // A long step may span several cycles: with duration 1, a step of 2.5 from time 0 emits over
    // 0..1 twice and then over 0..0.5. The count bounds the work when the duration is tiny.
    for (int cycles = 0; cycles < 1000; ++cycles) {
      const float to = time_ + remaining;
      // A duration of zero or less means one endless cycle, whose time just keeps growing.
      if (duration <= 0 || to < duration) {
        EmitBetween(time_, to);
        time_ = to;
        break;
      }
      EmitBetween(time_, duration);
      remaining = to - duration;
      if (!looping) {
        emitting_ = false;
        time_ = duration;
        break;
      }
      time_ = 0;
      emitted_ = 0;
      burstsAtStartDone_ = false;
      // A step that ends exactly on the cycle's end leaves the bursts at time 0 to the next step.
      if (remaining <= 0) break;
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) {
    // Cleared before the action, so the action runs once per play.
    playing_ = false;
    if (stopAction == ParticleStopAction::Disable) gameObject()->SetActive(false);
    else if (stopAction == ParticleStopAction::Destroy) world().Destroy(gameObject());
  }
}

void ParticleSystem::Collect(const RenderContext& ctx, RenderList& out) {
  if (particles_.empty()) return;
  const bool local = simulationSpace == ParticleSpace::Local;
  const Matrix4& toWorld = transform()->LocalToWorldMatrix();
  DrawItem item = MaterialItem(ctx, true);
  // The soft dot stands in only where the material names no texture; one that is named but yielded
  // nothing is not replaced.
  if (!item.texture && ctx.textures && material.texture.Empty()) item.texture = ctx.textures->SoftDot();
  item.lit = false;
  item.doubleSided = true;
  item.firstIndex = out.dynamic.IndexCount();

  const Vector3 right = ctx.view.right, up = ctx.view.up;
  const Vector3 n = -ctx.view.forward;
  // An inside-out box, so that the first particle sets both corners.
  Vector3 lo{1e30f}, hi{-1e30f};
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Vector3 pos = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
    const float half = p.size * math::Lerp(1.0f, endSizeScale, t) * 0.5f;
    const Color g = colorOverLifetime.Evaluate(t);
    const Color c{p.color.r * g.r, p.color.g * g.g, p.color.b * g.b, p.color.a * g.a};
    const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
    // Right and up are turned together within the view plane, so the quad stays square and keeps
    // facing the camera.
    const Vector3 r = (right * cs + up * sn) * half;
    const Vector3 u = (up * cs - right * sn) * half;
    const uint32_t base = out.dynamic.BaseVertex();
    out.dynamic.vertices.push_back({pos - r + u, n, {0, 0}, c});
    out.dynamic.vertices.push_back({pos + r + u, n, {1, 0}, c});
    out.dynamic.vertices.push_back({pos + r - u, n, {1, 1}, c});
    out.dynamic.vertices.push_back({pos - r - u, n, {0, 1}, c});
    out.dynamic.AddQuadIndices(base);
    lo = glm::min(lo, pos - Vector3{half});
    hi = glm::max(hi, pos + Vector3{half});
  }
  const Vector3 center = (lo + hi) * 0.5f;
  if (!ctx.frustum.IntersectsSphere(center, glm::length(hi - lo) * 0.5f)) {
    // The bounds are known only after the quads are written, so a culled system takes back its
    // four vertices per particle and its indices, leaving the shared buffers as they were.
    out.dynamic.vertices.resize(out.dynamic.vertices.size() - particles_.size() * 4);
    out.dynamic.indices.resize(item.firstIndex);
    return;
  }
  item.indexCount = out.dynamic.IndexCount() - item.firstIndex;
  // The whole system gets a single depth, taken at the object's position.
  item.depth = ctx.DepthOf(transform()->Position());
  out.Add(std::move(item));
}

}  // namespace engine
