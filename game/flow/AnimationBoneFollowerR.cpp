/*
 * Copies only the target's position; rotation is left alone, and without a target nothing moves.
 */
#include "game/flow/AnimationBoneFollowerR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(AnimationBoneFollowerR);

void AnimationBoneFollowerR::LateUpdate() {
  if (target) transform()->SetPosition(target->Position());
}
