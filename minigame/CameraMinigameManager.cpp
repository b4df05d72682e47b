/*
 * Holds the camera at a fixed offset from the centre point and fits its field of view to the
 * board's columns and rows.
 */
#include "minigame/CameraMinigameManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "minigame/ReadLevelData.h"

ENGINE_COMPONENT(CameraMinigameManager);

void CameraMinigameManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "CenterPoint", CenterPoint);
  engine::Field(v, "ReadData", ReadData);
  engine::Field(v, "minigameCamera", minigameCamera);
}

void CameraMinigameManager::Awake() {
  // Measured once from the scene placement: a camera at height 10 over a centre at height 2 stays
  // 8 above it wherever the centre moves.
  if (engine::GameObject* c = CenterPoint.Get()) offset_ = transform()->Position() - c->transform()->Position();
}

void CameraMinigameManager::LateUpdate() {
  // Set every frame from the board as read, so it does not matter which starts first.
  if (ReadLevelData* r = ReadData.Get(); r && minigameCamera)
    minigameCamera->fieldOfView = FieldOfViewFor(r->CurrentLevel.ColumeCount, r->CurrentLevel.RowCount);
  if (engine::GameObject* c = CenterPoint.Get()) transform()->SetPosition(c->transform()->Position() + offset_);
}
