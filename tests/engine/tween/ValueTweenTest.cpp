// Plain values, colours and graphics through getters, setters and the canvas's interfaces.
#include "TweenFixture.h"

#include "tests/support/FakeGraphic.h"

namespace tweentest {
namespace {

using testsupport::FakeGraphic;

using ValueTweenTest = TweenFixture;

// The tween runs from 102 to 110 in eight frames of 0.125 s, so the linear ease adds exactly 1 a
// frame. Had the getter been read when the tween was made, the first value would be 101.25 and the
// setter would see 101.
TEST_F(ValueTweenTest, CountsRoundedIntegersAndReadsTheGetterAtTheStart) {
  int coins = 100;
  std::vector<int> seen;
  Tweens::To([&] { return coins; }, [&](int v) { coins = v, seen.push_back(v); }, 110, 1.0f).SetEase(Ease::Linear);
  coins = 102;  // read when it starts, not when it was made
  Frames(8);
  EXPECT_EQ(seen, (std::vector<int>{103, 104, 105, 106, 107, 108, 109, 110}));  // 103.0, 104.25 ... rounded
}

// Each tween lasts four frames, so two frames are the halfway point. All the values are exact in
// binary, which is why floats and colours can be compared with plain equality here.
TEST_F(ValueTweenTest, FreeValuesVectorsAndColours) {
  std::vector<float> fs;
  Tweens::Value(10.0f, 0.0f, 0.5f, [&](float v) { fs.push_back(v); }).SetEase(Ease::Linear);
  Vector3 v(0.0f);
  Tweens::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{2, 4, 8}, 0.5f).SetEase(Ease::Linear);
  Color c{0, 0, 0, 0};
  Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0, 1}, 0.5f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_EQ(fs, (std::vector<float>{7.5f, 5}));
  ExpectNear(v, {1, 2, 4});
  EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
  Frames(2);
  EXPECT_EQ(c, (Color{1, 0.5f, 0, 1}));
}

// Fill starts from the 0.5 already on the graphic, so halfway to 1 is 0.75. Both tweens run on one
// object at the same time without disturbing each other.
TEST_F(ValueTweenTest, FadesAndFillsGraphics) {
  auto* g = world.CreateGameObject("Bar")->AddComponent<FakeGraphic>();
  g->fill = 0.5f;
  Tweens::Fade(g, 0, 0.5f).SetEase(Ease::Linear);
  Tweens::Fill(g, 1, 0.5f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_FLOAT_EQ(g->alpha, 0.5f);
  EXPECT_FLOAT_EQ(g->fill, 0.75f);
  Frames(2);
  EXPECT_EQ(g->alpha, 0);
  EXPECT_EQ(g->fill, 1);
}

}  // namespace
}  // namespace tweentest
