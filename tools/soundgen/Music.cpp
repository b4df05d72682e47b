/*
 * Renders the looping tune from score tables written in bars and beats. Each part is added to its
 * own looped bus, where a note ringing past the end wraps onto the start. The tune and the
 * glockenspiel get their echoes on their own buses; then the six buses are summed, given one
 * shared reverb, saturated and normalised. Positions become seconds through a single beat length,
 * so the tempo is set in one place.
 */
#include "tools/soundgen/Music.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::soundgen {

namespace {

constexpr double kBeat = 60.0 / 108.0;  // 108 beats a minute
constexpr int kBars = 16;
// 64 beats, about 35.56 s. At 22050 Hz a beat is exactly 12250 frames, so the loop is 784000 whole
// frames and the seam falls on the beat.
constexpr double kLength = kBars * 4 * kBeat;

// Pitches are MIDI note numbers, turned into hertz by Midi().
struct Chord {
  int bass;      // root, low octave
  int tones[3];  // the triad around middle C
};
// A: I V vi IV I V IV V, B: vi IV I V vi IV ii V; the last V leads back into the first bar.
constexpr Chord kC{48, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {60, 64, 69}}, kF{41, {60, 65, 69}},
    kDm{50, {62, 65, 69}};
// One chord per bar, indexed by the bar number.
const Chord kChords[kBars] = {kC, kG, kAm, kF, kC, kG, kF, kG, kAm, kF, kC, kG, kAm, kF, kDm, kG};

// `bar` and `beat` count from 0. `beats` is the written length, which only stretches the decay of
// the mallet; it does not cut the note off.
struct Note {
  int bar;
  double beat;
  int pitch;
  double beats;
};
// Every bar adds up to four beats except the last, which stops after 3.5 and leaves a short breath
// before the loop returns.
const std::vector<Note>& Melody() {
  static const std::vector<Note> notes = {
      {0, 0, 76, 1},    {0, 1, 79, .5},     {0, 1.5, 81, .5}, {0, 2, 79, 1},     {0, 3, 76, .5},   {0, 3.5, 74, .5},
      {1, 0, 74, 1.5},  {1, 1.5, 71, .5},   {1, 2, 74, 1},    {1, 3, 79, 1},     {2, 0, 81, 1},    {2, 1, 79, .5},
      {2, 1.5, 76, .5}, {2, 2, 81, 1},      {2, 3, 84, 1},    {3, 0, 81, 1.5},   {3, 1.5, 79, .5}, {3, 2, 77, 1.5},
      {3, 3.5, 74, .5}, {4, 0, 76, .5},     {4, .5, 79, .5},  {4, 1, 84, 1.5},   {4, 2.5, 83, .5}, {4, 3, 81, .5},
      {4, 3.5, 79, .5}, {5, 0, 79, 1},      {5, 1, 86, 1},    {5, 2, 83, 1.5},   {5, 3.5, 81, .5}, {6, 0, 81, 1},
      {6, 1, 77, .5},   {6, 1.5, 81, .5},   {6, 2, 84, 1},    {6, 3, 81, 1},     {7, 0, 79, 1.5},  {7, 1.5, 74, .5},
      {7, 2, 79, .5},   {7, 2.5, 81, .5},   {7, 3, 83, 1},    {8, 0, 84, 1.5},   {8, 1.5, 81, .5}, {8, 2, 76, 1},
      {8, 3, 81, 1},    {9, 0, 81, 1},      {9, 1, 79, .5},   {9, 1.5, 77, .5},  {9, 2, 84, 2},    {10, 0, 79, 1},
      {10, 1, 76, .5},  {10, 1.5, 79, .5},  {10, 2, 84, 1},   {10, 3, 88, 1},    {11, 0, 86, 1.5}, {11, 1.5, 83, .5},
      {11, 2, 79, 2},   {12, 0, 88, 1},     {12, 1, 84, .5},  {12, 1.5, 81, .5}, {12, 2, 84, 1},   {12, 3, 81, 1},
      {13, 0, 81, 1},   {13, 1, 84, 1},     {13, 2, 81, .5},  {13, 2.5, 79, .5}, {13, 3, 77, 1},   {14, 0, 77, 1},
      {14, 1, 81, .5},  {14, 1.5, 86, 1.5}, {14, 3, 84, 1},   {15, 0, 83, 1},    {15, 1, 79, .5},  {15, 1.5, 77, .5},
      {15, 2, 74, 1.5},
  };
  return notes;
}

// For example At(1, 1.5) is 5.5 beats, about 3.06 s.
double At(int bar, double beat) { return (bar * 4 + beat) * kBeat; }

// The buses must share rate and length, since RenderMusic adds them sample by sample.
Signal Bus() { return Signal(kMusicRate, kLength, true); }

void AddLead(Signal& lead, Signal& glock) {
  for (const Note& n : Melody()) {
    const double t = At(n.bar, n.beat);
    // Longer notes ring longer: half a beat decays over 0.625 s, two beats over 1.15 s.
    AddMallet(lead, t, Marimba(Midi(n.pitch), 0.5, 0.45 + 0.35 * n.beats));
    // The second half brightens with a glockenspiel an octave up.
    if (n.bar >= 8)
      AddMallet(glock, t,
                Mallet{Midi(n.pitch + 12), 0.16, 0.0008, {{1.0, 1.0, 0.7}, {2.76, 0.25, 0.25}, {5.4, 0.08, 0.1}}});
  }
}

void AddHarmony(Signal& chords, Signal& pad) {
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar];
    for (int tone : c.tones) {
      // Off-beat plucks, like a strummed ukulele.
      for (double beat : {0.5, 1.5, 2.5, 3.5})
        AddMallet(chords, At(bar, beat),
                  Mallet{Midi(tone), 0.2, 0.002, {{1, 1, 0.3}, {2, 0.35, 0.14}, {3, 0.15, 0.07}}});
      // The tone holds until 0.1 s before the bar ends and its 0.45 s release runs into the next
      // chord's attack, so the chords cross over without a gap.
      AddTone(pad, At(bar, 0), Tone{Midi(tone), 0.06, 4 * kBeat - 0.1, 0.25, 0.45, 0.3, 0, 0.004, 0, 5, 5});
    }
  }
}

