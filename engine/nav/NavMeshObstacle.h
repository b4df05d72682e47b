#pragma once
// NavMeshObstacle: a box or an upright cylinder that agents cannot cross while it is enabled (doors,
// tank models). It is carved out of the mesh through the tile cache, so paths go round it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class NavObstacleShape : int { Box = 0, Capsule = 1 };

class NavMeshObstacle final : public Component {
 public:
  NavObstacleShape shape = NavObstacleShape::Box;
  Vector3 center{0.0f};  // local
  Vector3 size{1.0f};    // box, local
  float radius = 0.5f;   // capsule, local
  float height = 2.0f;   // capsule, local

  // True while its carve is part of the mesh.
  bool IsCarved() const { return ref_ != 0; }
  // Call after changing the shape fields so that the carve follows; moving the transform is
  // noticed without it.
  void MarkChanged() { placedVersion_ = 0; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshSurface;
  unsigned ref_ = 0;            // tile cache obstacle, 0 when none
  uint64_t placedVersion_ = 0;  // transform version the carve was made for
};

}  // namespace engine
