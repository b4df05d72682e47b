/*
 * Loads one level of the table asset into CurrentLevel and hands out the template that matches a
 * record's type. CurrentLevel describes a level only after ReadData has run, and each call
 * replaces it whole, so references into the old one must not be kept across a call.
 */
#include "minigame/ReadLevelData.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

ENGINE_COMPONENT(ReadLevelData);

void ReadLevelData::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "SheetLevelData", sheetLevelData);
  engine::Field(v, "waterSourcePipe", waterSourcePipe);
  engine::Field(v, "straightPipe", straightPipe);
  engine::Field(v, "curvyPipe", curvyPipe);
  engine::Field(v, "targetPipe", targetPipe);
}

void ReadLevelData::ReadData(int levelNumber) {
  level = levelNumber;
  const SheetLevelData* sheet = sheetLevelData.Get();
  if (!sheet) {
    // Starting from a blank record leaves nothing of the level read before beside the error.
    CurrentLevel = LevelData{};
    CurrentLevel.level = levelNumber;
    CurrentLevel.error = "'" + gameObject()->Path() + "' has no level table";
  } else {
    CurrentLevel = ReadLevel(*sheet, levelNumber, sheet->AssetPath().empty() ? "level table" : sheet->AssetPath());
  }
  if (!CurrentLevel.Ok()) engine::Log::Error("[ReadLevelData] " + CurrentLevel.error);
  engine::Log::Info(std::to_string(CurrentLevel.ColumeCount) + " " + std::to_string(CurrentLevel.RowCount));
}

engine::GameObject* ReadLevelData::Template(PipeType type) const {
  switch (type) {
    case PipeType::WaterSource: return waterSourcePipe.Get();
    case PipeType::Straight: return straightPipe.Get();
    case PipeType::Curvy: return curvyPipe.Get();
    case PipeType::Target: return targetPipe.Get();
  }
  // Reached only by a value outside the four types, such as one cast from a number.
  return nullptr;
}

engine::GameObject* ReadLevelData::Template(const PipeData& d) const { return d.hasModel ? Template(d.pipeType) : nullptr; }
