// The synthesiser's building blocks, the step sequencer and the WAVE writer.
#include "sound/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace synth {

// Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
double MidiHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

float Noise::Next() {
  return Uniform() * 2.0f - 1.0f;
}

// The shifts would leave a state of zero at zero for good, which is why the constructor swaps a
// zero seed for 1.
float Noise::Uniform() {
  // xorshift32: small, fast and the same on every machine.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the result can reach 0 but stays below 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

namespace {
// The correction that rounds off a step in a waveform, t the phase and dt the phase step.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
} // namespace

float Osc::Next(double hz) {
  // A step of at most half a cycle lets the single subtraction below bring the phase back under 1.
  const double dt = std::clamp(hz / kRate, 0.0, 0.5);
  const double t = phase_;
  double v = 0;
  switch (wave_) {
  case Wave::Sine:
    v = std::sin(2.0 * kPi * t);
    break;
  case Wave::Triangle:
    v = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
    break;
  case Wave::Saw:
    // The saw drops from 1 to -1 at the wrap, so the correction is subtracted; at t = 0 the value
    // becomes 0, midway through the jump.
    v = 2.0 * t - 1.0 - PolyBlep(t, dt);
    break;
  case Wave::Square: {
    v = t < width_ ? 1.0 : -1.0;
    v += PolyBlep(t, dt);
    // Shifts the phase so that the falling edge at width_ lands on 0, where PolyBlep expects its
    // step; the + 1.0 keeps the argument of fmod from going negative.
    v -= PolyBlep(std::fmod(t + 1.0 - width_, 1.0), dt);
    break;
  }
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(v);
}

float Adsr(double t, double gate, double attack, double decay, double sustain, double release) {
  // The level while the note is held. A zero attack or decay makes its branch unreachable, so its
  // division never runs.
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < 0) return 0;
  if (t < gate) return static_cast<float>(held(t));
  // The release starts from the level reached at the gate, not from sustain, so a short note
  // doesn't jump: with attack 0.1 and gate 0.05 it falls from 0.5. The squared curve is down to a
  // quarter of that halfway through.
  const double end = held(gate);
  const double r = (t - gate) / release;
  return r >= 1.0 ? 0.0f : static_cast<float>(end * (1.0 - r) * (1.0 - r));
}

float Decay(double t, double tau) {
  return t < 0 ? 0.0f : static_cast<float>(std::exp(-t / tau));
}

float AttackDecay(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return Decay(t - attack, tau);
}

float OnePole::LowPass(float x, double hz) {
  // The share of the distance to the input covered in one sample; it nears 1 as the cutoff rises.
  const float a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * hz / kRate));
  z_ += a * (x - z_);
  return z_;
}

// Returns what the low-pass leaves over. It advances the same z_, so an object should filter one
// signal and be called once per sample.
float OnePole::HighPass(float x, double hz) {
  return x - LowPass(x, hz);
}

Svf::Out Svf::Process(float x, double hz, double q) {
  // The tangent runs to infinity at half the sample rate, so the cutoff is held to 0.45 of the
  // rate, 9922.5 Hz.
  const double g = std::tan(kPi * std::clamp(hz, 10.0, 0.45 * kRate) / kRate);
  const double k = 1.0 / q;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // The two integrator states carried to the next sample; they must be updated after v1 and v2
  // have been worked out from the old ones.
  ic1_ = static_cast<float>(2.0 * v1 - ic1_);
  ic2_ = static_cast<float>(2.0 * v2 - ic2_);
  return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k * v1 - v2)};
}

void Mix(Buffer& out, const Buffer& src, int64_t start, float gain, bool wrap) {
  if (out.empty() && wrap) return;
  // Only a one-shot grows. A loop keeps its length, since that length is what the wrap counts in.
  if (!wrap && start + static_cast<int64_t>(src.size()) > static_cast<int64_t>(out.size()))
    out.resize(static_cast<size_t>(start) + src.size(), 0.0f);
  const int64_t n = static_cast<int64_t>(out.size());
  for (size_t i = 0; i < src.size(); ++i) {
    // With n = 100 and start = 90, source sample 10 lands on 0. The second modulo below handles
    // negative positions: -3 becomes 97. Without wrap, samples before the start are dropped.
    int64_t j = start + static_cast<int64_t>(i);
    if (wrap)
      j = ((j % n) + n) % n;
    else if (j < 0)
      continue;
    out[static_cast<size_t>(j)] += src[i] * gain;
  }
}

float Peak(const Buffer& b) {
  float p = 0;
  for (float v : b)
    p = std::max(p, std::fabs(v));
  return p;
}

float Rms(const Buffer& b) {
  if (b.empty()) return 0;
  double s = 0;
  for (float v : b)
    s += double(v) * v;
  return static_cast<float>(std::sqrt(s / b.size()));
}

void Scale(Buffer& b, float gain) {
  for (float& v : b)
    v *= gain;
}

void Normalize(Buffer& b, float peak) {
  const float p = Peak(b);
  // A silent buffer has no peak to scale by and stays as it is.
  if (p > 0) Scale(b, peak / p);
}

