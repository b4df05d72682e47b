#pragma once
// Writing signals as 16-bit PCM WAV files, the format the engine's clip loader reads.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace engine::soundgen {

// A mono 16-bit PCM RIFF/WAVE file at the signal's rate; samples are rounded and clamped.
std::vector<uint8_t> EncodeWav(const Signal& s);
// False, with the reason in `error`, when the file cannot be written.
bool WriteWav(const std::string& path, const Signal& s, std::string* error);

}  // namespace engine::soundgen
