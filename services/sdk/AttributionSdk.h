#pragma once
// AttributionSdk: our stand-in for the attribution SDK's ad-revenue module; every record goes
// to a JSON-lines file.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "services/sdk/JsonLinesFile.h"

namespace sdk {

struct AdRevenue {
  std::string monetizationNetwork;
  std::string mediationNetwork;
  double revenue = 0;
  std::string currency;
  std::vector<std::pair<std::string, std::string>> additionalParameters;  // in their order
};

class AttributionSdk {
 public:
  // The attribution SDK's own name for our mediation SDK.
  static constexpr const char* kMediationNetworkStandIn = "standin_mediation";

  explicit AttributionSdk(engine::World& world) : world_(world) {}
  static AttributionSdk& Of(engine::World& world) {
    if (auto* s = world.GetService<AttributionSdk>()) return *s;
    return world.Emplace<AttributionSdk>(world);
  }
  void SetRecordsPath(std::string path) { file_.SetPath(std::move(path)); }

  void TrackAdRevenue(const AdRevenue& revenue);
  const std::vector<nlohmann::ordered_json>& Tracked() const { return tracked_; }

 private:
  engine::World& world_;
  JsonLinesFile file_;
  std::vector<nlohmann::ordered_json> tracked_;
};

}  // namespace sdk
