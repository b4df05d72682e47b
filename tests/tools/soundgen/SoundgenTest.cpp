/*
 * Checks the sound generator by running it into a temporary folder and measuring the files it
 * writes. One table says which files must exist, how long each may be and whether it loops, and
 * both fixture tests walk it. The suite generates the first set once and shares it; a second run
 * and the sounds kept in the assets are then compared with that set. A separate test covers an
 * output folder that cannot be created.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "tools/soundgen/SoundSet.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// What the game's content expects of each file, whatever the synthesis does.
struct Expected {
  const char* file;
  double minSeconds;
  double maxSeconds;
  // Chooses the edge checks: a loop must join end to start, anything else must begin and end near
  // silence.
  bool loop;
};
// Also the complete list of files: the generator may write neither fewer nor more than these.
const Expected kExpected[] = {
    {"catch.wav", 0.1, 0.6, false},        {"catch_progress.wav", 0.02, 0.15, false},
    {"coin.wav", 0.05, 0.3, false},        {"coin_stack.wav", 0.2, 0.99, false},
    {"buy_step.wav", 0.03, 0.2, false},    {"unlock.wav", 0.3, 0.99, false},
    {"level_up.wav", 0.4, 0.99, false},    {"splash.wav", 0.3, 0.99, false},
    {"swim.wav", 0.4, 0.99, true},         {"dive.wav", 0.3, 0.99, false},
    {"button.wav", 0.02, 0.15, false},     {"popup_open.wav", 0.05, 0.4, false},
    {"popup_close.wav", 0.05, 0.4, false}, {"fish_into_tank.wav", 0.1, 0.6, false},
    {"bag_full.wav", 0.2, 0.99, false},    {"music_main.wav", 30.0, 60.0, true},
    {"boat_engine.wav", 0.5, 1.5, true},
};

std::vector<char> Bytes(const fs::path& p) {
  std::error_code ec;
  std::vector<char> bytes(static_cast<size_t>(fs::file_size(p, ec)));
  if (ec) return {};
  std::ifstream(p, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Low byte first: 0x44 then 0xAC gives 0xAC44, which is 44100. The casts keep a byte such as 0xAC
// from turning negative. The caller makes sure that at + 1 is inside the buffer.
unsigned Read16(const std::vector<char>& b, size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

// Root mean square of the first channel from `from` up to but not including `to`; an empty range
// gives 0. Samples 0.3 and 0.4 give the root of 0.25 / 2, about 0.354.
double Rms(const AudioClip& clip, int from, int to) {
  double sum = 0;
  for (int i = from; i < to; ++i) sum += clip.Sample(i, 0) * clip.Sample(i, 0);
  return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

class SoundgenOutput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test runs side by side out of each other's folders.
    root = fs::temp_directory_path() / ("aquarium-soundgen-" + std::to_string(getpid()));
    fs::remove_all(root);
    std::string error;
    generated = soundgen::GenerateSounds((root / "first").string(), &error);
    ASSERT_TRUE(generated) << error;
  }
  static void TearDownTestSuite() { fs::remove_all(root); }
  // A failed generation stops each test of the suite here, before it looks for files.
  void SetUp() override { ASSERT_TRUE(generated); }

  static fs::path root;
  static bool generated;
};
fs::path SoundgenOutput::root;
bool SoundgenOutput::generated = false;

TEST_F(SoundgenOutput, EverySoundLoadsAndIsCleanAndInRange) {
  std::set<std::string> written, expected;
  for (const auto& entry : fs::directory_iterator(root / "first")) written.insert(entry.path().filename().string());
  for (const Expected& e : kExpected) expected.insert(e.file);
  EXPECT_EQ(written, expected);

  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.file);
    const fs::path path = root / "first" / e.file;
    const std::vector<char> bytes = Bytes(path);
    // 44 bytes is the size of a plain WAV header, so the reads at offsets 20 and 34 stay inside
    // the buffer.
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(Read16(bytes, 20), 1u) << "integer PCM";
    EXPECT_EQ(Read16(bytes, 34), 16u) << "16-bit samples";

    const auto clip = LoadAudioClip(path.string());
    ASSERT_FALSE(clip->placeholder());
    ASSERT_EQ(clip->channels(), 1);
    // Only music may use the lower rate of 22050; the other sounds must be at 44100.
    const bool music = std::string(e.file).starts_with("music");
    if (music)
      EXPECT_TRUE(clip->frequency() == 22050 || clip->frequency() == 44100) << clip->frequency();
    else
      EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_GE(clip->length(), e.minSeconds);
    EXPECT_LE(clip->length(), e.maxSeconds);

    const int n = clip->samples();
    double peak = 0, sum = 0;
    for (int i = 0; i < n; ++i) {
      peak = std::max(peak, static_cast<double>(std::abs(clip->Sample(i, 0))));
      sum += clip->Sample(i, 0);
    }
    // Headroom below full scale, yet loud enough to be a finished sound.
    EXPECT_LT(peak, std::pow(10.0, -1.0 / 20));
    // The peak has to lie between -12 dB and -1 dB of full scale, about 0.251 and 0.891.
    EXPECT_GT(peak, std::pow(10.0, -12.0 / 20));
    // The mean of a wave centred on zero is close to zero.
    EXPECT_LT(std::abs(sum / n), 1e-3) << "DC offset";

    if (!e.loop) {
      // Faded in and out: a one-shot starts and ends at silence, so it cannot click.
      EXPECT_LT(std::abs(clip->Sample(0, 0)), 2e-3);
      EXPECT_LT(std::abs(clip->Sample(n - 1, 0)), 2e-3);
    } else {
      // The last sample leads into the first like any two neighbours, and neither edge is faded
      // to silence (which would hide a seam behind a dip).
      EXPECT_LT(std::abs(clip->Sample(n - 1, 0) - clip->Sample(0, 0)), 0.05);
      // Three milliseconds of samples: 132 at 44100 and 66 at 22050. Each edge must hold over 5%
      // of the whole sound's level, so quiet loops are judged by their own loudness.
      const int edge = clip->frequency() * 3 / 1000;
      const double whole = Rms(*clip, 0, n);
      EXPECT_GT(Rms(*clip, 0, edge), 0.05 * whole);
      EXPECT_GT(Rms(*clip, n - edge, n), 0.05 * whole);
    }
  }
}

TEST_F(SoundgenOutput, RunsAreIdenticalAndTheCommittedSoundsAreTheirOutput) {
  std::string error;
  ASSERT_TRUE(soundgen::GenerateSounds((root / "second").string(), &error)) << error;
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.file);
    // Two runs of the same build must match byte for byte; the tolerance further down is only for
    // the kept assets.
    const std::vector<char> a = Bytes(root / "first" / e.file), b = Bytes(root / "second" / e.file);
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == b);

    // Catches a change to the synthesis not followed by regenerating the assets. A few steps of
    // rounding are allowed, in case another build rounds a last bit differently.
    const std::vector<char> kept = Bytes(fs::path(AQUARIUM_ASSET_DIR) / "Sounds" / e.file);
    const auto fresh = DecodeAudioClip(a.data(), a.size(), e.file, nullptr);
    const auto committed = DecodeAudioClip(kept.data(), kept.size(), e.file, nullptr);
    const char* hint = "regenerate with: cmake --build <build> --target sounds";
    ASSERT_TRUE(fresh && committed) << hint;
    ASSERT_EQ(committed->frequency(), fresh->frequency()) << hint;
    // Equal lengths are required before the loop, which uses one index for both clips.
    ASSERT_EQ(committed->samples(), fresh->samples()) << hint;
    int worst = 0;
    for (int i = 0; i < fresh->samples(); ++i)
      worst = std::max(worst, std::abs(static_cast<int>(fresh->data()[i]) - committed->data()[i]));
    // Counted in integer sample steps: 100 against 104 passes, 100 against 105 fails.
    EXPECT_LE(worst, 4) << hint;
  }
}

TEST(Soundgen, FolderThatCannotBeMadeIsReported) {
  const fs::path dir = fs::temp_directory_path() / ("aquarium-soundgen-bad-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // An ordinary file stands where a parent folder would be needed, so making "Sounds" below it
  // fails whatever rights the user has.
  std::ofstream(dir / "file") << "not a folder";
  std::string error;
  EXPECT_FALSE(soundgen::GenerateSounds((dir / "file" / "Sounds").string(), &error));
  EXPECT_NE(error.find((dir / "file" / "Sounds").string()), std::string::npos) << error;
  fs::remove_all(dir);
}

}  // namespace
