#pragma once
// FrameStats: what --stats reports of a run, in a fixed amount of memory however long it lasts.
// Frame times go into a histogram of bins 1.5% wide from 1 µs to over a minute, beside the exact
// count, mean, min and max; percentiles come from the bins, so they are good to about 1.5%.
#include <array>
#include <cstdint>
#include <string>

namespace app {

class FrameStats {
 public:
  void AddFrame(double ms);
  // The value under which `p` (0..1) of the frames fall, from the bins, clamped to min..max.
  double Percentile(double p) const;
  uint64_t Frames() const { return frames_; }
  double MeanMs() const { return frames_ ? sumMs_ / static_cast<double>(frames_) : 0; }
  double MinMs() const { return frames_ ? minMs_ : 0; }
  double MaxMs() const { return maxMs_; }
  std::string Report() const;

  double gameSeconds = 0;
  double realSeconds = 0;

  static constexpr double kLowestMs = 0.001;
  static constexpr double kBinRatio = 1.015;
  static constexpr size_t kBins = 1280;  // up to 0.001 * 1.015^1280, about 190 s a frame

 private:
  static size_t BinOf(double ms);
  std::array<uint64_t, kBins> bins_{};
  uint64_t frames_ = 0;
  double sumMs_ = 0;
  double minMs_ = 0;
  double maxMs_ = 0;
};

}  // namespace app