void SoftClip(Buffer& b, float drive) {
  // Dividing by this keeps full scale at 1 while quieter samples rise: with drive 2, 0.5 becomes
  // about 0.79.
  const float norm = std::tanh(drive);
  for (float& v : b)
    v = std::tanh(drive * v) / norm;
}

void FadeIn(Buffer& b, double seconds) {
  const size_t n = std::min(b.size(), static_cast<size_t>(Samples(seconds)));
  for (size_t i = 0; i < n; ++i)
    b[i] *= static_cast<float>(i) / n;
}

void FadeOut(Buffer& b, double seconds) {
  const size_t n = std::min(b.size(), static_cast<size_t>(Samples(seconds)));
  for (size_t i = 0; i < n; ++i)
    b[b.size() - 1 - i] *= static_cast<float>(i) / n;
}

void TrimTail(Buffer& b, float floor) {
  const float limit = Peak(b) * floor;
  size_t end = b.size();
  // In a silent buffer the limit is 0 and no sample is below it, so nothing is cut.
  while (end > 0 && std::fabs(b[end - 1]) < limit)
    --end;
  b.resize(end);
  FadeOut(b, 0.05);
}

namespace {
// Runs a stateful effect over a loop twice and keeps the second pass; a one-shot gets `tail`
// seconds of silence to ring out into.
template <typename Fx> void RunEffect(Buffer& b, bool loop, double tail, Fx fx) {
  if (loop) {
    const size_t n = b.size();
    Buffer twice(b);
    twice.insert(twice.end(), b.begin(), b.end());
    fx(twice);
    std::copy(twice.begin() + static_cast<std::ptrdiff_t>(n), twice.end(), b.begin());
    return;
  }
  b.resize(b.size() + static_cast<size_t>(Samples(tail)), 0.0f);
  fx(b);
}

class Comb {
public:
  explicit Comb(size_t length) : line_(length, 0.0f) {}
  float Process(float x, float feedback, float damp) {
    const float y = line_[pos_];
    // Low-passes what is fed back, so high frequencies die away faster than low ones; a larger
    // damp darkens the tail sooner.
    store_ = y * (1.0f - damp) + store_ * damp;
    line_[pos_] = x + store_ * feedback;
    pos_ = (pos_ + 1) % line_.size();
    return y;
  }

private:
  Buffer line_;
  size_t pos_ = 0;
  float store_ = 0;
};

class AllPass {
public:
  explicit AllPass(size_t length) : line_(length, 0.0f) {}
  float Process(float x) {
    const float y = line_[pos_];
    line_[pos_] = x + y * 0.5f;
    pos_ = (pos_ + 1) % line_.size();
    return y - x;
  }

private:
  Buffer line_;
  size_t pos_ = 0;
};
} // namespace

void Echo(Buffer& b, double delaySeconds, float feedback, float wet, double dampHz, bool loop) {
  const size_t d = static_cast<size_t>(std::max(1, Samples(delaySeconds)));
  // Until the repeats have fallen below a thousandth.
  const double repeats = std::log(0.001) / std::log(std::max(0.01f, feedback));
  RunEffect(b, loop, delaySeconds * (repeats + 1), [&](Buffer& x) {
    Buffer line(d, 0.0f);
    OnePole damp;
    size_t pos = 0;
    for (float& v : x) {
      const float echoed = line[pos];
      // Only the signal going back into the line is damped, so the first echo keeps its full
      // brightness and each later one is duller. The wet gain stays outside this loop and doesn't
      // affect how long the echoes last.
      line[pos] = v + damp.LowPass(echoed, dampHz) * feedback;
      pos = (pos + 1) % d;
      v += echoed * wet;
    }
  });
}

void Reverb(Buffer& b, float wet, float roomSize, bool loop) {
  // Freeverb's tunings halved for 22050 Hz.
  static constexpr size_t kCombs[] = {558, 594, 638, 678, 711, 754};
  static constexpr size_t kAllPasses[] = {278, 220};
  const float feedback = 0.7f + 0.28f * roomSize;
  RunEffect(b, loop, 1.0 + 2.5 * roomSize, [&](Buffer& x) {
    std::vector<Comb> combs;
    for (size_t c : kCombs)
      combs.emplace_back(c);
    std::vector<AllPass> passes;
    for (size_t a : kAllPasses)
      passes.emplace_back(a);
    for (float& v : x) {
      float sum = 0;
      // The combs run side by side on the same scaled-down input and build the decay; the
      // all-passes then follow one after another and smear their sum into a denser tail.
      for (Comb& c : combs)
        sum += c.Process(v * 0.1f, feedback, 0.3f);
      for (AllPass& a : passes)
        sum = a.Process(sum);
      v += sum * wet;
    }
  });
}

void LowPass(Buffer& b, double hz, bool loop) {
  RunEffect(b, loop, 0.0, [&](Buffer& x) {
    OnePole f;
    for (float& v : x)
      v = f.LowPass(v, hz);
  });
}

