#pragma once
// The list of sounds the game ships, and writing them all into a folder.
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace engine::soundgen {

struct SoundDef {
  const char* file;  // name under assets/Sounds
  const char* use;   // where the game plays it
  bool loop;         // made to repeat without a seam
  Signal (*render)();
};
const std::vector<SoundDef>& SoundDefs();

struct WrittenSound {
  std::string file;
  double seconds = 0;
  int rate = 0;
  double peakDb = 0;
};
// Renders every sound into `dir` (made if missing). False, with the reason naming the file, at
// the first one that cannot be written.
bool GenerateSounds(const std::string& dir, std::string* error, std::vector<WrittenSound>* written = nullptr);

}  // namespace engine::soundgen
