#pragma once
// AdConsentSetting: the two stored answers of the consent popup, as booleans (1/0) in the
// profile: whether the popup was shown once, and whether the player agreed to personalised ads.
#include <string>

#include "services/sdk/MediationSdk.h"

class AdConsentSetting {
 public:
  static constexpr const char* kShowGDPRKey = "showGDPR";
  static std::string ConsentKey() { return std::string(sdk::MediationSdk::kName) + "_Consent"; }

  static bool IsShowGDPR();
  static void SetShowGDPR(bool shown);
  static bool UserConsent();
  static void SetUserConsent(bool consent);
};
