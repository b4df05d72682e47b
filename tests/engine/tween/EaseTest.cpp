/*
 * Checks the easing curves through Evaluate: first their values at 0, 0.5 and 1 against a table,
 * then the range some of them cover over a whole run. Sweep finds that range by sampling, which
 * reveals an overshoot that the end points cannot show.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  // In and Out forms mirror each other, so their values add up to 1, as 0.25 for InQuad and 0.75
  // for OutQuad; the InOut forms pass through 0.5.
  float atHalf;
};

// Published values of the standard curves at t = 0.5.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},        {Ease::InSine, 0.2928932f},   {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},    {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},    {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},    {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},     {Ease::InCirc, 0.1339746f},   {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},     {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},  {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},     {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndMatchesItsMidpoint) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
  }
}

// Starts inside out, with min above max, so the first sample replaces both.
struct Range {
  float min = 1e9f, max = -1e9f;
};
// NAN stands for no parameter, and the curve uses its own default. Zero could not mean that, since
// it is a real setting that removes the overshoot.
Range Sweep(Ease e, float param = NAN) {
  Range r;
  // Counting in whole numbers up to and including 1000 hits both 0 and 1 exactly, without adding
  // up rounding errors.
  for (int i = 0; i <= 1000; ++i) {
    const float v = Evaluate(e, static_cast<float>(i) / 1000.0f, param);
    r.min = std::min(r.min, v);
    r.max = std::max(r.max, v);
  }
  return r;
}

TEST(EaseTest, BackAndElasticOvershootWhileTheOthersStayInside) {
  // The tolerance is wider than for the end points because the true peak may lie between two
  // samples.
  EXPECT_NEAR(Sweep(Ease::OutBack).max, 1.0998f, 1e-3f);  // the familiar 10% overshoot
  EXPECT_NEAR(Sweep(Ease::InBack).min, -0.0998f, 1e-3f);
  EXPECT_GT(Sweep(Ease::OutElastic).max, 1.3f);
  EXPECT_LT(Sweep(Ease::InElastic).min, -0.3f);
  EXPECT_GT(Sweep(Ease::OutBack, 3.0f).max, Sweep(Ease::OutBack).max);  // overshoot parameter
  EXPECT_NEAR(Sweep(Ease::OutBack, 0.0f).max, 1.0f, 1e-6f);             // zero overshoot: none
  for (Ease e : {Ease::InOutSine, Ease::OutQuad, Ease::InOutCubic, Ease::OutExpo, Ease::OutBounce, Ease::InOutCirc}) {
    const Range r = Sweep(e);
    EXPECT_GE(r.min, -1e-6f) << static_cast<int>(e);
    EXPECT_LE(r.max, 1 + 1e-6f) << static_cast<int>(e);
  }
}

}  // namespace
