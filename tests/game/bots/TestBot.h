#pragma once
// A bot for the tests: journals what its states and movement hooks see.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/nav/NavMeshAgent.h"
#include "foundation/common/PoolObjects.h"
#include "game/bots/BotR.h"
#include "tests/game/bots/BotTestScene.h"

namespace botstest {

class TestBotR : public BotR<TestBotR> {
 public:
  using BotR::DelayCall;
  std::vector<int64_t> logicFrames, frameUpdates, laterFrameUpdates;
  int startMoves = 0, stopMoves = 0, goHomes = 0;
  Vector3 home{0.0f};
  bool switchOnSecondLogic = false;

 protected:
  void Init() override {
    BotR::Init();
    NewStateMachine();
  }
  void OnStartMove() override { ++startMoves; }
  void OnStopMove() override { ++stopMoves; }
};

inline int64_t FrameOf(const TestBotR* bot) { return bot->world().time.frameCount; }

// Records its ticks; may hand over to LaterStateR on its second logic tick.
class LaterStateR : public BaseState<TestBotR> {
 public:
  void FrameUpdate() override {
    BaseState::FrameUpdate();
    owner->laterFrameUpdates.push_back(FrameOf(owner));
  }
};
class TickStateR : public BaseState<TestBotR> {
 public:
  void HandleLogic() override;
  void FrameUpdate() override {
    BaseState::FrameUpdate();
    owner->frameUpdates.push_back(FrameOf(owner));
  }
};
inline void TickStateR::HandleLogic() {
  BaseState::HandleLogic();
  owner->logicFrames.push_back(FrameOf(owner));
  if (owner->switchOnSecondLogic && owner->logicFrames.size() == 2) stateMachine->ChangeState<LaterStateR>();
}

// Like a customer leaving: walks home and goes back to the pool once it may interact there.
class WalkHomeStateR : public BaseState<TestBotR> {
 public:
  void Enter() override {
    BaseState::Enter();
    ++owner->goHomes;
    owner->SetDestination(owner->home);
  }
  void FrameUpdate() override {
    BaseState::FrameUpdate();
    if (owner->CanInteraction()) owner->Recyle();
  }
};

// A pool, and a bot template (agent, mover, bot) under the template root.
struct BotScene {
  LogCapture quiet;
  World w;
  KeloExtension::PoolObjects* pool = nullptr;
  TestBotR* tmpl = nullptr;

  explicit BotScene(float groundSize = 40) {
    AddGround(w, groundSize, groundSize);
    pool = w.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
    GameObject* g = w.CreateGameObject("Bot", w.TemplateRoot());
    auto* agent = g->AddComponent<NavMeshAgent>();
    agent->speed = 4;
    agent->acceleration = 40;
    g->AddComponent<BotMoverR>();
    tmpl = g->AddComponent<TestBotR>();
    tmpl->Caller.SetTime(0.25f, 0.25f);
  }
  TestBotR* Spawn(Vector3 at) { return pool->Spawn(tmpl, at); }
};

}  // namespace botstest
