// soundgen OUTPUT_DIR: synthesises the game's sound effects and music as WAV files. The output is
// the same on every run, so regenerating changes nothing unless the code did.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/soundgen/SoundSet.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
    std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
    return 2;
  }
  std::string error;
  std::vector<engine::soundgen::WrittenSound> written;
  const bool ok = engine::soundgen::GenerateSounds(argv[1], &error, &written);
  for (const auto& w : written)
    std::printf("%-20s %6.3f s  %5d Hz  peak %5.1f dBFS\n", w.file.c_str(), w.seconds, w.rate, w.peakDb);
  if (!ok) {
    std::fprintf(stderr, "soundgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
