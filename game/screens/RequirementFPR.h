#pragma once
// RequirementFPR: the anchor of a buy zone's price bubble.
#include "foundation/follow/UIFollowPoint.h"
#include "game/screens/RequirementUIR.h"

class RequirementFPR : public KeloExtension::UI::UIFollowPoint<RequirementUIR> {};
