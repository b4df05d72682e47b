#pragma once
// ReadLevelData: the scene's level reader: the table asset and the four piece templates.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/DataAsset.h"
#include "minigame/LevelData.h"

class ReadLevelData : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // Replaces CurrentLevel with `level` read from the table; an unreadable cell leaves the board
  // empty with the error set (and logged), never ends the game.
  void ReadData(int level);
  // The template of a record's type; null for a record without one.
  engine::GameObject* Template(const PipeData& d) const;
  engine::GameObject* Template(PipeType type) const;

  engine::AssetRef<SheetLevelData> sheetLevelData;
  engine::Ref<engine::GameObject> waterSourcePipe, straightPipe, curvyPipe, targetPipe;
  LevelData CurrentLevel;
  int level = 0;
};
