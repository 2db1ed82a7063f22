// A small synthesiser for the game's sounds and music: oscillators, envelopes, noise, filters,
// mixing and effects that respect a loop's seam, a step sequencer for note patterns, and WAVE
// output. Everything is mono at 22050 Hz and deterministic (seeded noise only).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 22050; // samples a second
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline int Samples(double seconds) {
  return static_cast<int>(seconds * kRate + 0.5);
}
double MidiHz(double midi); // A4 = 69 = 440 Hz

// White noise in -1..1 from a fixed seed.
class Noise {
public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();
  float Uniform(); // 0..1

private:
  uint32_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw };

// A band-limited oscillator (polyBLEP edges for the square and the saw).
class Osc {
public:
  explicit Osc(Wave wave, float pulseWidth = 0.5f, double phase = 0)
      : wave_(wave), width_(pulseWidth), phase_(phase) {}
  float Next(double hz); // the value at the current phase, then one sample on

private:
  Wave wave_;
  float width_;
  double phase_; // cycles, 0..1
};

// Envelopes; t and every time in seconds.
float Adsr(double t, double gate, double attack, double decay, double sustain, double release);
float Decay(double t, double tau);                      // 1 at t = 0, e^-t/tau after
float AttackDecay(double t, double attack, double tau); // linear rise, then Decay

// One-pole filters and a state-variable filter (trapezoidal, stable under fast sweeps).
class OnePole {
public:
  float LowPass(float x, double hz);
  float HighPass(float x, double hz);

private:
  float z_ = 0;
};

class Svf {
public:
  struct Out {
    float Low, Band, High;
  };
  Out Process(float x, double hz, double q);

private:
  float ic1_ = 0, ic2_ = 0;
};

// Adds src × gain into out from sample `start`. With wrap the part that runs past the end comes
// in again at the start: a loop then holds the tails of its own last notes.
void Mix(Buffer& out, const Buffer& src, int64_t start, float gain, bool wrap);
float Peak(const Buffer& b);
float Rms(const Buffer& b);
void Scale(Buffer& b, float gain);
void Normalize(Buffer& b, float peak);
void SoftClip(Buffer& b, float drive);   // tanh(drive·x)/tanh(drive): rounds the loudest peaks
void FadeIn(Buffer& b, double seconds);  // a short linear fade at the start
void FadeOut(Buffer& b, double seconds); // a short linear fade at the end
// Cuts a one-shot after its last sample louder than `floor` × its peak, with a short fade.
void TrimTail(Buffer& b, float floor);

// Effects. On a loop they run over two passes and keep the second, so the loop's start carries
// the echoes of its own end and the seam stays seamless. On a one-shot the buffer grows by the
// tail.
void Echo(Buffer& b, double delaySeconds, float feedback, float wet, double dampHz, bool loop);
void Reverb(Buffer& b, float wet, float roomSize, bool loop);
void LowPass(Buffer& b, double hz, bool loop);

// The step sequencer. A pattern is a line of tokens, one per step: a note ("C4", "F#5", "Bb3"),
// a chord ("C4+E4+G4"), "~" before either plays it softly, "." a rest, "-" holds the note before
// one more step, "x"/"o" a loud or soft hit (Midi 0) for drums; "|" marks bars, takes no step.
struct Note {
  double Step;   // where it starts
  double Length; // steps it sounds
  double Midi;
  float Velocity;
};
std::vector<Note> ParsePattern(const std::string& text, double firstStep = 0, int transpose = 0);

// Renders one note: frequency, held seconds and velocity in; samples, release tail included.
using Instrument = std::function<Buffer(double hz, double seconds, float velocity)>;

// A piece of music on a fixed grid of steps (a loop when Loop is set).
struct Track {
  int StepSamples; // samples per step
  int Steps;       // the length of the piece
  bool Loop;
  Buffer Out;

  Track(int stepSamples, int steps, bool loop)
      : StepSamples(stepSamples), Steps(steps), Loop(loop),
        Out(static_cast<size_t>(stepSamples) * static_cast<size_t>(steps), 0.0f) {}
  double StepSeconds() const { return double(StepSamples) / kRate; }
  // Every note rendered with the instrument into a part as long as the piece (for effects of
  // its own), or added straight in at gain.
  Buffer Part(const std::vector<Note>& notes, const Instrument& instrument) const;
  void Play(const std::vector<Note>& notes, const Instrument& instrument, float gain);
  void Add(const Buffer& part, float gain);
};

// Step length for a tempo: beats a minute and steps a beat.
int StepSamplesFor(double bpm, int stepsPerBeat);

// Mono 22050 Hz RIFF/WAVE files: 16-bit signed or 8-bit unsigned PCM.
std::string Wav16(const Buffer& b);
std::string Wav8(const Buffer& b);

} // namespace synth
