#include "minigame/Pipe.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "minigame/MinigameManager.h"
#include "minigame/PipeConnect.h"

ENGINE_COMPONENT(Pipe);

void Pipe::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "waterFill", waterFill); }

void Pipe::ShowFill(bool on) {
  if (engine::GameObject* g = waterFill.Get(); g && g->ActiveSelf() != on) g->SetActive(on);
}

void Pipe::Awake() {
  pipeConnects_.clear();
  shape_.ends.clear();
  for (engine::Transform* child : transform()->Children())
    if (PipeConnect* c = child->gameObject()->GetComponent<PipeConnect>()) {
      c->pipe = this;
      pipeConnects_.push_back(c);
      if (auto side = c->LocalSide()) shape_.ends.push_back(*side);
    }
  minigameManager = GetComponentInParent<MinigameManager>(true);
}

PipeGrid::PieceShape Pipe::ShapeOf(const engine::GameObject& piece) {
  PipeGrid::PieceShape shape;
  for (engine::Transform* child : piece.transform()->Children())
    if (PipeConnect* c = child->gameObject()->GetComponent<PipeConnect>())
      if (auto side = c->LocalSide()) shape.ends.push_back(*side);
  return shape;
}

MinigameManager* Pipe::Manager() {
  if (!minigameManager) minigameManager = GetComponentInParent<MinigameManager>(true);
  return minigameManager.Get();
}

float Pipe::Yaw() const { return PipeGrid::YawOf(transform()->LocalRotation()); }

PipeGrid::GridPiece Pipe::AsGridPiece() const { return {row_, column_, type, &shape_, Yaw()}; }

void Pipe::InitPipe(const std::string& pieceId, PipeType pieceType, PipeStatus pieceStatus) {
  id = pieceId;
  status = pieceStatus;
  type = pieceType;
  isReadyPassWater = false;
  isWaterSource = type == PipeType::WaterSource;
  isEnableWater = isWaterSource;
  isRotate = false;
  timeCheckWin = 0;
  for (PipeConnect* c : pipeConnects_) {
    c->isCheckedWin = false;
    c->connectState = isWaterSource ? PipeConnectState::Start : PipeConnectState::None;
  }
  switch (type) {
    case PipeType::WaterSource:
    case PipeType::Target: {
      // Their templates lie a quarter turn short; the code stays what the table says.
      const PipeStatus kept = status;
      RotatePipe(0);
      status = kept;
      isRotate = false;
      if (isWaterSource) {
        isHasWater = true;
        isReadyPassWater = true;
        ShowFill(true);
      }
      break;
    }
    case PipeType::Curvy: {
      timePassWater = CurvyPassTime;
      const float yaw = PipeGrid::StartYaw(type, status);
      transform()->SetLocalRotation(engine::math::Euler(0.0f, yaw, 0.0f));
      break;
    }
    case PipeType::Straight:
      // A straight piece keeps its template's orientation whatever its code says.
      timePassWater = StraightPassTime;
      break;
  }
}

void Pipe::RotatePipe(float time) {
  MinigameManager* manager = Manager();
  if (manager && manager->GameStatus() == MiniGameStatus::Win) return;
  const float yaw = Yaw();
  // A finished turn lands a hair off a right angle: that is still a right angle, or the tap
  // would be taken for one made mid-turn and aim back where the piece already is.
  if (!PipeGrid::IsRightAngle(yaw)) rotateTarget += 90;
  else rotateTarget = 90.0f * static_cast<float>(PipeGrid::QuarterTurns(yaw)) + 90.0f;
  isRotate = true;
  rotateTimer_ = RotateBusyTime;
  engine::Tweens::Kill(transform());
  if (time <= 0) {
    transform()->SetLocalRotation(engine::math::Euler(0.0f, rotateTarget, 0.0f));
  } else {
    engine::Tweens::LocalRotate(transform(), engine::Vector3(0, rotateTarget, 0), time, engine::RotateMode::Fast)
        .SetEase(engine::Ease::OutExpo);
  }
  if (type == PipeType::Straight) {
    if (status == PipeStatus::Horizontal) status = PipeStatus::Vertical;
    else if (status == PipeStatus::Vertical) status = PipeStatus::Horizontal;
  } else {
    switch (status) {
      case PipeStatus::TopLeft: status = PipeStatus::TopRight; break;
      case PipeStatus::TopRight: status = PipeStatus::BottomLeft; break;
      case PipeStatus::BottomLeft: status = PipeStatus::BottomRight; break;
      case PipeStatus::BottomRight: status = PipeStatus::TopLeft; break;
      default: break;
    }
  }
}

void Pipe::StepRotation(float dt) {
  if (!isRotate) return;
  rotateTimer_ -= dt;
  if (rotateTimer_ <= 0) isRotate = false;
}

bool Pipe::FindSourceWater() const {
  std::set<const Pipe*> visited(collidedList.begin(), collidedList.end());
  std::vector<const Pipe*> stack(collidedList.begin(), collidedList.end());
  while (!stack.empty()) {
    const Pipe* p = stack.back();
    stack.pop_back();
    if (p->isWaterSource) return true;
    for (const Pipe* next : p->collidedList)
      if (visited.insert(next).second) stack.push_back(next);
  }
  return false;
}

bool Pipe::GetIsWaterEnable() const {
  for (const PipeConnect* c : pipeConnects_)
    if (c->IsEnableWaterVfx()) return true;
  return false;
}

void Pipe::DisablePipeConnect() {
  for (PipeConnect* c : pipeConnects_) c->DisableCollider();
}

void Pipe::EnablePipeCollider() {
  for (PipeConnect* c : pipeConnects_) c->EnableCollider();
}

void Pipe::StepPassWater(float dt, bool entering) {
  if (!entering || isReadyPassWater) return;
  if (!passing_) {
    passing_ = true;
    passElapsed_ = 0;
  }
  ShowFill(true);
  passElapsed_ += dt;
  if (passElapsed_ >= timePassWater - 1e-5f) isReadyPassWater = true;
}

void Pipe::Drain() {
  for (PipeConnect* c : pipeConnects_) {
    c->SetActiveWaterVfx(false);
    c->connectState = PipeConnectState::None;
  }
  isEnableWater = false;
  isReadyPassWater = false;
  ShowFill(false);
  passing_ = false;
  passElapsed_ = 0;
}
