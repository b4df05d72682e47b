#pragma once
// CameraMinigameManager: the mini game's camera rig. It keeps its offset from the board's framing
// point and widens the view with the board: 60 degrees plus 0.05 per cell of the extent.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}
class ReadLevelData;

class CameraMinigameManager : public engine::Component {
 public:
  static constexpr float BaseFieldOfView = 60;
  static constexpr float FieldOfViewPerCell = 0.05f;
  static float FieldOfViewFor(int columns, int rows) {
    return static_cast<float>(columns * rows) * FieldOfViewPerCell + BaseFieldOfView;
  }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> CenterPoint;
  engine::Ref<ReadLevelData> ReadData;
  engine::Ref<engine::Camera> minigameCamera;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Vector3 offset_{0.0f};
};
