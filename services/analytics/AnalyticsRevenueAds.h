#pragma once
// AnalyticsRevenueAds: hands each paid impression's revenue to the attribution SDK.
#include "services/sdk/MediationSdk.h"

class AnalyticsRevenueAds {
 public:
  static void SendAdRevenue(const sdk::ImpressionData& impression);
};
