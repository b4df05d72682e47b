/*
 * Checks how sound files become AudioClips. Wav, Raw and SilentVorbis build file images in memory,
 * the fixture's Write puts them in a scratch directory, and LoadAudioClip reads them back for
 * comparison of layout, length and samples. Damaged images must give an empty placeholder clip and
 * one log line, while FromSamples returns null for a layout that cannot exist.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/OggMaker.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Shifting out the low byte first gives the little-endian order that WAV needs, whatever the
// host's own order is.
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// A RIFF/WAVE file with one fmt and one data chunk.
Bytes Wav(uint16_t formatTag, uint16_t bits, uint16_t channels, uint32_t rate, const Bytes& data) {
  Bytes b = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own 8-byte header: 4 bytes of WAVE, 24 of fmt chunk and 8 of data
  // header make the 36.
  Put32(b, static_cast<uint32_t>(36 + data.size()));
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
  Put32(b, 16);
  Put16(b, formatTag);
  Put16(b, channels);
  Put32(b, rate);
  // Bytes per second, then bytes per frame: 16-bit mono at 22050 Hz gives 44100 and 2.
  Put32(b, rate * channels * bits / 8);
  Put16(b, static_cast<uint16_t>(channels * bits / 8));
  Put16(b, bits);
  for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
  Put32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Takes its bytes by value, so the caller's image stays whole for other cases.
Bytes Cut(Bytes b, size_t n) {
  b.resize(n);
  return b;
}

// Copies the values in the host's byte order, which matches the WAV layout on a little-endian
// machine.
template <class T>
Bytes Raw(std::initializer_list<T> values) {
  Bytes b(values.size() * sizeof(T));
  std::memcpy(b.data(), std::data(values), b.size());
  return b;
}

class AudioClipFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test runs in parallel from deleting each other's files.
    dir = fs::temp_directory_path() / ("aquarium-clips-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const Bytes& bytes) {
    const fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the bytes are flushed before a
    // caller opens the path.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return p.string();
  }
  fs::path dir;
};

// Each encoding is scaled to -1..1: 16384 / 32768 is 0.5, and 8-bit data is unsigned around 128,
// so 192 becomes 64 / 128 = 0.5 and 255 becomes 127 / 128 = 0.992.
TEST_F(AudioClipFiles, WavSampleFormatsBecomeTheSameSamples) {
  const struct {
    const char* name;
    Bytes file;
    int channels, rate;
    std::vector<float> samples;
  } cases[] = {
      {"pcm16", Wav(1, 16, 1, 22050, Raw<int16_t>({0, 16384, -16384, 32767})), 1, 22050, {0, 0.5f, -0.5f, 1.0f}},
      {"pcm8", Wav(1, 8, 2, 11025, Bytes{128, 192, 64, 255}), 2, 11025, {0, 0.5f, -0.5f, 0.992f}},
      {"float", Wav(3, 32, 1, 48000, Raw<float>({0.0f, 0.5f, -0.5f, 1.0f})), 1, 48000, {0, 0.5f, -0.5f, 1.0f}},
      {"pcm24", Wav(1, 24, 1, 44100, Bytes{0, 0, 0, 0, 0, 0x40, 0, 0, 0xC0, 0xFF, 0xFF, 0x7F}), 1, 44100,
       {0, 0.5f, -0.5f, 1.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    auto clip = LoadAudioClip(Write(std::string(c.name) + ".wav", c.file));
    ASSERT_FALSE(clip->placeholder()) << log.Joined();
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    // samples() counts frames, not single values: the stereo pcm8 case has 2 frames of 2 channels
    // for its 4 values.
    ASSERT_EQ(clip->samples() * clip->channels(), static_cast<int>(c.samples.size()));
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(clip->samples()) / c.rate);
    for (size_t i = 0; i < c.samples.size(); ++i)
      EXPECT_NEAR(clip->Sample(static_cast<int>(i) / c.channels, static_cast<int>(i) % c.channels), c.samples[i],
                  1e-3f)
          << i;
  }
}

TEST_F(AudioClipFiles, OggVorbisDecodesToItsLength) {
  // None of these lengths but the last could be told from whole 128-sample blocks alone: 1000
  // frames need 8 blocks, or 1024 samples, so the decoder must trim to the length given by the
  // last page.
  const struct {
    int channels, rate;
    uint32_t frames;
  } cases[] = {{1, 22050, 1000}, {2, 44100, 300}, {2, 48000, 24000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    auto clip = LoadAudioClip(Write("silence.ogg", oggmaker::SilentVorbis(c.channels, c.rate, c.frames)));
    ASSERT_FALSE(clip->placeholder());
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->samples(), static_cast<int>(c.frames));
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / c.rate);
    bool silent = true;
    for (int i = 0; i < clip->samples() * clip->channels(); ++i) silent = silent && clip->data()[i] == 0;
    EXPECT_TRUE(silent);
  }
}

// Whatever is wrong with a file, the game gets a silent clip and one line naming the file.
TEST_F(AudioClipFiles, BrokenFilesBecomeSilenceWithOneLine) {
  const Bytes ogg = oggmaker::SilentVorbis(1, 22050, 1000);
  Bytes badSetup = ogg;
  const char* setupMagic = "\x05vorbis";
  // The setup packet starts with type byte 5 and the word vorbis, 7 bytes in all; byte 7 is the
  // codebook count and byte 8 begins the first codebook.
  auto at = std::search(badSetup.begin(), badSetup.end(), setupMagic, setupMagic + 7);
  ASSERT_NE(at, badSetup.end());
  at[8] ^= 0xFF;  // the codebook's sync pattern
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty.wav", {}},
      {"text.ogg", {'h', 'e', 'l', 'l', 'o'}},
      {"cut.wav", Cut(Wav(1, 16, 1, 8000, Raw<int16_t>({1, 2, 3})), 20)},
      {"badformat.wav", Wav(0x55, 16, 1, 8000, Raw<int16_t>({1, 2}))},
      {"cut.ogg", Cut(ogg, 60)},
      {"badsetup.ogg", badSetup},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const std::string path = Write(c.name, c.file);
    auto clip = LoadAudioClip(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->placeholder());
    EXPECT_EQ(clip->samples(), 0);
    EXPECT_FLOAT_EQ(clip->length(), 0.0f);
    // Stops the test here on a wrong count, since the next check indexes the first line.
    ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
    EXPECT_NE(log.Lines()[0].second.find(path), std::string::npos);
  }
}

TEST(AudioClip, ImpossibleLayoutsAreRefused) {
  LogCapture log;
  const std::vector<float> three{0.1f, 0.2f, 0.3f};
  // Three values cannot fill whole stereo frames.
  EXPECT_EQ(AudioClip::FromSamples("odd", three, 2, 8000), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("none", three, 0, 8000), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("still", three, 1, 0), nullptr);
  EXPECT_EQ(log.Lines().size(), 3u);
  auto ok = AudioClip::FromSamples("ok", three, 1, 8000);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->samples(), 3);
  // Ids belong to the clip object, so equal names and samples still give different ones.
  EXPECT_NE(ok->InstanceId(), AudioClip::FromSamples("ok", three, 1, 8000)->InstanceId());
}

}  // namespace
