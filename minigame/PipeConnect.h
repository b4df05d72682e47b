#pragma once
// PipeConnect: one open end of a piece. It knows the touching end whose piece carries water, its
// role in the flow, and shows the water jet while water enters its piece through it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "minigame/PipeGrid.h"
#include "minigame/PipeTypes.h"

class Pipe;

class PipeConnect : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  void EnableCollider() { colliderOn_ = true; }
  void DisableCollider() { colliderOn_ = false; }
  bool ColliderEnabled() const { return colliderOn_; }
  bool GetIsConnectWaterResource() const { return isConnectedWaterResource; }
  bool IsEnableWaterVfx() const;
  void SetActiveWaterVfx(bool on);
  void SetPipeState(PipeConnectState state) { connectState = state; }
  PipeConnectState GetPipeState() const { return connectState; }
  Pipe* GetPipe() const { return pipe; }
  PipeConnect* Connecting() const { return pipeConnecting; }
  // The side of its piece it sits on, at the piece's template orientation.
  std::optional<Side> LocalSide() const;

  // Editor: the jet shown while water comes in here.
  engine::Ref<engine::GameObject> waterVFX;

  // Set by the board each frame.
  bool isConnectedWaterResource = false;
  PipeConnectState connectState = PipeConnectState::None;
  bool isCheckedWin = false;
  PipeConnect* pipeConnecting = nullptr;
  Pipe* pipe = nullptr;

 private:
  bool colliderOn_ = true;
};
