/*
 * Turns each ad-revenue report into one ordered JSON record, appends it to the records file and
 * keeps a copy in memory.
 */
#include "services/sdk/AttributionSdk.h"

namespace sdk {

void AttributionSdk::TrackAdRevenue(const AdRevenue& r) {
  nlohmann::ordered_json record;
  record["time"] = world_.time.unscaledTime;
  record["monetizationNetwork"] = r.monetizationNetwork;
  record["mediationNetwork"] = r.mediationNetwork;
  record["revenue"] = r.revenue;
  record["currency"] = r.currency;
  nlohmann::ordered_json extra = nlohmann::ordered_json::object();
  for (const auto& [k, v] : r.additionalParameters) extra[k] = v;
  record["additionalParameters"] = std::move(extra);
  file_.Append(record);
  // At 4096 records the oldest 2048 go first, so memory stays bounded and Tracked() may lack the
  // early ones.
  if (tracked_.size() >= 4096) tracked_.erase(tracked_.begin(), tracked_.begin() + 2048);
  tracked_.push_back(std::move(record));
}

}  // namespace sdk
