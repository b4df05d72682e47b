/*
 * Builds sounds from sines, frequency modulation and filtered noise, and shapes them with echo,
 * reverb and a final normalising step. The voices render an event into a buffer of their own and
 * mix it in through Signal::Add, which wraps around a looped signal and cuts at the ends of a
 * one-shot. The noise bed, echo and reverb go through Run, which prepares the filter state for a
 * loop. Finish belongs last, as anything added later would upset its peak and silent edges. Noise
 * is seeded, so equal calls give equal samples.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::soundgen {

namespace {

constexpr double kPi = kTau / 2;
constexpr double kLn1000 = 6.907755278982137;  // 60 dB

// Partials above this fraction of the rate would fold back as noise: they are left out.
bool Audible(double frequency, int rate) { return frequency > 0 && frequency < 0.45 * rate; }

// Rises from 0 to 1 with no slope at either end, so fades built on it have no corner; x outside 0
// to 1 is clamped.
double RaisedCosine(double x) { return 0.5 - 0.5 * std::cos(kPi * std::clamp(x, 0.0, 1.0)); }

// Runs a stateful filter over the signal in place. A looped signal first feeds the filter the
// last `warmSeconds` of itself (repeated if shorter), so that the filter starts in the state the
// end of the loop leaves it in.
template <class Step>
void Run(Signal& s, double warmSeconds, Step&& step) {
  std::vector<float>& x = s.samples();
  const size_t n = x.size();
  if (n == 0) return;
  if (s.looped()) {
    const auto warm = static_cast<size_t>(std::ceil(std::max(0.0, warmSeconds) * s.rate()));
    // The partial pass comes first so that warming always ends on the last sample. With n = 100
    // and warm = 250 it runs 50 to 99, then two full passes. The results are dropped and the
    // samples stay untouched until the final loop.
    for (size_t i = n - warm % n; i < n; ++i) step(x[i]);
    for (size_t pass = 0; pass < warm / n; ++pass)
      for (size_t i = 0; i < n; ++i) step(x[i]);
  }
  float* data = x.data();
  // The output overwrites the input, so a step that needs earlier samples must remember them
  // itself.
  for (size_t i = 0; i < n; ++i) data[i] = static_cast<float>(step(data[i]));
}

// A delay line read and written at one moving position.
class DelayLine {
 public:
  // At least one cell, so that Read and Write stay valid when the delay rounds to zero frames.
  explicit DelayLine(long long frames) : line_(static_cast<size_t>(std::max<long long>(1, frames)), 0.0) {}
  double Read() const { return line_[pos_]; }
  // Read before Write in each step: the cell then still holds the value from one full line length
  // ago. Writing first would shorten the delay by a frame.
  void Write(double v) {
    line_[pos_] = v;
    if (++pos_ == line_.size()) pos_ = 0;
  }

 private:
  std::vector<double> line_;
  size_t pos_ = 0;
};

}  // namespace

// Note 69 is 440 Hz and twelve notes double the frequency, so 81 is 880 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

Signal::Signal(int rate, double seconds, bool looped)
    : rate_(rate), looped_(looped), samples_(static_cast<size_t>(std::max(0.0, std::round(seconds * rate)))) {}

long long Signal::Frame(double seconds) const { return std::llround(seconds * rate_); }

void Signal::Add(long long first, const std::vector<float>& values) {
  const auto n = static_cast<long long>(samples_.size());
  if (n == 0) return;
  float* out = samples_.data();
  const float* in = values.data();
  const auto count = static_cast<long long>(values.size());
  if (looped_) {
    // The remainder of a negative number is negative in C++, hence the second step: first = -3
    // with n = 10 gives 7. An empty signal has returned already, so n is not zero here.
    long long at = ((first % n) + n) % n;
    // Values longer than the loop go round again and pile up on themselves, so a long tail is kept
    // whole.
    for (long long i = 0; i < count; ++i) {
      out[at] += in[i];
      if (++at == n) at = 0;
    }
    return;
  }
  // A negative start skips the head of the values: first = -3 begins with in[3] at out[0].
  // Whatever passes the end is dropped.
  for (long long i = std::max(0ll, -first); i < count && first + i < n; ++i) out[first + i] += in[i];
}

// Only unsigned 64-bit arithmetic, whose overflow wraps by definition, so a seed gives the same
// sequence on every platform.
uint64_t Noise::Next() {  // splitmix64
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits scaled by 2^-53 fill a double exactly and stay below 1. Callers that cast
// Range(0, 6) to an array index rely on never getting 6.
double Noise::Value() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Noise::Range(double lo, double hi) { return lo + (hi - lo) * Value(); }

// `decay` is the time to fall 60 dB, but the tail runs on to 80 dB: a decay of 0.3 s lasts 0.4 s.
double Envelope::Length() const { return attack + hold + decay * 80.0 / 60.0; }

// `factor_` is the gain per frame that multiplies up to 1/1000 over `decay` seconds. The floor of
// 0.1 ms prevents a division by zero, and `fade_` is at least one frame for the same reason.
EnvelopeSteps::EnvelopeSteps(const Envelope& e, int rate)
    : attackEnd_(std::llround(e.attack * rate)),
      holdEnd_(std::llround((e.attack + e.hold) * rate)),
      frames_(std::llround(e.Length() * rate)),
      fade_(std::max(1ll, std::llround(0.005 * rate))),
      factor_(std::exp(-kLn1000 / (std::max(e.decay, 1e-4) * rate))) {}

double EnvelopeSteps::Next() {
  if (i_ >= frames_) return 0;
  double v;
  // With no attack this branch is never entered, so the division cannot meet a zero.
  if (i_ < attackEnd_) {
    v = RaisedCosine(static_cast<double>(i_) / attackEnd_);
  } else if (i_ < holdEnd_) {
    v = 1;
  } else {
    v = level_;
    level_ *= factor_;
  }
  const long long left = frames_ - i_;
  ++i_;
  // The last 5 ms also fall in a straight line, so that the cut at the end leaves no step. After
  // `frames_` calls the result stays 0.
  return left < fade_ ? v * static_cast<double>(left) / fade_ : v;
}

// The cutoff is kept below half the rate, where the tangent would run to infinity. The filter's
// memory is left alone, so the cutoff can be moved while sound is running, as AddNoise does.
void Svf::Set(double cutoff, double q, int rate) {
  const double g = std::tan(kPi * std::clamp(cutoff, 10.0, 0.49 * rate) / rate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

// One update yields all the responses: v1 is the band output, v2 the low one, and the high one is
// what remains of the input. The two stored values carry the state, so samples must come in order.
float Svf::Process(float x, Mode mode) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  switch (mode) {
    case Mode::Low:
      return static_cast<float>(v2);
    case Mode::Band:
      return static_cast<float>(v1);
    case Mode::High:
      return static_cast<float>(x - k_ * v1 - v2);
  }
  return 0;
}

void AddMallet(Signal& s, double start, const Mallet& m) {
  // The buffer fits the slowest partial; the others stop earlier and leave the rest untouched.
  long long frames = 0;
  for (const Partial& p : m.partials)
    frames = std::max(frames, EnvelopeSteps(Envelope{m.attack, 0, p.decay}, s.rate()).frames());
  std::vector<float> out(static_cast<size_t>(frames), 0.0f);
  for (const Partial& p : m.partials) {
    const double f = m.frequency * p.ratio;
    if (!Audible(f, s.rate())) continue;
    EnvelopeSteps env(Envelope{m.attack, 0, p.decay}, s.rate());
    // A rotating phasor: exact enough for a few seconds and far cheaper than sin per sample.
    const double w = kTau * f / s.rate();
    const double cw = std::cos(w), sw = std::sin(w), gain = m.gain * p.gain;
    // Starting at angle zero makes each partial begin on a zero crossing.
    double re = 1, im = 0;
    float* o = out.data();
    for (long long i = 0; i < env.frames(); ++i) {
      o[i] += static_cast<float>(gain * env.Next() * im);
      const double r = re * cw - im * sw;
      im = re * sw + im * cw;
      re = r;
    }
  }
  s.Add(s.Frame(start), out);
}

// Higher partials die sooner, as on a wooden bar. At 440 Hz they lie at 440, about 1729 and 4180
// Hz.
Mallet Marimba(double frequency, double gain, double decay) {
  return Mallet{frequency, gain, 0.0015, {{1.0, 1.0, decay}, {3.93, 0.28, decay * 0.3}, {9.5, 0.07, decay * 0.12}}};
}

void AddBell(Signal& s, double start, const Bell& b) {
  if (!Audible(b.frequency, s.rate())) return;
  EnvelopeSteps env(b.envelope, s.rate());
  std::vector<float> out(static_cast<size_t>(env.frames()));
  // A modulator too high for the rate is switched off, which leaves a plain sine.
  const double index = Audible(b.frequency * b.ratio, s.rate()) ? b.index : 0.0;
  // The modulation depth shrinks to about 5% over the decay time, so the bell starts bright and
  // ends close to a pure tone.
  const double indexFall = std::exp(-3.0 / (b.envelope.decay * s.rate()));
  const double wc = kTau * b.frequency / s.rate(), wm = wc * b.ratio;
  double depth = index;
  for (size_t i = 0; i < out.size(); ++i) {
    const double n = static_cast<double>(i);
    out[i] = static_cast<float>(b.gain * env.Next() * std::sin(wc * n + depth * std::sin(wm * n)));
    depth *= indexFall;
  }
  s.Add(s.Frame(start), out);
}

void AddChirp(Signal& s, double start, const Chirp& c) {
  EnvelopeSteps env(c.envelope, s.rate());
  std::vector<float> out(static_cast<size_t>(env.frames()));
  const long long glideFrames = std::max(1ll, s.Frame(c.glide));
  // A constant ratio per frame glides evenly in pitch: from 500 to 1100 Hz the midpoint is about
  // 742 Hz, not 800. Both ends must be above zero.
  const double step = std::pow(c.to / c.from, 1.0 / static_cast<double>(glideFrames));
  double f = c.from, phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double e = env.Next();
    // Beyond the audible range the sample stays silent while the phase keeps advancing, so the
    // tone returns without a jump.
    if (Audible(f, s.rate())) out[i] = static_cast<float>(c.gain * e * std::sin(phase));
    phase = std::fmod(phase + kTau * f / s.rate(), kTau);
    if (static_cast<long long>(i) < glideFrames) f *= step;
  }
  s.Add(s.Frame(start), out);
}

void AddNoise(Signal& s, double start, const NoiseBurst& n) {
  EnvelopeSteps env(n.envelope, s.rate());
  std::vector<float> out(static_cast<size_t>(env.frames()));
  Noise noise(n.seed);
  Svf filter;
  // The cutoff moves geometrically, reset every few samples: tan() per sample is not needed.
  constexpr int kEvery = 8;
  // Spread over the whole burst: 4000 frames make 500 updates, each moving the cutoff by the 500th
  // root of to / from. Equal ends give a step of 1.
  const double step = std::pow(n.to / n.from, kEvery / std::max(1.0, static_cast<double>(out.size())));
  double cutoff = n.from;
  for (size_t i = 0; i < out.size(); ++i) {
    if (i % kEvery == 0) {
      filter.Set(cutoff, n.q, s.rate());
      cutoff *= step;
    }
    out[i] = static_cast<float>(n.gain * env.Next() * filter.Process(noise.White(), n.mode));
  }
  s.Add(s.Frame(start), out);
}

void AddNoiseBed(Signal& s, double cutoff, double q, Svf::Mode mode, double gain, uint64_t seed) {
  Signal bed(s.rate(), s.seconds(), s.looped());
  Noise noise(seed);
  for (float& v : bed.samples()) v = noise.White();
  Svf filter;
  filter.Set(cutoff, q, s.rate());
  // Without the warm-up a looped bed would start from an empty filter and the seam would be heard.
  Run(bed, 1.0, [&](float x) { return gain * filter.Process(x, mode); });
  s.Add(0, bed.samples());
}

namespace {

double ToneEnvelope(const Tone& t, double time) {
  return time < t.attack   ? RaisedCosine(time / t.attack)
         : time < t.length ? 1.0
                           : 1 - RaisedCosine((time - t.length) / t.release);
}

// A tone whose colour never changes is one fixed waveform: read from a table, it costs far less
// than summing its harmonics every sample.
void AddSteadyTone(Signal& s, double start, const Tone& t) {
  const int rate = s.rate();
  constexpr size_t kTable = 4096;
  std::vector<float> out(static_cast<size_t>(s.Frame(t.length + t.release)));
  // The second voice, slightly off pitch, beats against the first. Dividing by the voice count
  // keeps the level the same.
  const int voices = t.detune != 0 ? 2 : 1;
  for (int v = 0; v < voices; ++v) {
    const double f = t.frequency * (v == 0 ? 1.0 : 1.0 + t.detune);
    // Only harmonics below 0.45 of the rate are summed, so high notes get fewer of them.
    const int count = std::min(t.harmonics, static_cast<int>(0.45 * rate / f));
    // The extra entry repeats the first one, so interpolation can read at + 1 from the last
    // position without wrapping.
    std::vector<double> table(kTable + 1, 0.0);
    double weight = 1;
    for (int h = 1; h <= count; ++h, weight *= t.brightness)
      for (size_t i = 0; i <= kTable; ++i)
        table[i] += weight / h * std::sin(kTau * h * static_cast<double>(i) / kTable);
    const double* wave = table.data();
    const double step = f / rate * kTable;
    double phase = 0;
    float* o = out.data();
    for (size_t i = 0; i < out.size(); ++i) {
      const auto at = static_cast<size_t>(phase);
      const double frac = phase - static_cast<double>(at);
      const double value = wave[at] + frac * (wave[at + 1] - wave[at]);
      o[i] += static_cast<float>(t.gain * ToneEnvelope(t, static_cast<double>(i) / rate) * value / voices);
      phase += step;
      if (phase >= kTable) phase -= kTable;
    }
  }
  s.Add(s.Frame(start), out);
}

}  // namespace

void AddTone(Signal& s, double start, const Tone& t) {
  if (t.vibratoDepth == 0 && t.blare == 0) return AddSteadyTone(s, start, t);
  // A moving colour or pitch: the harmonics are summed afresh every sample.
  const int rate = s.rate();
  std::vector<float> out(static_cast<size_t>(s.Frame(t.length + t.release)));
  const int voices = t.detune != 0 ? 2 : 1;
  const double ratio[2] = {1.0, 1.0 + t.detune};
  // The extra brightness falls to 1/e in one attack time, giving a brassy start that mellows.
  const double blareFall = std::exp(-1.0 / (std::max(t.attack, 0.001) * rate));
  double blare = t.blare;
  double phase[2] = {0, 0};
  for (size_t i = 0; i < out.size(); ++i) {
    const double time = static_cast<double>(i) / rate;
    // Held below 1 so that each harmonic is weaker than the one before, however strong the blare.
    const double bright = std::min(0.95, t.brightness + blare);
    blare *= blareFall;
    const double bend = 1 + t.vibratoDepth * std::sin(kTau * t.vibratoRate * time);
    double sum = 0;
    for (int v = 0; v < voices; ++v) {
      const double f = t.frequency * ratio[v] * bend;
      const double sp = std::sin(phase[v]), cp2 = 2 * std::cos(phase[v]);
      phase[v] = std::fmod(phase[v] + kTau * f / rate, kTau);
      // sin(n p) by the Chebyshev recurrence: one sine per sample for every harmonic.
      const int count = std::min(t.harmonics, static_cast<int>(0.45 * rate / f));
      // Starts from sin 0 = 0 and sin p. At p = 90 degrees the harmonics come out as 1, 0, -1, as
      // they should.
      double prev = 0, cur = sp, weight = 1;
      for (int h = 1; h <= count; ++h) {
        sum += weight / h * cur;
        const double next = cp2 * cur - prev;
        prev = cur;
        cur = next;
        weight *= bright;
      }
    }
    out[i] = static_cast<float>(t.gain * ToneEnvelope(t, time) * sum / voices);
  }
  s.Add(s.Frame(start), out);
}

void AddEcho(Signal& s, double delay, double feedback, double mix, double damping) {
  DelayLine line(s.Frame(delay));
  double low = 0;
  // Echoes fall by `feedback` each round: warm up until they are inaudible.
  const double warm = delay * std::log(1e-5) / std::log(std::clamp(feedback, 0.01, 0.95));
  // `warm` counts the rounds until an echo falls to 1e-5: feedback 0.3 takes about 9.6 rounds, so
  // a delay of 0.417 s warms for about 4 s.
  Run(s, warm, [&](float x) {
    const double out = line.Read();
    // The low-pass sits inside the feedback path, so each repeat is duller than the last. A
    // damping of 0 leaves the repeats unfiltered.
    low += (1 - damping) * (out - low);
    line.Write(x + feedback * low);
    return x + mix * out;
  });
}

void AddReverb(Signal& s, double size, double decay, double mix) {
  // Unequal lengths keep the repeats of the four combs from falling together and ringing at one
  // pitch.
  const double combMs[4] = {29.7, 37.1, 41.1, 43.7};
  std::vector<DelayLine> combs, passes;
  double gains[4], lows[4] = {0, 0, 0, 0};
  for (int c = 0; c < 4; ++c) {
    const double seconds = combMs[c] * size / 1000;
    combs.emplace_back(s.Frame(seconds));
    // Chosen so that each comb loses 60 dB in `decay` seconds: 29.7 ms at a decay of 0.6 s gives
    // about 0.71 per pass. `decay` must be above zero.
    gains[c] = std::pow(10.0, -3.0 * seconds / decay);
  }
  passes.emplace_back(s.Frame(0.005));
  passes.emplace_back(s.Frame(0.0017));
  Run(s, decay * 1.5, [&](float x) {
    double wet = 0;
    for (int c = 0; c < 4; ++c) {
      const double out = combs[static_cast<size_t>(c)].Read();
      lows[c] += 0.6 * (out - lows[c]);  // highs die first, as in a room
      combs[static_cast<size_t>(c)].Write(x + gains[c] * lows[c]);
      wet += out;
    }
    wet *= 0.25;
    // Two all-pass stages smear the separate echoes into a denser tail without favouring a
    // frequency. The reference matters, as a copy would lose the delay line's contents at every
    // sample.
    for (DelayLine& a : passes) {
      const double delayed = a.Read();
      const double in = wet + 0.6 * delayed;
      a.Write(in);
      wet = delayed - 0.6 * in;
    }
    return x + mix * wet;
  });
}

void Finish(Signal& s, double peakDb, double fadeIn, double fadeOut) {
  std::vector<float>& x = s.samples();
  if (x.empty()) return;
  const size_t n = x.size();
  std::vector<double> window(n, 1.0);
  if (!s.looped()) {
    const double inFrames = std::max(1.0, fadeIn * s.rate()), outFrames = std::max(1.0, fadeOut * s.rate());
    for (size_t i = 0; i < n; ++i) {
      const double fromEnd = static_cast<double>(n - 1 - i);
      // Both factors reach 0 at their own edge, so the first and last samples of a one-shot become
      // exactly zero. A loop keeps a window of ones.
      window[i] = RaisedCosine(static_cast<double>(i) / inFrames) * RaisedCosine(fromEnd / outFrames);
    }
  }
  // Taking the weighted mean out under the same window leaves the mean zero and the edges silent.
  double weighted = 0, weights = 0;
  for (size_t i = 0; i < n; ++i) {
    weighted += window[i] * x[i];
    weights += window[i];
  }
  const double offset = weights > 0 ? weighted / weights : 0.0;
  double peak = 0;
  for (size_t i = 0; i < n; ++i) {
    // The window array now takes over the result in double precision; its weights are no longer
    // needed.
    window[i] *= x[i] - offset;
    peak = std::max(peak, std::abs(window[i]));
  }
  // A peak of -3 dB is about 0.708 of full scale. Pure silence gets gain 0 instead of a division
  // by zero.
  const double gain = peak > 0 ? std::pow(10.0, peakDb / 20) / peak : 0.0;
  for (size_t i = 0; i < n; ++i) x[i] = static_cast<float>(window[i] * gain);
}

double PeakDb(const Signal& s) {
  float peak = 0;
  for (float v : s.samples()) peak = std::max(peak, std::abs(v));
  // Silence has no finite level in decibels, so -200 stands for it.
  return peak > 0 ? 20 * std::log10(peak) : -200.0;
}

}  // namespace engine::soundgen
