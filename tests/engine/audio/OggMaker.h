#pragma once
// Writes a small but complete Ogg Vorbis stream of silence: no encoder is installed here, and the
// format's headers are what the decoder has to get right.
#include <cstdint>
#include <string>
#include <vector>

namespace oggmaker {

class BitWriter {
 public:
  void Bits(uint32_t value, int count) {  // least significant bit first, as Vorbis packs
    for (int i = 0; i < count; ++i) {
      if (bit_ == 0) bytes_.push_back(0);
      if ((value >> i) & 1u) bytes_.back() |= static_cast<uint8_t>(1u << bit_);
      bit_ = (bit_ + 1) & 7;
    }
  }
  void Bytes(const std::string& s) {
    for (unsigned char c : s) Bits(c, 8);
  }
  std::vector<uint8_t> Take() { bit_ = 0; return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
  int bit_ = 0;
};

inline uint32_t OggCrc(const std::vector<uint8_t>& data) {
  uint32_t crc = 0;
  for (uint8_t b : data) {
    crc ^= static_cast<uint32_t>(b) << 24;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

inline void Page(std::vector<uint8_t>& out, const std::vector<std::vector<uint8_t>>& packets, uint8_t flags,
                 uint64_t granule, uint32_t sequence) {
  std::vector<uint8_t> page = {'O', 'g', 'g', 'S', 0, flags};
  for (int i = 0; i < 8; ++i) page.push_back(static_cast<uint8_t>(granule >> (8 * i)));
  for (uint32_t v : {0x51A7u, sequence, 0u})
    for (int i = 0; i < 4; ++i) page.push_back(static_cast<uint8_t>(v >> (8 * i)));
  std::vector<uint8_t> lacing;
  for (auto& p : packets) {
    size_t n = p.size();
    for (; n >= 255; n -= 255) lacing.push_back(255);
    lacing.push_back(static_cast<uint8_t>(n));
  }
  page.push_back(static_cast<uint8_t>(lacing.size()));
  page.insert(page.end(), lacing.begin(), lacing.end());
  for (auto& p : packets) page.insert(page.end(), p.begin(), p.end());
  const uint32_t crc = OggCrc(page);
  for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
  out.insert(out.end(), page.begin(), page.end());
}

// `frames` frames of silence at `rate` Hz over `channels` channels.
inline std::vector<uint8_t> SilentVorbis(int channels, int rate, uint32_t frames) {
  BitWriter w;
  w.Bits(1, 8), w.Bytes("vorbis"), w.Bits(0, 32), w.Bits(channels, 8), w.Bits(rate, 32);
  w.Bits(0, 32), w.Bits(0, 32), w.Bits(0, 32);
  w.Bits(8, 4), w.Bits(8, 4), w.Bits(1, 1);  // blocks of 256 samples
  const auto ident = w.Take();

  w.Bits(3, 8), w.Bytes("vorbis"), w.Bits(4, 32), w.Bytes("test"), w.Bits(0, 32), w.Bits(1, 1);
  const auto comment = w.Take();

  w.Bits(5, 8), w.Bytes("vorbis");
  w.Bits(0, 8);                                             // one codebook:
  w.Bits(0x564342, 24), w.Bits(1, 16), w.Bits(2, 24);       // one dimension, two entries
  w.Bits(0, 1), w.Bits(0, 1), w.Bits(0, 5), w.Bits(0, 5);  // both one bit long
  w.Bits(0, 4);                                             // no lookup
  w.Bits(0, 6), w.Bits(0, 16);                              // the unused time domain
  w.Bits(0, 6), w.Bits(1, 16);                              // one floor of type 1,
  w.Bits(0, 5), w.Bits(1, 2), w.Bits(8, 4);                 // without partitions
  w.Bits(0, 6), w.Bits(0, 16);                              // one residue of type 0,
  w.Bits(0, 24), w.Bits(0, 24), w.Bits(0, 24), w.Bits(0, 6), w.Bits(0, 8);  // empty
  w.Bits(0, 3), w.Bits(0, 1);
  w.Bits(0, 6), w.Bits(0, 16);                                  // one mapping:
  w.Bits(0, 1), w.Bits(0, 1), w.Bits(0, 2);                     // one submap, no coupling
  w.Bits(0, 8), w.Bits(0, 8), w.Bits(0, 8);                     // floor 0, residue 0
  w.Bits(0, 6), w.Bits(0, 1), w.Bits(0, 16), w.Bits(0, 16), w.Bits(0, 8);  // one short mode
  w.Bits(1, 1);
  const auto setup = w.Take();

  // Each short block adds 128 samples after the first; every channel's floor is "unused".
  std::vector<std::vector<uint8_t>> audio;
  for (uint32_t made = 0; audio.empty() || made < frames; made += audio.size() > 1 ? 128 : 0) {
    w.Bits(0, 1);
    for (int c = 0; c < channels; ++c) w.Bits(0, 1);
    audio.push_back(w.Take());
  }
  std::vector<uint8_t> out;
  Page(out, {ident}, 0x02, 0, 0);
  Page(out, {comment, setup}, 0x00, 0, 1);
  Page(out, audio, 0x04, frames, 2);
  return out;
}

}  // namespace oggmaker
