/*
 * Registers the three configuration records as data assets and ties each member to the name its
 * content uses, so renaming a string here cuts the link to values stored under the old one.
 */
#include "game/flow/Configs.h"

ENGINE_DATA_ASSET(AquariumConfigsR);
ENGINE_DATA_ASSET(DataConfigsR);
ENGINE_DATA_ASSET(TankManagerConfigsR);

void AquariumConfigsR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "GameBGAudio", GameBGAudio);
  engine::Field(v, "GlassTankBonusCapacity", GlassTankBonusCapacity);
  engine::Field(v, "MainBagLoadLimit", MainBagLoadLimit);
  engine::Field(v, "MaxNumShowMoreMariner", MaxNumShowMoreMariner);
  engine::Field(v, "BaseStaticMarinerUnit", BaseStaticMarinerUnit);
  engine::Field(v, "CatchMoveSpeed", CatchMoveSpeed);
}

void DataConfigsR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "DefaultCoin", DefaultCoin); }

void TankManagerConfigsR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "ActiveLevel", ActiveLevel);
  // May be left empty: TankManagerR then uses its DefaultBrokenTime.
  engine::Field(v, "RandomTimes", RandomTimes);
}
