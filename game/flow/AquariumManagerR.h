#pragma once
// AquariumManagerR: the map's singleton — its player, the box around the focused character in
// which sea creatures stay active, the shared creature template and the collectible records.
#include "engine/core/GameObject.h"
#include "foundation/common/Singleton.h"
#include "game/player/FisherManR.h"
#include "game/profile/MarinerDataR.h"

class FishR;

class AquariumManagerR : public KeloExtension::Singleton<AquariumManagerR> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  FisherManR* Player() const { return player.Get(); }
  // The character that last took the camera focus while it lives, the player otherwise.
  FisherManR* FocusingFisherMan() const { return focusingFisherMan ? focusingFisherMan.Get() : player.Get(); }
  void SetFocusingFisherMan(FisherManR* f) { focusingFisherMan = f; }
  // Within xRange on x and zRange on z of the focused character (both inclusive; y ignored).
  bool IsInRange(const engine::Vector3& position) const;
  // A pooled creature of that kind from fishTemplate, under this object, at that world position.
  FishR* SpawnFish(MarinerDataR* data, const engine::Vector3& position);
  void AddCoin();
  void AddPearl();
  void AddPipe();

  engine::Ref<FisherManR> player;
  engine::Ref<engine::GameObject> fishTemplate;
  float xRange = 30, zRange = 30;
  engine::AssetRef<MarinerDataR> pearlData, pipeData;
  engine::Ref<FisherManR> focusingFisherMan;
  engine::Vector3 fishermanPosition{0.0f};

  static constexpr int CheatCoins = 299999999;
  static constexpr int CheatCollectibles = 999999;

 protected:
  void Start() override;
  void Update() override;
};
