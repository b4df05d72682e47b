#pragma once
// ShipMoverR: the boat's hand-made motion. The hull turns smoothly towards the stick, slows while
// it turns, rolls sideways in turns with a damped swing, and the engine swings and hums.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ship/BoatEngineR.h"

namespace engine {
class AudioSource;
class CharacterBody;
}  // namespace engine

class ShipMoverR : public engine::Component {
 public:
  static constexpr float INNER_FORCE_POWER = 1;
  static constexpr float ROLL_DAMPING = 0.7f;
  static constexpr float Z_ANGLE_INPUT_STRENGTH = 0.0007f;
  static constexpr float OUTER_FORCE_CLAMP = 0.2f;
  static constexpr float INPUT_DEAD_ZONE = 0.01f;

  engine::Ref<engine::Transform> graphic;
  engine::Ref<engine::Transform> boat;
  float baseMovementSpeed = 8;
  float rotationSpeed = 3;
  float speedUpdateStrength = 2;
  // The engine's hum: pitch and volume run from their low ends at rest to their high ends at
  // full throttle; silent while nobody drives.
  engine::Ref<engine::AudioSource> engineSound;
  float minEnginePitch = 0.8f, maxEnginePitch = 1.4f;
  float minEngineVolume = 0.25f, maxEngineVolume = 0.8f;

  engine::Quaternion targetRotation = engine::math::Euler(0.0f, -180.0f, 0.0f);
  float movementSpeedInput = 0;
  float movementSpeed = 0;
  float outerForce = 0;
  float zAngle = 0;
  float maxOuter = 0;
  bool IsCatchingFish = false;
  bool IsActive = false;

  void OnChangeMovementInput(engine::Vector2 input);
  void ChangeZAngle(float angle);
  void Active(bool value);
  void SetRotation(const engine::Vector3& euler, float time);
  // The catch speed of the game configuration while catching, else baseMovementSpeed.
  float speed() const;
  BoatEngineR* Engine() const { return engine_.Get(); }
  // Forward motion's share at an angle (degrees) between the hull and the heading.
  static float HeadingFactor(float angle) { return 1.0f - angle / 180.0f; }
  float EnginePitch() const;
  float EngineVolume() const;

  // One frame: the roll always, the movement while active; Update runs it with the frame time.
  void Step(float dt);
  void StepRoll(float dt);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void UpdateEngineSound();

  engine::Ref<BoatEngineR> engine_;
  engine::Ref<engine::CharacterBody> character_;
  float frameTime_ = 0;
};
