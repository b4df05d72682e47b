#pragma once
// MinigameManager: the mini game scene's manager. It builds a board from the level table, turns
// pieces on taps, moves the water along it each frame, and opens the win screen once water
// reaches the target.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "minigame/PipeTypes.h"

class Pipe;
class PipeManager;
class ReadLevelData;
class GamePlayMiniGameGUI;

class MinigameManager : public engine::Component {
 public:
  // The boards a repair draws from; the tank's own level does not choose one.
  static constexpr int FirstRandomLevel = 1;
  static constexpr int LastRandomLevel = 8;
  static constexpr float TapTurnTime = 0.5f;
  // How long the target must stay wet before the board is won.
  static constexpr float WinHoldTime = 0.5f;

  void VisitFields(engine::FieldVisitor& v) override;

  void InitLevel(int level);
  // Which pieces the source reaches, from the pieces' ends as they point now.
  void FindWaterSourceForElemets();
  // Hides the game screen and opens the win screen, once per board.
  void Win();
  // A tap at a screen point (pixels, origin bottom left) as the pointer gives it.
  void TapAt(const engine::Vector2& screenPoint);

  MiniGameStatus GameStatus() const { return gameStatus_; }
  const std::vector<engine::Ref<Pipe>>& PipeList() const { return pipeList_; }
  int Level() const { return level_; }
  // Why the board could not be built; empty when it was.
  const std::string& LevelError() const { return levelError_; }
  bool WinShown() const { return winShown_; }
  float TimeCheckWin() const { return static_cast<float>(timeCheckWin_); }

  engine::Ref<ReadLevelData> readLevelData;
  engine::Ref<engine::Transform> pipeManager;
  engine::Ref<engine::Transform> cameraFollowPos;
  engine::Ref<engine::GameObject> hack;
  // Left at 0, the board is a random one of FirstRandomLevel..LastRandomLevel.
  int fixedLevel = 0;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void StepWater(float dt);
  void CheckWin(float dt);
  GamePlayMiniGameGUI* GameScreen();

  std::vector<engine::Ref<Pipe>> pipeList_;
  MiniGameStatus gameStatus_ = MiniGameStatus::InitLevel;
  int level_ = 0;
  std::string levelError_;
  bool winShown_ = false;
  double timeCheckWin_ = 0;
};
