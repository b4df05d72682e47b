#pragma once
// PetR: the chosen pet, a bot that keeps near the player on land and at sea. Its one state,
// PetFollowingStateR, picks a new spot near the player at most once a second while it is out of
// its stop range.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/common/Caller.h"
#include "game/bots/BaseState.h"
#include "game/bots/BotR.h"
#include "game/pets/PetAnimatorR.h"
#include "game/player/EnvirontmentCheckerR.h"

class PetDataR;

class PetR : public BotR<PetR> {
 public:
  void SetFollowTarget(engine::Transform* target) { followTarget = target; }
  // A point followRange from the target: its forward turned at random about x and z (never
  // about the vertical), so the agent settles on the mesh point nearest to it.
  engine::Vector3 FollowPoint();
  // The look and the speeds of that kind; on land speeds until it next meets the sea.
  void SetData(PetDataR* data);
  void SpawnModel(const std::string& modelTemplate);
  void DestroyCurrentModel();
  PetDataR* CurrentData() const { return currentData; }
  engine::GameObject* CurrentModel() const { return currentModel.Get(); }
  PetAnimatorR* Animator() const { return animator.Get(); }
  bool IsInStopRange() const;

  void OnEnterSea();
  void OnExitSea();

  void VisitFields(engine::FieldVisitor& v) override;

  float stopRange = 2.5f;
  float followRange = 1.5f;
  PetDataR* currentData = nullptr;  // catalog records live as long as the game
  engine::Ref<engine::Transform> followTarget;
  engine::Ref<PetAnimatorR> animator;
  engine::Ref<EnvirontmentCheckerR> environmentChecker;
  engine::Ref<engine::GameObject> currentModel;

 protected:
  void GetNeccessaryComponents() override;
  void RegisterEvents() override;
  void Init() override;
  void Update() override;
  // The pet shows its gait through its animator's speed, not through move events.
  void OnStopMove() override {}
  void OnStartMove() override {}

 private:
  void SetAgentSpeed(float speed);
  engine::Subscription enterSea_, exitSea_;
};

class PetFollowingStateR : public BaseState<PetR> {
 public:
  static constexpr float RetargetInterval = 1.0f;

  void OnCreated() override { caller.SetDelayTime(RetargetInterval); }
  void FrameUpdate() override;

  KeloExtension::DelayCaller caller;
};
