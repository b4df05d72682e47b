#pragma once
// GameManagerR: the persistent game singleton — the map index and scene hand-offs, the level-up
// and repair hand-offs, vibration, the frame rate and the cheat switch.
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "foundation/common/Caller.h"
#include "foundation/common/Singleton.h"
#include "game/flow/Configs.h"

class MarinerDataR;

class GameManagerR : public KeloExtension::Singleton<GameManagerR> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  const AquariumConfigsR* Configs() const { return configs.Get(); }
  static int CurrentMapIndex();
  static void SetCurrentMapIndex(int index);
  void LoadMap(int index);
  void StartRepairTank(int level);
  // Repairs the map's broken tanks once the map is in place (the mini game's win lands here
  // while the map is still loading), exactly once per call.
  void RepairTank();
  bool RepairPending() const { return repairPending_; }
  void UpLevel(MarinerDataR* data);
  void Vibrate();
  void SetFPS();
  void TurnOnCheat() { IsCheating = true; }

  KeloExtension::DelayCaller vibrateCaller;
  engine::AssetRef<AquariumConfigsR> configs;
  bool IsCheating = false;
  int NumCloseMoreMariner = 0;
  int PipeLevel = 0;
  static inline engine::Event<> OnChangeFishConfig;

  static constexpr float LevelUpScreenDelay = 1.2f;
  static constexpr float MapSettleTime = 1.5f;
  static constexpr int FirstMap = 0;  // where a stored map the game has no scene for falls back

 protected:
  void SetUp() override;
  void Update() override;

 private:
  engine::Routine IELoadMap(int mapIndex);
  static void HideLoadingScreen();
  void TryApplyRepair();
  bool repairPending_ = false;
};