void AddBass(Signal& bass) {
  struct Step {
    double beat;
    int interval;
    double decay;
  };
  // Intervals are semitones above the chord's root: over C (48) the bar plays 48, 48, 55, 60, 55.
  const Step pattern[] = {{0, 0, 0.7}, {1.5, 0, 0.35}, {2, 7, 0.6}, {3, 12, 0.3}, {3.5, 7, 0.3}};
  for (int bar = 0; bar < kBars; ++bar) {
    for (const Step& s : pattern) {
      const double f = Midi(kChords[bar].bass + s.interval);
      AddMallet(bass, At(bar, s.beat),
                Mallet{f, 0.35, 0.004, {{1, 1, s.decay}, {2, 0.5, s.decay * 0.6}, {3, 0.2, s.decay * 0.4}}});
    }
  }
}

void AddDrums(Signal& drums) {
  for (int bar = 0; bar < kBars; ++bar) {
    std::vector<double> kicks = {0, 2};
    if (bar % 4 == 3) kicks.push_back(2.5);  // a push into every fourth bar's turnaround
    for (double beat : kicks) AddChirp(drums, At(bar, beat), Chirp{120, 48, 0.06, 0.45, Envelope{0.002, 0, 0.18}});
    for (double beat : {1.0, 3.0}) {
      // Bar and beat give each hit its own seed, 2001 to 2063, apart from the shaker's 3000 to
      // 3255. No two hits share the same noise, yet each run repeats them exactly.
      const auto seed = static_cast<uint64_t>(2000 + bar * 4 + static_cast<int>(beat));
      AddNoise(drums, At(bar, beat), NoiseBurst{2200, 2200, 1.4, Svf::Mode::Band, 0.7, Envelope{0.001, 0, 0.09}, seed});
    }
    // A shaker on sixteenths, leaning on the off-beats.
    for (int step = 0; step < 16; ++step) {
      // Steps 2, 6, 10 and 14 are the off-beat eighths and get 0.3; the beats get 0.18 and the odd
      // sixteenths 0.13.
      const double gain = step % 4 == 2 ? 0.3 : step % 2 == 0 ? 0.18 : 0.13;
      const auto seed = static_cast<uint64_t>(3000 + bar * 16 + step);
      AddNoise(drums, At(bar, step * 0.25),
               NoiseBurst{6500, 6500, 0.7, Svf::Mode::High, gain, Envelope{0.004, 0, 0.05}, seed});
    }
  }
}

}  // namespace

Signal RenderMusic() {
  Signal lead = Bus(), glock = Bus(), chords = Bus(), pad = Bus(), bass = Bus(), drums = Bus();
  AddLead(lead, glock);
  AddHarmony(chords, pad);
  AddBass(bass);
  AddDrums(drums);
  AddEcho(lead, 0.75 * kBeat, 0.3, 0.25, 0.4);  // a dotted-eighth echo on the tune
  AddEcho(glock, 0.75 * kBeat, 0.3, 0.3, 0.4);

  Signal mix = Bus();
  for (const Signal* bus : {&lead, &glock, &chords, &pad, &bass, &drums}) mix.Add(0, bus->samples());
  AddReverb(mix, 1.2, 1.2, 0.12);
  // A gentle saturation rounds off the peaks where kick, bass and tune meet, so the tune sits
  // louder under the same headroom.
  float peak = 0;
  for (float v : mix.samples()) peak = std::max(peak, std::abs(v));
  // Dividing by the peak bounds the input of tanh to 1.2 either way, so the curve bends equally at
  // any mix level. A sample at half the peak comes out at about 0.64 of the new peak. A silent mix
  // is skipped, as it would divide by zero.
  if (peak > 0)
    for (float& v : mix.samples()) v = static_cast<float>(std::tanh(1.2 * v / peak));
  // Has to follow the saturation, which changes the peak. The mix is looped, so no fades are
  // applied.
  Finish(mix, -3);
  return mix;
}

}  // namespace engine::soundgen
