// The game's tunes: chords, melodies, bass lines and drum patterns, played on the voices.
#include "sound/music.h"

#include "sound/voices.h"

#include <sstream>
#include <stdexcept>

namespace music {

namespace {

using synth::Buffer;
using synth::Note;
using synth::Track;

constexpr float kMusicPeak = 0.5f;   // music sits under the effects
constexpr float kSplashPeak = 0.89f; // the game plays the splash music at a fifth
constexpr float kTailFloor = 0.003f; // -50 dB: where a one-shot's ring is cut

// A tune on a fixed grid of steps. Patterns are checked against the bars: a bar line must fall
// on a bar, and a loop's pattern must fill the loop exactly.
class Score {
public:
  Score(double bpm, int stepsPerBeat, int beatsPerBar, int bars, bool loop)
      : track_(synth::StepSamplesFor(bpm, stepsPerBeat), stepsPerBeat * beatsPerBar * bars, loop),
        stepsPerBar_(stepsPerBeat * beatsPerBar) {}

  // `scale` grid steps a token: 2 writes eighths on a sixteenth grid.
  std::vector<Note> Notes(const std::string& text, double scale = 1) const {
    std::istringstream in(text);
    std::string token;
    double steps = 0;
    while (in >> token) {
      if (token != "|") {
        steps += scale;
        continue;
      }
      if (static_cast<int>(steps) % stepsPerBar_ != 0)
        throw std::runtime_error("bar line off the bar in: " + text.substr(0, 60));
    }
    if (track_.Loop ? steps != track_.Steps : steps > track_.Steps)
      throw std::runtime_error("pattern of " + std::to_string(int(steps)) +
                               " steps for a tune of " + std::to_string(track_.Steps) + ": " +
                               text.substr(0, 60));
    std::vector<Note> notes = synth::ParsePattern(text);
    for (Note& n : notes) {
      n.Step *= scale;
      n.Length *= scale;
    }
    return notes;
  }
  void Play(const std::string& text, double scale, const synth::Instrument& voice, float gain) {
    track_.Play(Notes(text, scale), voice, gain);
  }
  Buffer Part(const std::string& text, double scale, const synth::Instrument& voice) const {
    return track_.Part(Notes(text, scale), voice);
  }
  void Add(const Buffer& part, float gain) { track_.Add(part, gain); }
  Buffer& Out() { return track_.Out; }
  double StepSeconds() const { return track_.StepSeconds(); }
  bool Loop() const { return track_.Loop; }

private:
  Track track_;
  int stepsPerBar_;
};

std::string Bars(std::initializer_list<std::string> bars) {
  std::string s;
  for (const std::string& b : bars)
    s += (s.empty() ? "" : " | ") + b;
  return s;
}

std::string Repeat(const std::string& bar, int times) {
  std::string s;
  for (int i = 0; i < times; ++i)
    s += (s.empty() ? "" : " | ") + bar;
  return s;
}

// A chord a bar, played to a rhythm: "x" the chord, "o" softly, "-" held, "." silent.
std::string Strum(const std::string& rhythm, std::initializer_list<std::string> chords) {
  std::string s;
  for (const std::string& chord : chords) {
    if (!s.empty()) s += " |";
    for (char c : rhythm) {
      s += ' ';
      if (c == 'x')
        s += chord;
      else if (c == 'o')
        s += "~" + chord;
      else
        s += c;
    }
  }
  return s;
}

Buffer Finish(Score& score, float peak) {
  Buffer out = score.Out();
  synth::SoftClip(out, 1.2f);
  synth::Normalize(out, peak);
  if (!score.Loop()) synth::TrimTail(out, kTailFloor);
  return out;
}

synth::Instrument Voice(Buffer (*v)(double, double, float)) {
  return v;
}
synth::Instrument Pitched(Buffer (*hit)(double, float)) {
  return [hit](double hz, double, float velocity) { return hit(hz, velocity); };
}
const auto kKick = voices::Drum(voices::Kick);
const auto kSnare = voices::Drum(voices::Snare);
const auto kHat = voices::Drum(voices::HatClosed);
const auto kOpenHat = voices::Drum(voices::HatOpen);
const auto kShaker = voices::Drum(voices::Shaker);
const auto kRim = voices::Drum(voices::Rim);
const auto kClap = voices::Drum(voices::Clap);
const auto kSleigh = voices::Drum(voices::SleighBell);
const auto kBrush = voices::Drum(voices::Brush);
const auto kCrash = voices::Drum(voices::Crash);

} // namespace

// C major, 120 beats a minute, eight bars: a bouncy tune with off-beat chords.
Buffer MainMenu() {
  Score s(120, 4, 4, 8, true);
  s.Play(Bars({"E5 - G5 - C6 - G5 -", "A5 - G5 E5 - C5 D5 E5", "F5 - A5 - C6 - A5 G5",
               "G5 - - - D5 - B4 -", "E5 - G5 - C6 - D6 -", "E6 - D6 C6 - A5 - -",
               "F5 - A5 - G5 - B5 -", "C6 - - - - . G4 B4"}),
         2, Voice(voices::Lead), 0.5f);
  s.Play(Strum(".o.x.o.x", {"C4+E4+G4", "A3+C4+E4", "A3+C4+F4", "B3+D4+G4", "C4+E4+G4", "A3+C4+E4",
                            "A3+D4+F4", "C4+E4+G4"}),
         2, Voice(voices::Pluck), 0.22f);
  s.Play(
      Strum("x-------", {"C3+G3", "A2+E3", "F2+C3", "G2+D3", "C3+G3", "A2+E3", "D3+F3", "C3+G3"}),
      2, Voice(voices::Pad), 0.18f);
  s.Play(Bars({"C2 . C3 . G2 . C3 .", "A1 . A2 . E2 . A2 .", "F1 . F2 . C2 . F2 .",
               "G1 . G2 . D2 . G2 .", "C2 . C3 . G2 . C3 .", "A1 . A2 . E2 . A2 .",
               "D2 . D3 . G1 . G2 .", "C2 . C3 . G2 . B1 ."}),
         2, Voice(voices::Bass), 0.6f);
  s.Play(Repeat("x . . . . . . . x . . . . . x .", 8), 1, kKick, 0.7f);
  s.Play(Repeat(". . . . x . . . . . . . x . . .", 7) + " | . . . . x . . . . . x . x x x x", 1,
         kSnare, 0.4f);
  s.Play(Repeat("x . o . x . o . x . o . x . o .", 8), 1, kHat, 0.3f);
  synth::Reverb(s.Out(), 0.15f, 0.4f, true);
  return Finish(s, kMusicPeak);
}

// D major, a march: flute over a plucked bass, snare rolls and timpani.
Buffer WorldMap() {
  Score s(120, 4, 4, 8, true);
  s.Play(Bars({"D5 - - A4 D5 - F#5 -", "G5 - F#5 - E5 - D5 -", "F#5 - - E5 D5 - A4 -",
               "E5 - - - C#5 - A4 -", "F#5 - - E5 D5 - B4 -", "G5 - - F#5 E5 - D5 -",
               "E5 - - F#5 G5 - E5 C#5", "D5 - - - - - . ."}),
         2, Voice(voices::Flute), 0.55f);
  s.Play(Strum("x-------", {"D3+F#3+A3", "D3+G3+B3", "D3+F#3+A3", "C#3+E3+A3", "D3+F#3+B3",
                            "D3+G3+B3", "E3+G3+B3", "D3+F#3+A3"}),
         2, Voice(voices::Pad), 0.25f);
  s.Play(Bars({"D2 - A1 - D2 - A1 -", "G1 - D2 - G1 - D2 -", "D2 - A1 - D2 - A1 -",
               "A1 - E2 - A1 - E2 -", "B1 - F#2 - B1 - F#2 -", "G1 - D2 - G1 - D2 -",
               "E2 - B1 - A1 - E2 -", "D2 - A1 - D2 - . ."}),
         2, Voice(voices::PluckBass), 0.6f);
  s.Play(Repeat("x . . . . . . . x . . . . . . .", 8), 1, kKick, 0.55f);
  const std::string march = "x . o o x . . . x . o o x . o .";
  s.Play(Bars({march, march, march, "x . o o x . . . x o o o x o x x", march, march, march,
               "x . o o x . o o x o x o x x x x"}),
         1, kSnare, 0.32f);
  const std::string rest = ". . . . . . . . . . . . . . . .";
  s.Play(Bars({Repeat(rest, 3), ". . . . . . . . . . . . D2 . D2 D2", Repeat(rest, 3),
               ". . . . . . . . . . . . A1 . D2 D2"}),
         1, Pitched(voices::Tom), 0.5f);
  s.Play(Bars({"x . . . . . . . . . . . . . . .", Repeat(rest, 7)}), 1, kCrash, 0.35f);
  synth::Reverb(s.Out(), 0.2f, 0.5f, true);
  return Finish(s, kMusicPeak);
}

// G major, 132 beats a minute: a sunny meadow with strummed strings and a shaker.
Buffer Meadow() {
  Score s(132, 4, 4, 8, true);
  s.Play(Bars({"B4 - D5 - G5 - D5 B4", "C5 - E5 - G5 - E5 C5", "D5 - B4 - G4 - A4 B4",
               "A4 - - - F#4 - A4 -", "G4 - B4 - E5 - D5 E5", "G5 - E5 - C5 - D5 E5",
               "C5 - A4 - D5 - F#5 -", "G5 - - - D5 - B4 A4"}),
         2, Voice(voices::Lead), 0.45f);
  s.Play(Bars({"B5 - D6 - G6 - D6 B5", "C6 - E6 - G6 - E6 C6", "D6 - B5 - G5 - A5 B5",
               "A5 - - - F#5 - A5 -", "G5 - B5 - E6 - D6 E6", "G6 - E6 - C6 - D6 E6",
               "C6 - A5 - D6 - F#6 -", "G6 - - - D6 - B5 A5"}),
         2, Voice(voices::Pluck), 0.18f);
  s.Play(Strum("x.xo.xo.", {"G3+B3+D4", "G3+C4+E4", "G3+B3+D4", "F#3+A3+D4", "G3+B3+E4", "G3+C4+E4",
                            "A3+C4+E4", "G3+B3+D4"}),
         2, Voice(voices::Pluck), 0.25f);
  s.Play(Bars({"G2 - B2 - D3 - B2 -", "C2 - E2 - G2 - E2 -", "G2 - B2 - D3 - B2 -",
               "D2 - F#2 - A2 - F#2 -", "E2 - G2 - B2 - G2 -", "C2 - E2 - G2 - E2 -",
               "A2 - C3 - D2 - F#2 -", "G2 - D2 - G2 - . ."}),
         2, Voice(voices::Bass), 0.6f);
  s.Play(Repeat("x . . . . . x . x . . . . . . .", 8), 1, kKick, 0.6f);
  s.Play(Repeat(". . . . x . . . . . . . x . . .", 8), 1, kClap, 0.35f);
  s.Play(Repeat("x o o o x o o o x o o o x o o o", 8), 1, kShaker, 0.35f);
  synth::Reverb(s.Out(), 0.12f, 0.4f, true);
  return Finish(s, kMusicPeak);
}

// E minor, 100 beats a minute: marimba ripples with echoes, a bell melody and water drops.
Buffer Lake() {
  Score s(100, 4, 4, 8, true);
  s.Play(Bars({"B5 - - - G5 - A5 -", "G5 - - - E5 - - -", "C6 - - B5 A5 - G5 -",
               "F#5 - - - D#5 - - -", "B5 - - - D6 - B5 -", "C6 - B5 - G5 - E5 -",
               "A5 - - G5 F#5 - D5 -", "D#5 - - - F#5 - - -"}),
         2, Voice(voices::Bell), 0.4f);
  Buffer ripples = s.Part(Bars({"E4 G4 B4 F#5 B4 G4 E4 B3 E4 G4 B4 F#5 B4 G4 E4 G4",
                                "C4 E4 G4 B4 G4 E4 C4 G3 C4 E4 G4 B4 G4 E4 C4 E4",
                                "A3 C4 E4 G4 E4 C4 A3 E3 A3 C4 E4 G4 E4 C4 A3 C4",
                                "B3 E4 F#4 A4 F#4 E4 B3 F#3 B3 D#4 F#4 A4 F#4 D#4 B3 D#4",
                                "E4 G4 B4 F#5 B4 G4 E4 B3 E4 G4 B4 F#5 B4 G4 E4 G4",
                                "C4 E4 G4 B4 G4 E4 C4 G3 C4 E4 G4 B4 G4 E4 C4 E4",
                                "A3 C4 E4 G4 E4 C4 A3 E3 D4 F#4 A4 C5 A4 F#4 D4 F#4",
                                "B3 D#4 F#4 A4 F#4 D#4 B3 F#3 B3 D#4 F#4 A4 B4 A4 F#4 D#4"}),
                          1, Voice(voices::Marimba));
  synth::Echo(ripples, 3 * s.StepSeconds(), 0.35f, 0.45f, 2500, true);
  s.Add(ripples, 0.3f);
  s.Play(Strum("x-------", {"E3+G3+B3+F#4", "C3+E3+G3+B3", "A2+C3+E3+G3", "B2+E3+F#3+A3",
                            "E3+G3+B3+F#4", "C3+E3+G3+B3", "A2+C3+E3+G3", "B2+D#3+F#3+A3"}),
         2, Voice(voices::Pad), 0.22f);
  s.Play(
      Bars({"E2 - - - - - B1 -", "C2 - - - - - G1 -", "A1 - - - - - E2 -", "B1 - - - - - B1 -",
            "E2 - - - - - B1 -", "C2 - - - - - G1 -", "A1 - - - D2 - - -", "B1 - - - - - F#2 -"}),
      2, Voice(voices::Bass), 0.65f);
  s.Play(Repeat("x . . . . . . . . . x . . . . .", 8), 1, kKick, 0.45f);
  s.Play(Repeat(". . . . x . . . . . . . x . . o", 8), 1, kRim, 0.35f);
  s.Play(Repeat("o . x . o . x . o . x . o . x .", 8), 1, kShaker, 0.2f);
  s.Play(Bars({". . . . . . G6 . . . . . . . . .", ". . . . . . . . . . . D6 . . . .",
               ". . . . . . . . . . . . . . . .", ". . . . . . E6 . . . . . . B5 . .",
               ". . . . . . G6 . . . . . . . . .", ". . . . . . . . . . . D6 . . . .",
               ". . . . . . . . . . . . . . . .", ". . . . . . E6 . . . . . . B5 . ."}),
         1, Pitched(voices::Bubble), 0.35f);
  synth::Reverb(s.Out(), 0.3f, 0.7f, true);
  return Finish(s, kMusicPeak);
}

// A minor, 96 beats a minute: a music box under the stars, a slow pad, sleigh bells.
Buffer SnowyNight() {
  Score s(96, 4, 4, 8, true);
  const std::string melody = Bars(
      {"E5 - A5 - C6 - B5 A5", "C6 - - - A5 - F5 -", "G5 - C6 - E6 - D6 C6", "B5 - - - G5 - D5 -",
       "E5 - A5 - C6 - E6 -", "F6 - E6 D6 C6 - A5 -", "D6 - C6 - B5 - G#5 -", "A5 - - - - - . ."});
  Buffer box = s.Part(melody, 2, Voice(voices::MusicBox));
  synth::Echo(box, 6 * s.StepSeconds(), 0.3f, 0.35f, 3000, true);
  s.Add(box, 0.55f);
  s.Play(Bars({"A3 C4 E4 C4 A3 C4 E4 C4 A3 C4 E4 C4 A3 C4 E4 C4",
               "F3 A3 C4 A3 F3 A3 C4 A3 F3 A3 C4 A3 F3 A3 C4 A3",
               "C4 E4 G4 E4 C4 E4 G4 E4 C4 E4 G4 E4 C4 E4 G4 E4",
               "G3 B3 D4 B3 G3 B3 D4 B3 G3 B3 D4 B3 G3 B3 D4 B3",
               "A3 C4 E4 C4 A3 C4 E4 C4 A3 C4 E4 C4 A3 C4 E4 C4",
               "F3 A3 C4 A3 F3 A3 C4 A3 F3 A3 C4 A3 F3 A3 C4 A3",
               "D4 F4 A4 F4 D4 F4 A4 F4 E4 G#4 B4 G#4 E4 G#4 B4 G#4",
               "A3 C4 E4 C4 A3 C4 E4 C4 A3 C4 E4 C4 A3 B3 C4 E4"}),
         1, Voice(voices::MusicBox), 0.16f);
  s.Play(Strum("x-------", {"A3+C4+E4", "F3+A3+C4", "G3+C4+E4", "G3+B3+D4", "A3+C4+E4", "F3+A3+C4",
                            "D3+F3+A3", "A3+C4+E4"}),
         2, Voice(voices::Pad), 0.3f);
  s.Play(Bars({"A1 - - - E2 - - -", "F1 - - - C2 - - -", "C2 - - - G1 - - -", "G1 - - - D2 - - -",
               "A1 - - - E2 - - -", "F1 - - - C2 - - -", "D2 - - - E2 - - -", "A1 - - - E2 - - -"}),
         2, Voice(voices::Bass), 0.55f);
  s.Play(Repeat("x . . . o . . . x . . . o . . .", 8), 1, kSleigh, 0.4f);
  s.Play(Repeat(". . . . x . . . . . . . x . . .", 8), 1, kBrush, 0.35f);
  s.Play(Repeat("x . . . . . . . . . . . . . . .", 8), 1, kKick, 0.35f);
  synth::Reverb(s.Out(), 0.35f, 0.85f, true);
  return Finish(s, kMusicPeak);
}

// D dorian, 80 beats a minute: the woods at dusk. A flute wanders over harp-like arpeggios
// whose echoes hang in the trees; the dorian B natural (the G major chord) keeps the minor from
// turning sad. A low tom like a far heartbeat, a few bell notes like fireflies.
Buffer WoodsAtDusk() {
  Score s(80, 4, 4, 8, true);
  s.Play(Bars({"A4 - - C5 D5 - E5 -", "F5 - E5 D5 B4 - - -", "A4 - D5 - F5 - A5 -",
               "G5 - - E5 C5 - - -", "A5 - G5 F5 E5 - F5 -", "G5 - E5 - C5 - D5 E5",
               "D5 - B4 - G4 - B4 -", "E5 - - - A4 - - -"}),
         2, Voice(voices::Flute), 0.5f);
  Buffer harp =
      s.Part(Bars({"D3 A3 C4 F4 A4 F4 C4 A3", "G2 D3 G3 B3 D4 B3 G3 D3", "D3 A3 C4 F4 A4 F4 C4 A3",
                   "C3 G3 C4 E4 G4 E4 C4 G3", "F2 C3 F3 A3 E4 A3 F3 C3", "C3 G3 C4 E4 G4 E4 C4 G3",
                   "G2 D3 G3 B3 D4 B3 G3 D3", "A2 E3 A3 C4 E4 C4 A3 E3"}),
             2, Voice(voices::Pluck));
  synth::Echo(harp, 3 * s.StepSeconds(), 0.4f, 0.4f, 2200, true);
  s.Add(harp, 0.3f);
  s.Play(Strum("x-------", {"D3+F3+A3+C4", "D3+G3+B3+D4", "D3+F3+A3+C4", "C3+E3+G3+C4",
                            "F3+A3+C4+E4", "C3+E3+G3+C4", "B2+D3+G3+D4", "A2+C3+E3+A3"}),
         2, Voice(voices::Pad), 0.3f);
  s.Play(Bars({"D2 - - - - - A1 -", "G1 - - - - - D2 -", "D2 - - - - - A1 -", "C2 - - - - - G1 -",
               "F1 - - - - - C2 -", "C2 - - - - - E2 -", "G1 - - - - - B1 -", "A1 - - - - - A1 -"}),
         2, Voice(voices::Bass), 0.55f);
  s.Play(Repeat("D2 . . . . . ~D2 . . . . . . . . .", 8), 1, Pitched(voices::Tom), 0.3f);
  s.Play(Repeat(". . . . o . . . . . . . o . . .", 8), 1, kBrush, 0.25f);
  s.Play(Bars({". . . . . . . . . . . . . . . .", ". . . . . . A6 . . . . . . . . .",
               ". . . . . . . . . . . . . . . .", ". . . . . . . . . . E6 . . . . .",
               ". . . . . . . . . . . . . . . .", ". . . . . . D6 . . . . . . . . .",
               ". . . . . . . . . . . . . . . .", ". . . . . . . . . . . . B5 . . ."}),
         1, Voice(voices::Bell), 0.18f);
  synth::Reverb(s.Out(), 0.4f, 0.85f, true);
  return Finish(s, kMusicPeak);
}

// E minor in three-four, 90 beats a minute: the frozen falls. A celesta-like bell picks out a
// slow falling waltz tune over plucked strings on the second and third beats, a soft pad and a
// round bass on the one; a music box ripples the chords high above, its echo ringing off the
// ice, and a brush keeps the waltz's step.
Buffer FrozenFalls() {
  Score s(90, 2, 3, 12, true);
  s.Play(Bars({"E6 - - - B5 -", "C6 - B5 - G5 -", "A5 - - - C6 -", "B5 - - - D#5 F#5",
               "G5 - - - B5 -", "E6 - D6 - C6 -", "D6 - - - A5 F#5", "B5 - - - . .",
               "C6 - E6 - G6 -", "E6 - C6 - A5 -", "D#6 - - - F#5 A5", "G5 - F#5 - E5 -"}),
         1, Voice(voices::Bell), 0.38f);
  Buffer ripples = s.Part(
      Bars({"E5 G5 B5 E6 B5 G5", "E5 G5 C6 E6 C6 G5", "E5 A5 C6 E6 C6 A5", "D#5 F#5 B5 D#6 B5 A5",
            "E5 G5 B5 E6 B5 G5", "E5 G5 C6 E6 C6 G5", "D5 F#5 A5 D6 A5 F#5", "D5 G5 B5 D6 B5 G5",
            "E5 G5 C6 E6 C6 G5", "E5 A5 C6 E6 C6 A5", "D#5 F#5 B5 D#6 B5 A5", "E5 G5 B5 E6 B5 G5"}),
      1, Voice(voices::MusicBox));
  synth::Echo(ripples, 3 * s.StepSeconds(), 0.35f, 0.4f, 3500, true);
  s.Add(ripples, 0.14f);
  s.Play(Strum("..o.o.",
               {"E3+G3+B3", "E3+G3+C4", "E3+A3+C4", "D#3+F#3+A3+B3", "E3+G3+B3", "E3+G3+C4",
                "D3+F#3+A3", "D3+G3+B3", "E3+G3+C4", "E3+A3+C4", "D#3+F#3+A3+B3", "E3+G3+B3"}),
         1, Voice(voices::Pluck), 0.28f);
  s.Play(Strum("x-----", {"E3+G3+B3+E4", "C3+E3+G3+C4", "A2+C3+E3+A3", "B2+D#3+F#3+A3",
                          "E3+G3+B3+E4", "C3+E3+G3+C4", "D3+F#3+A3+D4", "G2+B2+D3+G3",
                          "C3+E3+G3+C4", "A2+C3+E3+A3", "B2+D#3+F#3+A3", "E3+G3+B3+E4"}),
         1, Voice(voices::Pad), 0.24f);
  s.Play(Bars({"E2 - . . . .", "C2 - . . . .", "A1 - . . . .", "B1 - . . . .", "E2 - . . . .",
               "C2 - . . . .", "D2 - . . . .", "G1 - . . . .", "C2 - . . . .", "A1 - . . . .",
               "B1 - . . F#1 -", "E2 - . . B1 -"}),
         1, Voice(voices::Bass), 0.55f);
  s.Play(Repeat(". . o . o .", 12), 1, kBrush, 0.22f);
  synth::Reverb(s.Out(), 0.4f, 0.85f, true);
  return Finish(s, kMusicPeak);
}

// C minor turning to E-flat major, 92 beats a minute: the summit under the northern lights,
// the last climb. Four bars gather in the minor over strings and a quiet "ah" choir, the horn
// low and hushed, a timpani roll on the dominant; then the horn sings the theme out in the
// relative major, doubled by the strings an octave up, the choir opening over it, with
// glockenspiel sparkles like the lights themselves. The last bar's B-flat leads straight back
// into C minor for the next time round.
Buffer AuroraSummit() {
  Score s(92, 4, 4, 8, true);
  const std::string rests = ". . . . . . . .";
  s.Play(Bars({"G3 - - - C4 - D4 -", "Eb4 - - - D4 - C4 -", "Ab3 - - - C4 - F4 -",
               "G3 - - - - - B3 D4", rests, rests, rests, rests}),
         2, Voice(voices::Horn), 0.32f);
  const std::string theme = Bars({"Eb4 - - - Bb3 - Eb4 G4", "F4 - - - D4 - Bb3 -",
                                  "C5 - - - Bb4 - Ab4 -", "G4 - - - F4 - - -"});
  s.Play(Bars({rests, rests, rests, rests, theme}), 2, Voice(voices::Horn), 0.55f);
  s.Play(Bars({rests, rests, rests, rests,
               "Eb5 - - - Bb4 - Eb5 G5 | F5 - - - D5 - Bb4 - | C6 - - - Bb5 - Ab5 - | "
               "G5 - - - F5 - - -"}),
         2, Voice(voices::Strings), 0.25f);
  s.Play(Strum("x-------", {"C3+G3+C4+Eb4", "Ab2+Eb3+C4+Eb4", "F2+C3+Ab3+C4", "G2+D3+B3+D4",
                            "Eb3+Bb3+Eb4+G4", "D3+Bb3+D4+F4", "Ab2+Eb3+C4+Ab4", "Bb2+F3+Bb3+D4"}),
         2, Voice(voices::Strings), 0.45f);
  s.Play(Strum("o-------", {"G4+C5+Eb5", "Ab4+C5+Eb5", "F4+Ab4+C5", "G4+B4+D5"}) + " | " +
             Strum("x-------", {"G4+Bb4+Eb5", "F4+Bb4+D5", "Ab4+C5+Eb5", "F4+Bb4+D5"}),
         2, Voice(voices::Choir), 0.18f);
  s.Play(Bars({"C2 - - - - - - -", "Ab1 - - - - - - -", "F1 - - - - - - -", "G1 - - - - - G1 -",
               "Eb2 - - - - - Bb1 -", "Bb1 - - - - - D2 -", "Ab1 - - - - - Eb2 -",
               "Bb1 - - - - - Bb1 -"}),
         2, Voice(voices::Bass), 0.5f);
  const std::string quiet = ". . . . . . . . . . . . . . . .";
  s.Play(Bars({"~C2 . . . . . . . . . . . . . . .", quiet, "~F1 . . . . . . . . . . . . . . .",
               "~G1 . . . ~G1 . ~G1 . ~G1 ~G1 ~G1 ~G1 G1 G1 G1 G1",
               "Eb2 . . . . . . . Bb1 . . . . . . .", "Bb1 . . . . . . . Bb1 . . . . . . .",
               "Ab1 . . . . . . . Eb2 . . . . . . .", "Bb1 . . . . . . . Bb1 . . . Bb1 . Bb1 ."}),
         1, Pitched(voices::Tom), 0.4f);
  s.Play(Bars({quiet, quiet, quiet, quiet, Repeat("x . . . . . . . x . . . . . . .", 4)}), 1, kKick,
         0.4f);
  s.Play(Bars({quiet, quiet, quiet, quiet, "x . . . . . . . . . . . . . . .", quiet, quiet, quiet}),
         1, kCrash, 0.3f);
  s.Play(Bars({". . . . . . . . . . G6 . . . . .", ". . . . . . Eb6 . . . . . . . C6 .",
               ". . . . . . . . . . Ab6 . . . . .", ". . . . . . B5 . . . D6 . . . G6 .",
               "Eb6 . . . G6 . . . Bb6 . . . G6 . . .", ". . . . F6 . . . D6 . . . Bb6 . . .",
               "C7 . . . Ab6 . . . Eb6 . . . C6 . . .", ". . G6 . . . F6 . . . D6 . Bb5 . . ."}),
         1, Voice(voices::Glockenspiel), 0.2f);
  synth::Reverb(s.Out(), 0.4f, 0.9f, true);
  return Finish(s, kMusicPeak);
}

// The logos come every 7.5 s and the last one stays until the music fades out: a 15 s loop of
// six bars, a bell chime opening each half as a logo appears, the second one the theme's
// opening, over a slow pad; a timpani roll carries the loop back to its start.
Buffer Intro() {
  Score s(96, 4, 4, 6, true);
  s.Play(Bars({"A5 - C6 - E6 - - -", "- - - - D6 - C6 -", "G5 - - - - - . .", "E5 - G5 - C6 - - -",
               "B5 - - - A5 - G5 -", "D6 - - - - - . ."}),
         2, Voice(voices::Bell), 0.5f);
  s.Play(Strum("x-------", {"F3+A3+C4+E4", "A3+C4+E4+G4", "G3+B3+D4+G4", "C3+E3+G3+C4",
                            "F3+A3+C4+E4", "G3+B3+D4+F4"}),
         2, Voice(voices::Pad), 0.4f);
  s.Play(Bars({"F2 - - - - - - -", "A1 - - - - - - -", "G1 - - - - - - -", "C2 - - - - - - -",
               "F1 - - - - - - -", "G1 - - - - - - -"}),
         2, Voice(voices::Bass), 0.5f);
  const std::string rest = ". . . . . . . . . . . . . . . .";
  s.Play(Bars({Repeat(rest, 5), "~G1 . ~G1 . ~G1 . ~G1 . ~G1 ~G1 ~G1 ~G1 G1 G1 G1 G1"}), 1,
         Pitched(voices::Tom), 0.35f);
  s.Play(Bars({"x . . . . . . . . . . . . . . .", Repeat(rest, 5)}), 1, kCrash, 0.25f);
  synth::Reverb(s.Out(), 0.4f, 0.8f, true);
  return Finish(s, kMusicPeak);
}

// F major in three-four: a flute over oom-pah-pah, for the story pictures.
Buffer Storybook() {
  Score s(96, 2, 3, 8, true);
  s.Play(Bars({"C5 - F5 - A5 -", "A5 - - G5 F5 -", "D5 - F5 - Bb5 -", "A5 - - - G5 -",
               "C5 - F5 - A5 -", "D6 - C6 - A5 -", "Bb5 - G5 - E5 -", "F5 - - - . ."}),
         1, Voice(voices::Flute), 0.5f);
  s.Play(Bars({"F2 - . . . .", "D2 - . . . .", "Bb1 - . . . .", "C2 - . . . .", "F2 - . . . .",
               "D2 - . . . .", "G1 - . . C2 -", "F2 - . . C2 -"}),
         1, Voice(voices::PluckBass), 0.6f);
  s.Play(Strum("..o.o.", {"F3+A3+C4", "F3+A3+D4", "F3+Bb3+D4", "E3+G3+C4", "F3+A3+C4", "F3+A3+D4",
                          "G3+Bb3+E4", "F3+A3+C4"}),
         1, Voice(voices::Pluck), 0.3f);
  s.Play(Bars({"F6 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "A6 . . . . .",
               ". . . . . .", ". . . . . .", ". . . . C6 ."}),
         1, Voice(voices::Bell), 0.2f);
  s.Play(Repeat(". . o . o .", 8), 1, kBrush, 0.3f);
  synth::Reverb(s.Out(), 0.25f, 0.6f, true);
  return Finish(s, kSplashPeak);
}

// Brass in C: three quick Gs, a rising call and a held chord over a timpani roll and a cymbal.
Buffer EndMission() {
  Score s(140, 4, 4, 2, false);
  s.Play(Bars({"G4 G4 G4 . C5 - - - E5 - - . G5 - - -", "C6 - - - - - - - - - - ."}), 1,
         Voice(voices::Brass), 0.6f);
  s.Play(Bars({". . . . C4+E4 - - - C4+G4 - - . D4+B4 - - -", "E4+G4+C5 - - - - - - - - - - ."}), 1,
         Voice(voices::Brass), 0.35f);
  s.Play(Bars({". . . . C3 - - - C3 - - . G2 - - -", "C2 - - - - - - - - - - ."}), 1,
         Voice(voices::Bass), 0.6f);
  s.Play(Bars({"~G2 ~G2 ~G2 . C2 . . . . . . . . . . .", "C2 . . . . . . . . . . ."}), 1,
         Pitched(voices::Tom), 0.5f);
  s.Play(Bars({". . . . . . . . . . . . . . . .", "x . . . . . . . . . . ."}), 1, kCrash, 0.4f);
  synth::Reverb(s.Out(), 0.2f, 0.5f, false);
  return Finish(s, 0.9f);
}

// C minor, slow: a falling flute line over a dark pad, ending on a low C.
Buffer GameOver() {
  Score s(90, 2, 4, 2, false);
  s.Play(Bars({"G4 F4 Eb4 D4 Eb4 - B3 -", "C4 - - - - - . ."}), 1, Voice(voices::Flute), 0.6f);
  s.Play(Bars({"C3+Eb3+G3 - - - Ab2+C3+Eb3 - G2+B2+D3 -", "C3+Eb3+G3 - - - - - . ."}), 1,
         Voice(voices::Pad), 0.4f);
  s.Play(Bars({"C2 - - - Ab1 - G1 -", "C1 - - - - - . ."}), 1, Voice(voices::Bass), 0.7f);
  synth::Reverb(s.Out(), 0.3f, 0.6f, false);
  return Finish(s, 0.85f);
}

// A two-note horn call, twice.
Buffer CtfMode() {
  Score s(150, 2, 4, 2, false);
  s.Play(Bars({"G4 - D5 - - . G4 -", "D5 - - - . . . ."}), 1, Voice(voices::Brass), 0.6f);
  s.Play(Bars({"G3 - - - - . G3 -", "G3 - - - . . . ."}), 1, Voice(voices::Brass), 0.3f);
  s.Play(Bars({"x . . . x . . .", "x . . . . . . ."}), 1, kSnare, 0.3f);
  synth::Reverb(s.Out(), 0.2f, 0.4f, false);
  return Finish(s, 0.85f);
}

} // namespace music
