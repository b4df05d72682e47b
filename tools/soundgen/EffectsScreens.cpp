// Screens: short, dry and soft, since they play on every tap.
#include "tools/soundgen/Effects.h"

namespace engine::soundgen {

// The partials at 1200, 2760 and 4920 Hz die away in 35, 15 and 8 ms, so the brightness goes
// first.
Signal RenderButton() {
  Signal s(kEffectRate, 0.07);
  AddMallet(s, 0, Mallet{1200, 1.0, 0.0006, {{1.0, 1.0, 0.035}, {2.3, 0.35, 0.015}, {4.1, 0.15, 0.008}}});
  AddNoise(s, 0, NoiseBurst{4000, 4000, 1.5, Svf::Mode::Band, 0.3, Envelope{0.0004, 0, 0.006}, 101});
  Finish(s, -4, 0.0005, 0.01);
  return s;
}

// The chirp and the noise cutoff both climb, 500 to 1100 Hz and 1500 to 5000 Hz, so they read as
// one upward gesture.
Signal RenderPopupOpen() {
  Signal s(kEffectRate, 0.25);
  AddChirp(s, 0, Chirp{500, 1100, 0.09, 0.6, Envelope{0.004, 0, 0.12}});
  AddMallet(s, 0.06, Marimba(Midi(86), 0.6, 0.15));  // D6
  AddNoise(s, 0, NoiseBurst{1500, 5000, 0.8, Svf::Mode::High, 0.12, Envelope{0.06, 0, 0.06}, 111});
  Finish(s, -4, 0.002, 0.03);
  return s;
}

// Mirrors RenderPopupOpen: both glides fall, the pluck is lower and the peak is 1 dB down.
Signal RenderPopupClose() {
  Signal s(kEffectRate, 0.22);
  AddChirp(s, 0, Chirp{1000, 450, 0.08, 0.6, Envelope{0.004, 0, 0.11}});
  AddMallet(s, 0.04, Marimba(Midi(79), 0.55, 0.13));  // G5
  AddNoise(s, 0, NoiseBurst{5000, 1500, 0.8, Svf::Mode::High, 0.1, Envelope{0.04, 0, 0.05}, 121});
  Finish(s, -5, 0.002, 0.03);
  return s;
}

}  // namespace engine::soundgen
