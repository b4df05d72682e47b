// Catching, money and progress: bright plucks and chimes in C major, so that sounds which
// overlap in play never clash.
#include <vector>

#include "tools/soundgen/Effects.h"

namespace engine::soundgen {

namespace {

// A struck metal bar: inharmonic partials ring like a small coin or a glockenspiel.
Mallet Chime(double frequency, double gain, double decay) {
  return Mallet{frequency,
                gain,
                0.0008,
                {{1.0, 1.0, decay}, {2.0, 0.3, decay * 0.6}, {2.76, 0.22, decay * 0.35}, {5.4, 0.1, decay * 0.15}}};
}

}  // namespace

Signal RenderCatch() {
  Signal s(kEffectRate, 0.42);
  // Three bubbles, each starting higher, then a bright pluck on top.
  for (int k = 0; k < 3; ++k) {
    const double f = 520.0 * (k == 0 ? 1.0 : k == 1 ? 1.35 : 1.8);
    AddChirp(s, 0.045 * k, Chirp{f, f * 1.9, 0.05, 0.55, Envelope{0.002, 0, 0.07}});
  }
  AddMallet(s, 0.135, Marimba(Midi(91), 0.8, 0.28));  // G6
  AddBell(s, 0.15, Bell{Midi(96), 0.18, 2.0, 1.2, Envelope{0.001, 0, 0.2}});
  Finish(s, -3);
  return s;
}

Signal RenderCatchProgress() {
  Signal s(kEffectRate, 0.07);
  AddMallet(s, 0, Mallet{1760, 1.0, 0.0008, {{1.0, 1.0, 0.035}, {2.76, 0.3, 0.014}}});
  AddNoise(s, 0, NoiseBurst{3500, 3500, 2.0, Svf::Mode::Band, 0.4, Envelope{0.0005, 0, 0.008}, 11});
  Finish(s, -6, 0.0005, 0.01);
  return s;
}

Signal RenderCoin() {
  Signal s(kEffectRate, 0.24);
  AddMallet(s, 0, Chime(Midi(95), 0.55, 0.05));      // B6 grace note
  AddMallet(s, 0.045, Chime(Midi(100), 1.0, 0.17));  // E7
  AddBell(s, 0.045, Bell{Midi(100), 0.25, 2.0, 0.8, Envelope{0.0008, 0, 0.12}});
  Finish(s, -3, 0.001, 0.03);
  return s;
}

Signal RenderCoinStack() {
  Signal s(kEffectRate, 0.6);
  Noise noise(23);
  const double scale[] = {88, 91, 93, 96, 98, 100};  // E6 G6 A6 C7 D7 E7
  const double times[] = {0.0, 0.045, 0.085, 0.135, 0.19, 0.24};
  for (int k = 0; k < 6; ++k) {
    const double note = scale[static_cast<int>(noise.Range(0, 6))];
    const double gain = 0.6 - 0.05 * k;
    AddMallet(s, times[k], Chime(Midi(note), gain, noise.Range(0.08, 0.13)));
    AddNoise(s, times[k],
             NoiseBurst{6000, 6000, 1.0, Svf::Mode::High, 0.25 * gain, Envelope{0.0003, 0, 0.01},
                        100 + static_cast<uint64_t>(k)});
  }
  // The pile lands with a final ring.
  AddMallet(s, 0.3, Chime(Midi(100), 0.9, 0.22));
  AddBell(s, 0.3, Bell{Midi(107), 0.15, 2.0, 0.8, Envelope{0.0008, 0, 0.15}});  // B7
  Finish(s, -3, 0.001, 0.04);
  return s;
}

Signal RenderBuyStep() {
  Signal s(kEffectRate, 0.1);
  AddChirp(s, 0, Chirp{700, 260, 0.035, 1.0, Envelope{0.001, 0, 0.06}});
  AddNoise(s, 0, NoiseBurst{2500, 2500, 0.7, Svf::Mode::Low, 0.35, Envelope{0.0004, 0, 0.008}, 31});
  Finish(s, -4, 0.0005, 0.015);
  return s;
}

Signal RenderUnlock() {
  Signal s(kEffectRate, 0.95);
  const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int k = 0; k < 4; ++k) {
    const double decay = k == 3 ? 0.6 : 0.3;
    AddMallet(s, 0.075 * k, Marimba(Midi(notes[k]), 0.8, decay));
    AddBell(s, 0.075 * k, Bell{Midi(notes[k] + 12), 0.12, 2.0, 1.0, Envelope{0.001, 0, decay * 0.6}});
  }
  // Sparkles over the last note.
  Noise noise(41);
  const double sparkle[] = {100, 103, 105, 108, 110};  // E7 G7 A7 C8 D8
  for (int k = 0; k < 5; ++k)
    AddBell(s, 0.3 + 0.055 * k + noise.Range(0, 0.02),
            Bell{Midi(sparkle[static_cast<int>(noise.Range(0, 5))]), 0.09, 2.0, 0.6, Envelope{0.001, 0, 0.15}});
  AddEcho(s, 0.11, 0.25, 0.22, 0.3);
  Finish(s, -3, 0.001, 0.08);
  return s;
}

Signal RenderLevelUp() {
  Signal s(kEffectRate, 0.98);
  auto brass = [](double note, double gain, double length) {
    return Tone{Midi(note), gain, length, 0.025, 0.12, 0.55, 0.25, 0.003, 0.004, 5.5, 10};
  };
  // Ta-ta-ta-taaa up the major chord, the last held over a full chord.
  const double notes[] = {79, 84, 88};  // G5 C6 E6
  for (int k = 0; k < 3; ++k) {
    AddTone(s, 0.1 * k, brass(notes[k], 0.45, 0.07));
    AddMallet(s, 0.1 * k, Marimba(Midi(notes[k]), 0.35, 0.15));
  }
  AddTone(s, 0.3, brass(91, 0.5, 0.45));  // G6
  for (double note : {72.0, 76.0, 79.0}) AddTone(s, 0.3, brass(note, 0.22, 0.45));
  AddMallet(s, 0.3, Marimba(Midi(91), 0.4, 0.4));
  AddNoise(s, 0.3, NoiseBurst{7000, 7000, 0.7, Svf::Mode::High, 0.12, Envelope{0.01, 0, 0.45}, 53});
  AddReverb(s, 1.0, 0.6, 0.25);
  Finish(s, -3, 0.002, 0.06);
  return s;
}

Signal RenderBagFull() {
  Signal s(kEffectRate, 0.6);
  // Two soft, round notes falling a third: noticeable without alarm.
  const Tone first{Midi(81), 0.6, 0.13, 0.012, 0.1, 0.22, 0.0, 0.002, 0.004, 6.0, 4};   // A5
  const Tone second{Midi(77), 0.6, 0.2, 0.012, 0.16, 0.22, 0.0, 0.002, 0.004, 6.0, 4};  // F5
  AddTone(s, 0.0, first);
  AddMallet(s, 0.0, Marimba(Midi(81), 0.35, 0.2));
  AddTone(s, 0.2, second);
  AddMallet(s, 0.2, Marimba(Midi(77), 0.35, 0.3));
  AddReverb(s, 0.8, 0.4, 0.15);
  Finish(s, -4, 0.002, 0.05);
  return s;
}

}  // namespace engine::soundgen
