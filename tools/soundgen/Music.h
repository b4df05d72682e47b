#pragma once
// The background tune: sixteen bars of marimba melody, chords, bass and light percussion that
// loop without a seam.
#include "tools/soundgen/Synth.h"

namespace engine::soundgen {

inline constexpr int kMusicRate = 22050;

Signal RenderMusic();

}  // namespace engine::soundgen
