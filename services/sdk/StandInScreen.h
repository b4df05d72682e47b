#pragma once
// The stand-in SDKs draw their ads from one template each, kept alive across scene loads.
#include <string>

#include "engine/core/World.h"
#include "services/sdk/StandInAdView.h"

namespace sdk {

constexpr const char* kFullScreenAdTemplate = "Templates/Ads/FullScreenAd";
constexpr const char* kBannerTemplate = "Templates/Ads/Banner";

// An inactive copy of the template, persistent across scene loads; null (logged) without one.
StandInAdView* MakeAdView(engine::World& world, const std::string& templatePath);

}  // namespace sdk
