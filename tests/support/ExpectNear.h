#pragma once
// Each axis of a vector within eps of the expected one; a miss names the axis that strayed.
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace testsupport {

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps) << "x";
  EXPECT_NEAR(actual.y, expected.y, eps) << "y";
  EXPECT_NEAR(actual.z, expected.z, eps) << "z";
}

}  // namespace testsupport
