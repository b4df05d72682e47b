#pragma once
// Small types shared by the physics queries: hits, trigger handling, layer masks, shape descriptions.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Transform;

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int kIgnoreRaycastLayer = 2;
// Every layer but "Ignore Raycast", as queries use when given no mask.
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Whether a query sees trigger volumes. UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0;
  Collider* collider = nullptr;
  Transform* transform() const;
};

// What Move touched on its way, as bits.
enum CollisionFlags : int { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

// The world-sized shape a collider asks for; the physics world rebuilds its copy when this changes.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 halfExtents{0.5f};  // box
  float radius = 0.5f;        // sphere, capsule
  float height = 2.0f;        // capsule, end to end
  int axis = 1;               // capsule: 0 x, 1 y, 2 z
  Vector3 scale{1.0f};        // mesh
  const std::vector<Vector3>* vertices = nullptr;  // mesh, owned by the collider
  const std::vector<int>* triangles = nullptr;
  uint64_t meshRevision = 0;
  bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
