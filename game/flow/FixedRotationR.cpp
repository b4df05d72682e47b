/*
 * Each Update overwrites the transform's Euler angles, discarding any turn made since.
 */
#include "game/flow/FixedRotationR.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

ENGINE_COMPONENT(FixedRotationR);

void FixedRotationR::Update() { transform()->SetEulerAngles(worldRotation); }
