#pragma once
// AquaWorldManagerR: the map's register for content tools — its identifiers (and any found twice),
// creature records, tanks, zones and tutorials. Nothing reads it while the game runs.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/flow/DataIdentifierR.h"
#include "game/profile/MarinerDataR.h"

class AquaWorldManagerR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // Fills dataIdentifiers and duplicatedDataIdentifiers from the map's objects, as the content
  // tools do; returns the identifiers found more than once.
  std::vector<std::string> CollectIdentifiers();

  std::vector<engine::Ref<DataIdentifierR>> dataIdentifiers;
  std::vector<std::string> duplicatedDataIdentifiers;
  std::vector<engine::AssetRef<MarinerDataR>> marinerDatas;
  std::vector<engine::Ref<engine::GameObject>> fishManagers, tanks, buyZones, unlockers, buyFeaturePoints,
      showGuiPoints, tutorials, afterGetFishTriggers;
  int fishTankPipeLevelStart = 0;
};
