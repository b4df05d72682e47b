#pragma once
// ProgressFollowPointR: the anchor of a catch progress bar on a world object.
#include "foundation/follow/UIFollowPoint.h"
#include "game/screens/ProgressUIR.h"

class ProgressFollowPointR : public KeloExtension::UI::UIFollowPoint<ProgressUIR> {};
