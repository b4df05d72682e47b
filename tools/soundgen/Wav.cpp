/*
 * Builds the whole WAV image in memory, then writes it to disk in one call. The 44-byte header can
 * come first because its size fields follow from the sample count alone.
 */
#include "tools/soundgen/Wav.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine::soundgen {

namespace {

// Lowest byte first on any host: Put(b, 16, 4) appends 10 00 00 00 in hex.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Signal& s) {
  const uint32_t channels = 1, bits = 16;
  const uint32_t rate = static_cast<uint32_t>(s.rate());
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * channels * bits / 8);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // Leaves out the first 8 bytes: 100 samples make 200 data bytes, so 236 here.
  Put(b, 36 + dataBytes, 4);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put(b, 16, 4);
  Put(b, 1, 2);  // integer PCM
  Put(b, channels, 2);
  Put(b, rate, 4);
  Put(b, rate * channels * bits / 8, 4);
  Put(b, channels * bits / 8, 2);
  Put(b, bits, 2);
  PutTag(b, "data");
  Put(b, dataBytes, 4);
  b.resize(44 + dataBytes);
  uint8_t* out = b.data() + 44;
  for (float v : s.samples()) {
    // Clamping before scaling keeps the value within ±32767, so the int16_t cast can't wrap; 0.5
    // gives 16383.5, rounded to 16384.
    const auto q = static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    *out++ = static_cast<uint8_t>(q);
    *out++ = static_cast<uint8_t>(q >> 8);
  }
  return b;
}

bool WriteWav(const std::string& path, const Signal& s, std::string* error) {
  const std::vector<uint8_t> bytes = EncodeWav(s);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    *error = "cannot open '" + path + "' for writing (" + std::strerror(errno) + ")";
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushes buffered bytes, so the check below also catches a late failure such as a full disk.
  out.close();
  if (!out) {
    *error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace engine::soundgen
