#pragma once
// ActionBubbleFPR: the anchor of an action bubble (the repair bubble of a broken tank).
#include "foundation/follow/UIFollowPoint.h"
#include "game/screens/ActionBubbleFUIR.h"

class ActionBubbleFPR : public KeloExtension::UI::UIFollowPoint<ActionBubbleFUIR> {};
