/*
 * Feeds frame times to FrameStats and compares its answers with exact ones. Count, least and
 * greatest must match exactly, while percentiles come from bins and may be off by a bin's width.
 * The last test covers values no bin range would expect, and the text report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "app/FrameStats.h"
#include "engine/core/Random.h"

using app::FrameStats;

namespace {

// A run of any length keeps the same few kilobytes: nothing in the statistics grows.
static_assert(std::is_trivially_copyable_v<FrameStats>);

TEST(FrameStatsTest, PercentilesFromTheBinsMatchTheSortedFramesWithinABin) {
  struct Case {
    const char* name;
    float low, high;  // frame times drawn evenly between them, in ms
  };
  const Case cases[] = {
      {"headless frames", 0.05f, 0.4f},
      {"drawn frames", 8.0f, 40.0f},
      {"hitches", 0.01f, 2000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Random random(7);
    FrameStats stats;
    std::vector<double> all;
    for (int i = 0; i < 200000; ++i) {
      const double ms = random.Range(c.low, c.high);
      all.push_back(ms);
      stats.AddFrame(ms);
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(stats.Frames(), all.size());
    EXPECT_DOUBLE_EQ(stats.MinMs(), all.front());
    EXPECT_DOUBLE_EQ(stats.MaxMs(), all.back());
    double sum = 0;
    for (double ms : all) sum += ms;
    // The allowance grows with the sum: over 200000 frames it is 0.0002 of the mean.
    EXPECT_NEAR(stats.MeanMs(), sum / all.size(), 1e-9 * sum);
    for (double p : {0.0, 0.5, 0.95, 0.99, 1.0}) {
      // For p = 1 the index would be 200000, one past the end, so it is held to 199999.
      const double exact = all[std::min(all.size() - 1, static_cast<size_t>(p * all.size()))];
      EXPECT_NEAR(stats.Percentile(p), exact, exact * (FrameStats::kBinRatio - 1)) << "p" << p;
    }
  }
}

TEST(FrameStatsTest, ExtremeFramesLandInTheEndBinsAndTheReportReadsThem) {
  FrameStats stats;
  EXPECT_EQ(stats.Report(), "frames: 0\n");
  // The negative time counts as 0, so the least is 0. Percentile 0.7 of five frames is index 3 in
  // sorted order, the 5.0.
  for (double ms : {0.0, -1.0, 1e-9, 5.0, 1e12}) stats.AddFrame(ms);
  EXPECT_EQ(stats.Frames(), 5u);
  EXPECT_EQ(stats.MinMs(), 0.0);
  EXPECT_EQ(stats.MaxMs(), 1e12);
  EXPECT_EQ(stats.Percentile(0), 0.0);
  EXPECT_EQ(stats.Percentile(1), 1e12);
  EXPECT_NEAR(stats.Percentile(0.7), 5.0, 5.0 * 0.015);
  stats.gameSeconds = 10;
  stats.realSeconds = 2;
  EXPECT_NE(stats.Report().find("frames: 5\n"), std::string::npos) << stats.Report();
  EXPECT_NE(stats.Report().find("speed: 5.0x real time"), std::string::npos) << stats.Report();
}

}  // namespace