namespace {
// "C4" → 60, "F#5" → 78, "Bb3" → 58.
double ParseNoteName(const std::string& token) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
  if (letter < 'A' || letter > 'G') throw std::runtime_error("bad note " + token);
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (i < token.size() && token[i] == '#')
    semitone += 1, ++i;
  else if (i < token.size() && token[i] == 'b')
    semitone -= 1, ++i;
  if (i >= token.size()) throw std::runtime_error("note without octave " + token);
  const int octave = std::stoi(token.substr(i));
  // Octaves turn over at C, so A and B have the highest offsets: B is 11, and "Bb3" gives 12 * 4 +
  // 10 = 58.
  return 12.0 * (octave + 1) + semitone;
}
} // namespace

std::vector<Note> ParsePattern(const std::string& text, double firstStep, int transpose) {
  constexpr float kSoft = 0.55f; // velocity of "o" and of a note written "~C4"
  std::vector<Note> notes;
  // Indices rather than pointers, because notes may reallocate as it grows.
  std::vector<size_t> held; // the notes the last sounding token started
  std::istringstream in(text);
  std::string token;
  double step = firstStep;
  while (in >> token) {
    // Skipped before the step count and without clearing held, so a hold can cross a bar: "C4 - |
    // - ." gives one note of length 3 over four steps.
    if (token == "|") continue;
    if (token == ".") {
      // After a rest a "-" has nothing to lengthen and just passes a step.
      held.clear();
    } else if (token == "-") {
      for (size_t i : held)
        notes[i].Length += 1;
    } else if (token == "x" || token == "o") {
      held = {notes.size()};
      notes.push_back({step, 1, 0, token == "x" ? 1.0f : kSoft});
    } else {
      held.clear();
      const bool soft = token[0] == '~';
      std::istringstream chord(soft ? token.substr(1) : token);
      std::string part;
      while (std::getline(chord, part, '+')) {
        held.push_back(notes.size());
        // Every note of a chord gets the same step, and one leading "~" softens them all.
        // Transpose applies here but not to hits, whose Midi stays 0.
        notes.push_back({step, 1, ParseNoteName(part) + transpose, soft ? kSoft : 1.0f});
      }
    }
    step += 1;
  }
  return notes;
}

Buffer Track::Part(const std::vector<Note>& notes, const Instrument& instrument) const {
  Buffer part(Out.size(), 0.0f);
  for (const Note& n : notes) {
    const Buffer voice = instrument(MidiHz(n.Midi), n.Length * StepSeconds(), n.Velocity);
    // Rounding the whole position, not a running sum, keeps fractional steps from drifting. A
    // voice that outlasts a one-shot lengthens the part, while in a loop it wraps to the start.
    Mix(part, voice, static_cast<int64_t>(std::llround(n.Step * StepSamples)), 1.0f, Loop);
  }
  return part;
}

void Track::Play(const std::vector<Note>& notes, const Instrument& instrument, float gain) {
  Add(Part(notes, instrument), gain);
}

void Track::Add(const Buffer& part, float gain) {
  Mix(Out, part, 0, gain, Loop);
}

int StepSamplesFor(double bpm, int stepsPerBeat) {
  // At 120 beats and 4 steps a beat, 2756.25 samples become 2756; every step has this same whole
  // length, so the real tempo can differ slightly.
  return static_cast<int>(std::lround(60.0 / bpm / stepsPerBeat * kRate));
}

namespace {
// Low byte first, the order RIFF files use, whatever the machine's own order.
void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

std::string WavHeader(uint32_t dataBytes, uint16_t bits) {
  const uint16_t blockAlign = bits / 8;
  const uint32_t pad = dataBytes & 1;
  std::string s = "RIFF";
  // Counts everything after this field: the other 36 header bytes, the samples and the pad byte.
  // Three 8-bit samples give 40, while the data chunk's own size stays 3.
  Put32(s, 36 + dataBytes + pad);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1); // PCM
  Put16(s, 1); // mono
  Put32(s, kRate);
  Put32(s, kRate * blockAlign);
  Put16(s, blockAlign);
  Put16(s, bits);
  s += "data";
  Put32(s, dataBytes);
  return s;
}

float Clamp1(float v) {
  return std::clamp(v, -1.0f, 1.0f);
}
} // namespace

std::string Wav16(const Buffer& b) {
  std::string s = WavHeader(static_cast<uint32_t>(b.size() * 2), 16);
  // Scaling by 32767 keeps both ends in range: -1 becomes -32767, and louder samples are clamped
  // rather than wrapping round.
  for (float v : b)
    Put16(s, static_cast<uint16_t>(static_cast<int16_t>(std::lround(Clamp1(v) * 32767.0f))));
  return s;
}

std::string Wav8(const Buffer& b) {
  std::string s = WavHeader(static_cast<uint32_t>(b.size()), 8);
  // 8-bit samples are unsigned around 128, so -1, 0 and 1 become 1, 128 and 255.
  for (float v : b)
    s += static_cast<char>(static_cast<uint8_t>(std::lround(128.0f + Clamp1(v) * 127.0f)));
  if (b.size() & 1) s += static_cast<char>(0x80); // pad byte: silence for the extra 8-bit byte
  return s;
}

} // namespace synth
