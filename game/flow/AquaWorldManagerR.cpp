/*
 * Gathers the identifiers found in this object's own scene and reports those used more than once.
 * The results stay in public lists, which are cleared at the start of each run and are also handed
 * to the field visitor.
 */
#include "game/flow/AquaWorldManagerR.h"

#include <map>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(AquaWorldManagerR);

void AquaWorldManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "dataIdentifiers", dataIdentifiers);
  engine::Field(v, "duplicatedDataIdentifiers", duplicatedDataIdentifiers);
  engine::Field(v, "marinerDatas", marinerDatas);
  engine::Field(v, "fishManagers", fishManagers);
  engine::Field(v, "tanks", tanks);
  engine::Field(v, "fishTankPipeLevelStart", fishTankPipeLevelStart);
  engine::Field(v, "buyZones", buyZones);
  engine::Field(v, "unlockers", unlockers);
  engine::Field(v, "buyFeaturePoints", buyFeaturePoints);
  engine::Field(v, "showGuiPoints", showGuiPoints);
  engine::Field(v, "tutorials", tutorials);
  engine::Field(v, "afterGetFishTriggers", afterGetFishTriggers);
}

std::vector<std::string> AquaWorldManagerR::CollectIdentifiers() {
  dataIdentifiers.clear();
  duplicatedDataIdentifiers.clear();
  std::map<std::string, int> seen;
  const int scene = gameObject()->Scene();
  for (DataIdentifierR* id : world().FindObjectsOfType<DataIdentifierR>(true)) {
    if (id->gameObject()->Scene() != scene) continue;
    dataIdentifiers.push_back(id);
    // Testing for exactly 2 lists a repeated identifier once: three objects sharing one give
    // counts of 1, 2 and 3, and only the second adds it.
    if (++seen[id->UniqueID] == 2) duplicatedDataIdentifiers.push_back(id->UniqueID);
  }
  return duplicatedDataIdentifiers;
}
