#pragma once
// TankCountFPR: the anchor of a tank's creature count on the tank.
#include "foundation/follow/UIFollowPoint.h"
#include "game/screens/TankCountFUIR.h"

class TankCountFPR : public KeloExtension::UI::UIFollowPoint<TankCountFUIR> {};
