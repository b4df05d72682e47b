/*
 * Copies one impression into the attribution SDK's revenue record and sends it at once. Without a
 * current world it returns early and that revenue goes unreported.
 */
#include "services/analytics/AnalyticsRevenueAds.h"

#include "engine/core/World.h"
#include "services/sdk/AttributionSdk.h"

void AnalyticsRevenueAds::SendAdRevenue(const sdk::ImpressionData& d) {
  engine::World* w = engine::World::Current();
  if (!w) return;
  sdk::AdRevenue r;
  r.monetizationNetwork = d.adNetwork;
  r.mediationNetwork = sdk::AttributionSdk::kMediationNetworkStandIn;
  r.revenue = d.revenue;
  // The amount above is copied without conversion, so it must already be in dollars.
  r.currency = "USD";
  r.additionalParameters = {{"country", d.country},
                            {"ad_unit", d.adUnit},
                            {"ad_type", d.instanceName},
                            {"placement", d.placement},
                            {"ecpm_payload", d.encryptedCPM}};
  sdk::AttributionSdk::Of(*w).TrackAdRevenue(r);
}
