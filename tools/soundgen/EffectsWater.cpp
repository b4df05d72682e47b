// Water: filtered noise for the rush and spray, gliding sines for bubbles and plops (a bubble
// rings at a pitch that rises as it closes).
#include "tools/soundgen/Effects.h"

namespace engine::soundgen {

namespace {

// `count` small bubbles scattered over [from, to) seconds, fading towards the end.
void AddBubbles(Signal& s, Noise& noise, int count, double from, double to, double lowHz, double highHz, double gain) {
  for (int k = 0; k < count; ++k) {
    const double t = noise.Range(from, to);
    const double f = noise.Range(lowHz, highHz);
    const double fade = 1.0 - 0.7 * (t - from) / (to - from);
    AddChirp(s, t,
             Chirp{f, f * noise.Range(1.3, 1.7), noise.Range(0.02, 0.04), gain * fade * noise.Range(0.5, 1.0),
                   Envelope{0.0015, 0, noise.Range(0.03, 0.07)}});
  }
}

}  // namespace

Signal RenderSplash() {
  Signal s(kEffectRate, 0.85);
  AddNoise(s, 0, NoiseBurst{4500, 700, 0.7, Svf::Mode::Low, 1.0, Envelope{0.004, 0.02, 0.35}, 61});
  AddNoise(s, 0.02, NoiseBurst{1400, 500, 1.2, Svf::Mode::Band, 0.9, Envelope{0.01, 0, 0.45}, 62});
  AddChirp(s, 0, Chirp{140, 60, 0.08, 0.5, Envelope{0.002, 0, 0.12}});
  Noise noise(63);
  AddBubbles(s, noise, 14, 0.08, 0.6, 700, 2600, 0.22);
  Finish(s, -3, 0.002, 0.08);
  return s;
}

Signal RenderSwim() {
  // Looped: one stroke per repeat over a faint bed of moving water.
  Signal s(kEffectRate, 0.9, true);
  AddNoiseBed(s, 600, 0.5, Svf::Mode::Low, 0.3, 71);
  AddNoise(s, 0.05, NoiseBurst{400, 1000, 1.3, Svf::Mode::Band, 1.2, Envelope{0.22, 0, 0.35}, 72});
  AddNoise(s, 0.12, NoiseBurst{1500, 700, 0.6, Svf::Mode::Low, 0.35, Envelope{0.12, 0, 0.25}, 73});
  Noise noise(74);
  AddBubbles(s, noise, 6, 0.3, 0.75, 600, 1500, 0.12);
  Finish(s, -6);
  return s;
}

Signal RenderDive() {
  Signal s(kEffectRate, 0.75);
  // The rush of air on the way down, then the plunge: deep, muffled, with rising bubbles.
  AddNoise(s, 0, NoiseBurst{900, 2600, 0.9, Svf::Mode::Band, 0.8, Envelope{0.13, 0.03, 0.08}, 81});
  AddNoise(s, 0.16, NoiseBurst{1800, 300, 0.7, Svf::Mode::Low, 1.0, Envelope{0.004, 0.01, 0.3}, 82});
  AddChirp(s, 0.16, Chirp{110, 45, 0.1, 0.7, Envelope{0.003, 0, 0.2}});
  Noise noise(83);
  AddBubbles(s, noise, 10, 0.22, 0.68, 250, 900, 0.3);
  Finish(s, -3, 0.005, 0.06);
  return s;
}

Signal RenderFishIntoTank() {
  Signal s(kEffectRate, 0.38);
  AddNoise(s, 0, NoiseBurst{3000, 800, 0.7, Svf::Mode::Low, 0.35, Envelope{0.002, 0, 0.06}, 91});
  AddChirp(s, 0.01, Chirp{350, 1100, 0.035, 1.0, Envelope{0.002, 0, 0.1}});
  const double times[] = {0.09, 0.15, 0.22};
  const double pitches[] = {900, 1250, 1500};
  for (int k = 0; k < 3; ++k)
    AddChirp(s, times[k], Chirp{pitches[k], pitches[k] * 1.5, 0.03, 0.25, Envelope{0.0015, 0, 0.05}});
  Finish(s, -3, 0.001, 0.04);
  return s;
}

Signal RenderBoatEngine() {
  // Looped: a small outboard's putter, twelve firing strokes a second over a low hum and a rumble
  // of churned water; the boat raises its pitch with the throttle.
  Signal s(kEffectRate, 1.0, true);
  AddTone(s, 0, Tone{55, 0.35, 1.0, 0.0, 0.0, 0.7, 0, 0.01, 0, 5, 10});
  AddNoiseBed(s, 260, 0.6, Svf::Mode::Low, 0.35, 121);
  for (int k = 0; k < 12; ++k)
    AddChirp(s, k / 12.0, Chirp{120, 70, 0.03, 0.7, Envelope{0.002, 0.005, 0.06}});
  Finish(s, -6);
  return s;
}

}  // namespace engine::soundgen
