#pragma once
// BasicFP: the plain follow point, for a follower with no behaviour of its own.
#include "foundation/follow/TransformFollowerUI.h"
#include "foundation/follow/UIFollowPoint.h"

namespace KeloExtension::UI {

class BasicFP : public UIFollowPoint<TransformFollowerUI> {};

}  // namespace KeloExtension::UI
