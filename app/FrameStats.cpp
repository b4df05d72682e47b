#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

size_t FrameStats::BinOf(double ms) {
  if (!(ms > kLowestMs)) return 0;
  const double bin = std::floor(std::log(ms / kLowestMs) / std::log(kBinRatio)) + 1;
  return bin >= static_cast<double>(kBins - 1) ? kBins - 1 : static_cast<size_t>(bin);
}

void FrameStats::AddFrame(double ms) {
  if (!std::isfinite(ms) || ms < 0) ms = 0;
  minMs_ = frames_ ? std::min(minMs_, ms) : ms;
  maxMs_ = std::max(maxMs_, ms);
  sumMs_ += ms;
  ++frames_;
  ++bins_[BinOf(ms)];
}

double FrameStats::Percentile(double p) const {
  if (!frames_) return 0;
  // The rank the sorted list would have had at p, as the report always read it.
  const uint64_t rank = std::min(frames_ - 1, static_cast<uint64_t>(p * static_cast<double>(frames_)));
  uint64_t seen = 0;
  for (size_t i = 0; i < kBins; ++i) {
    seen += bins_[i];
    if (seen > rank) {
      // The end bins are open; the others give their middle: bin i holds
      // [lowest * ratio^(i-1), lowest * ratio^i).
      if (i == 0) return minMs_;
      if (i == kBins - 1) return maxMs_;
      return std::clamp(kLowestMs * std::pow(kBinRatio, static_cast<double>(i) - 0.5), minMs_, maxMs_);
    }
  }
  return maxMs_;
}

std::string FrameStats::Report() const {
  if (!frames_) return "frames: 0\n";
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "frames: %llu\nframe ms: mean %.4f  p50 %.4f  p95 %.4f  p99 %.4f  max %.4f\n"
                "game seconds: %.2f  real seconds: %.3f  speed: %.1fx real time\n",
                static_cast<unsigned long long>(frames_), MeanMs(), Percentile(0.5), Percentile(0.95), Percentile(0.99),
                maxMs_, gameSeconds, realSeconds, realSeconds > 0 ? gameSeconds / realSeconds : 0.0);
  return buf;
}

}  // namespace app
