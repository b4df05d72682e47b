#pragma once
// Building blocks of the generated sounds: a mono signal, seeded noise, voices, filters, effects.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::soundgen {

inline constexpr double kTau = 6.283185307179586;

double Midi(double note);  // frequency of a MIDI note number (69 = A4 = 440 Hz)

// A mono signal. A looped one wraps whatever runs past its end back onto its start, so that it
// repeats without a seam.
class Signal {
 public:
  Signal(int rate, double seconds, bool looped = false);

  int rate() const { return rate_; }
  bool looped() const { return looped_; }
  size_t size() const { return samples_.size(); }
  double seconds() const { return static_cast<double>(samples_.size()) / rate_; }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }

  long long Frame(double seconds) const;
  // Adds `values` from frame `first` on; what runs past either end is dropped, or wrapped
  // round when looped.
  void Add(long long first, const std::vector<float>& values);

 private:
  int rate_;
  bool looped_;
  std::vector<float> samples_;
};

// Seeded white noise: the same seed gives the same sounds on every run.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Value();                      // [0, 1)
  double Range(double lo, double hi);  // [lo, hi)
  float White() { return static_cast<float>(Range(-1.0, 1.0)); }

 private:
  uint64_t state_;
};

// A smooth rise, an optional hold at full level, then an exponential fall.
struct Envelope {
  double attack = 0.002;
  double hold = 0;
  double decay = 0.3;     // seconds to fall 60 dB
  double Length() const;  // to about -80 dB, where it ends with a short fade
};

// Steps through an envelope one sample at a time (an exponential by multiplication, not exp()).
class EnvelopeSteps {
 public:
  EnvelopeSteps(const Envelope& e, int rate);
  long long frames() const { return frames_; }
  double Next();

 private:
  long long i_ = 0, attackEnd_, holdEnd_, frames_, fade_;
  double level_ = 1, factor_;
};

// State-variable filter (trapezoidal); stays stable while its cutoff moves every sample.
class Svf {
 public:
  enum class Mode { Low, Band, High };
  void Set(double cutoff, double q, int rate);
  float Process(float x, Mode mode);

 private:
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
  double ic1_ = 0, ic2_ = 0;
};

// One sine component of a struck tone.
struct Partial {
  double ratio;
  double gain;
  double decay;  // seconds to fall 60 dB
};

// A struck tone (marimba bar, glockenspiel, pluck): sine partials that each die away on their own.
struct Mallet {
  double frequency = 440;
  double gain = 1;
  double attack = 0.002;
  std::vector<Partial> partials;
};
void AddMallet(Signal& s, double start, const Mallet& m);
// Marimba-like bar: strong fundamental, the bar's fourth and tenth overtones fading fast.
Mallet Marimba(double frequency, double gain, double decay);

// A two-operator FM bell whose brightness fades faster than its loudness.
struct Bell {
  double frequency = 1000;
  double gain = 1;
  double ratio = 3.5;  // modulator / carrier
  double index = 2;    // modulation depth at the strike
  Envelope envelope{0.001, 0, 0.5};
};
void AddBell(Signal& s, double start, const Bell& b);

// A gliding sine: a bubble's resonance, a plop, a drum's body.
struct Chirp {
  double from = 440;
  double to = 440;
  double glide = 0.05;  // seconds from `from` to `to`, exponentially
  double gain = 1;
  Envelope envelope{0.002, 0, 0.1};
};
void AddChirp(Signal& s, double start, const Chirp& c);

// Noise through a filter whose cutoff moves from `from` to `to` over the envelope's length.
struct NoiseBurst {
  double from = 1000;
  double to = 1000;
  double q = 0.7;
  Svf::Mode mode = Svf::Mode::Band;
  double gain = 1;
  Envelope envelope{0.002, 0, 0.1};
  uint64_t seed = 1;
};
void AddNoise(Signal& s, double start, const NoiseBurst& n);
// A steady filtered noise over the whole signal (a water bed); seamless on a looped signal.
void AddNoiseBed(Signal& s, double cutoff, double q, Svf::Mode mode, double gain, uint64_t seed);

// A held tone of harmonics (brass, pad, soft lead): harmonic n weighs brightness^(n-1) / n.
struct Tone {
  double frequency = 440;
  double gain = 1;
  double length = 0.5;  // until the release starts
  double attack = 0.02;
  double release = 0.1;
  double brightness = 0.5;
  double blare = 0;         // extra brightness at the onset, gone after three attacks
  double detune = 0;        // a second voice this fraction sharp, for width
  double vibratoDepth = 0;  // fraction of the frequency
  double vibratoRate = 5;
  int harmonics = 8;
};
void AddTone(Signal& s, double start, const Tone& t);

// A feedback echo mixed in; on a looped signal the echoes of the end come back at the start.
void AddEcho(Signal& s, double delay, double feedback, double mix, double damping);
// A small room (four combs, two all-passes), mixed in.
void AddReverb(Signal& s, double size, double decay, double mix);

// Removes any DC offset, fades a one-shot's edges to silence and scales the peak to `peakDb`.
void Finish(Signal& s, double peakDb, double fadeIn = 0.002, double fadeOut = 0.015);
double PeakDb(const Signal& s);

}  // namespace engine::soundgen
