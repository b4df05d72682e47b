#pragma once
// The configuration records: game-wide values set in the content, read by many components.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/resources/DataAsset.h"

class AquariumConfigsR : public engine::DataAsset {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  engine::AssetRef<engine::AudioClip> GameBGAudio;
  int GlassTankBonusCapacity = 2;
  // The most creatures a saved main bag is read with: above every capacity the bag upgrades, the
  // glass tank and the ship can give together, so only a damaged save is cut.
  int MainBagLoadLimit = 50;
  int MaxNumShowMoreMariner = 3;
  int BaseStaticMarinerUnit = 10;
  float CatchMoveSpeed = 6;
};

class DataConfigsR : public engine::DataAsset {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  int DefaultCoin = 0;
};

class TankManagerConfigsR : public engine::DataAsset {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // TankManagerR::OnLevelChange compares the player's level with this using >=, so reaching the
  // level exactly is enough.
  int ActiveLevel = 0;
  // Waits in seconds; TankManagerR draws one at random and falls back to DefaultBrokenTime when
  // the list is empty.
  std::vector<float> RandomTimes;
};
