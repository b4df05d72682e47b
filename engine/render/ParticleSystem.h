#pragma once
// ParticleSystem: bursts and steady streams of camera-facing billboards, simulated in game
// time with gravity, colour and size over life. Its random stream is seeded from a look at the
// world's (never a draw from it), so a seeded run looks the same every time and particles never
// change the game's own rolls.
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Gradient.h"
#include "engine/render/RendererComponent.h"

namespace engine {

enum class ParticleShape { Point, Sphere, Hemisphere, Cone };
enum class ParticleSpace { Local, World };
// What happens to the object once a system has stopped and its last particle has died.
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  void VisitFields(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "count", count);
  }
};

struct Particle {
  Vector3 position{0.0f};  // in the simulation space
  Vector3 velocity{0.0f};
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;  // radians, about the view axis
  Color color{};
};

class ParticleSystem : public RendererComponent {
 public:
  float duration = 5.0f;  // one cycle
  bool looping = true;
  bool playOnAwake = true;  // plays whenever it is switched on
  Vector2 startLifetime{1.0f, 1.5f};  // min, max seconds
  Vector2 startSpeed{1.0f, 2.0f};
  Vector2 startSize{0.2f, 0.3f};
  float startRotation = 0;        // radians
  float rotationRandomness = 0;   // radians either way
  Color startColor{1, 1, 1, 1};
  float gravityModifier = 0;  // times 9.81 downwards
  float emissionRate = 10;    // particles per second
  // Particles per metre the object travels while emitting (a trail behind whatever flies).
  // A jump longer than `teleportDistance` in one step is a respawn elsewhere and sheds nothing.
  float emissionRateOverDistance = 0;
  float teleportDistance = 2.0f;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;  // the cone opens along the object's forward
  float shapeRadius = 0.5f;
  float shapeAngle = 25.0f;  // degrees, for the cone
  ParticleSpace simulationSpace = ParticleSpace::Local;
  Gradient colorOverLifetime;
  float endSizeScale = 1.0f;  // size at death, relative to the start size
  ParticleStopAction stopAction = ParticleStopAction::None;

  void VisitFields(FieldVisitor& v) override;
  void Collect(const RenderContext& context, RenderList& out) override;

  // Starts a cycle (children too); a system already emitting carries on.
  void Play(bool withChildren = true);
  // Stops emitting; the particles out live their lives unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  void Emit(int count);
  // Steps the simulation by hand (the component steps itself every Update in game time).
  void Simulate(float deltaTime);

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  float CycleTime() const { return time_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void EmitOne();
  void EmitBetween(float from, float to);  // bursts and the rate over (from, to] of the cycle
  void EmitOverDistance();
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);

  Random random_;
  std::vector<Particle> particles_;
  float time_ = 0;
  double emitted_ = 0;  // particles the rate has emitted this cycle
  bool playing_ = false;
  bool emitting_ = false;
  bool burstsAtStartDone_ = false;
  Vector3 lastPosition_{0.0f};
  bool hasLastPosition_ = false;
  double distanceOwed_ = 0;  // fractions of a particle the distance has earned so far
};

}  // namespace engine
