#pragma once
// TankManagerR: knows the map's tanks: finds one by creature kind, breaks a random one on request
// (at most one at a time), repairs every broken one when the pipe game is won, and keeps a saved
// countdown to the next breakage.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "foundation/common/Caller.h"
#include "foundation/common/Singleton.h"
#include "game/flow/Configs.h"
#include "game/flow/ITankRepairer.h"

class FishTankR;

class TankManagerR : public KeloExtension::Singleton<TankManagerR>, public ITankRepairer {
 public:
  static inline const std::string BrokentWaitTimeKey = "FISH_TANK_BROKEN_WAIT_TIME";
  // When the configuration lists no break times.
  static constexpr float DefaultBrokenTime = 300;

  // The saved countdown (read and written through the profile's store).
  float BrokenWaitTime() const;
  void SetBrokenWaitTime(float seconds);

  // The first tank holding that creature kind; null when none does.
  FishTankR* GetTank(const std::string& marinerID) const;
  float GetRandomBrokenTime() const;
  // A random unlocked tank that is not being repaired; null when there is none.
  FishTankR* GetBreakbleTank() const;
  void BreakRandomTank();
  // Breaks a tank only while none is broken.
  void TestBreak();
  // One frame of the countdown while no tank is broken; a break when it runs out. The map runs
  // it every frame once the player's level opens breakdowns (`CanBreak`).
  void CheckBroken();
  // Every broken tank runs its repair; a new countdown starts.
  void Repair(int pipeLevel) override;
  void OnLevelChange();

  const std::vector<engine::Ref<FishTankR>>& Tanks() const { return tanks; }
  FishTankR* BrokenTank() const { return brokenTank.Get(); }
  bool CanBreak() const { return canBreak; }
  float brokeWaitTime = 0;

  void VisitFields(engine::FieldVisitor& v) override;

  // Editor: the map's tanks; left empty, every tank of the scene in scene order.
  std::vector<engine::Ref<FishTankR>> tanks;
  engine::AssetRef<TankManagerConfigsR> config;
  // How often the countdown is saved while it runs, as the player's position is.
  KeloExtension::DelayCaller saveCaller;

 protected:
  void SetUp() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // Saves the countdown as the application pauses or quits.
  struct QuitSaver : engine::System {
    TankManagerR* owner = nullptr;
    void OnQuit() override { owner->SaveWaitTime(); }
    void OnPause(bool paused) override {
      if (paused) owner->SaveWaitTime();
    }
  };
  void SaveWaitTime();

  engine::Ref<FishTankR> brokenTank;
  bool canBreak = false;
  QuitSaver quitSaver_;
  engine::Subscription levelUp_;
};
