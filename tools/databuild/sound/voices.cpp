// The voices of the game's music: additive and FM tones, filtered oscillators, noise drums.
#include "sound/voices.h"

#include <cmath>

namespace voices {

using synth::Adsr;
using synth::AttackDecay;
using synth::Decay;
using synth::kPi;
using synth::Noise;
using synth::Osc;
using synth::Svf;
using synth::Wave;

namespace {
// Every hit gets fresh noise, in the same order on every build.
uint32_t NextSeed() {
  // One running state serves every voice that draws from here, so adding, removing or reordering
  // such a call changes the noise of all the draws after it. The unsigned arithmetic wraps at 32
  // bits by design.
  static uint32_t seed = 0x9E3779B9u;
  seed = seed * 1664525u + 1013904223u;
  return seed;
}

// Phase is in cycles, not radians: 0.25 gives the peak.
float Sin(double phaseCycles) {
  return static_cast<float>(std::sin(2.0 * kPi * phaseCycles));
}

// A sine partial whose phase follows a frequency that may change.
struct Partial {
  // Cycles, kept in [0, 1). Accumulating the phase is what lets the pitch move: computing sin(2 pi
  // f t) with a changing f would make the phase jump, and more so as t grows.
  double phase = 0;
  // Returns the sample at the present phase and only then advances, so the first is 0. Call it
  // once per output sample: at 22050 Hz, 441 Hz moves 0.02 cycles a call and repeats after 50.
  float Next(double hz) {
    const float v = Sin(phase);
    phase += hz / synth::kRate;
    // One subtraction is enough only while hz stays below the sample rate, because a step is then
    // under one cycle.
    if (phase >= 1.0) phase -= 1.0;
    return v;
  }
};

// At 22050 Hz this is 9922.5 Hz, a little under the 11025 Hz limit above which a partial would
// fold back as a false lower tone.
constexpr double kNyquistGuard = 0.45 * synth::kRate; // partials above this are left out
} // namespace

Buffer Pluck(double hz, double seconds, float velocity) {
  // Upper harmonics die sooner than the fundamental; low strings ring longer.
  const double tau = 0.18 + 60.0 / hz;
  // A long note stops after four time constants, when the fundamental is down to about 2%. At 440
  // Hz tau is 0.316, so however long the note is held it lasts at most 1.27 s plus the 0.08 s
  // damping.
  const double length = std::min(seconds, 4.0 * tau) + 0.08;
  Noise noise(NextSeed());
  synth::OnePole pick;
  Buffer b = Render(length + 0.02, [&](double t) {
    double v = 0;
    // Partial k is stretched sharp by 0.0004 k², as in a stiff string, and dies 1 + 0.6 (k - 1)
    // times as fast as the first. The guard tests the unstretched k * hz, but its margin covers
    // the stretch: the twelfth partial is 5.76% sharp, so it stays below 10494 Hz.
    for (int k = 1; k <= 12 && k * hz < kNyquistGuard; ++k)
      v += std::sin(2.0 * kPi * k * hz * (1.0 + 0.0004 * k * k) * t) / k *
           std::exp(-t * (1.0 + 0.6 * (k - 1)) / tau);
    // Ramps to zero over the last 0.08 s of length. The buffer runs 0.02 s beyond that, where the
    // ramp would go negative and bring the string back inverted, hence the clamp.
    const double damp = t > length - 0.08 ? std::max(0.0, (length - t) / 0.08) : 1.0;
    const float attack = pick.LowPass(noise.Next(), 3000) * Decay(t, 0.004) * 0.6f;
    return static_cast<float>((v * 0.5 + attack) * damp * std::min(1.0, t / 0.002));
  });
  synth::Scale(b, velocity);
  return b;
}

Buffer Lead(double hz, double seconds, float velocity) {
  Osc osc(Wave::Square, 0.3f);
  Svf filter;
  // The oscillator and filter carry state from sample to sample, so this relies on Render calling
  // the function once per sample, in time order. The extra 0.1 s makes room for the release, the
  // last Adsr time; lengthen both together.
  return Render(seconds + 0.1, [&](double t) {
    // The depth grows to 0.6%, about a tenth of a semitone, over the first 0.3 s, so the note
    // starts steady.
    const double vibrato = 1.0 + 0.006 * std::sin(2.0 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
    const float raw = osc.Next(hz * vibrato);
    const double cutoff = hz * 3.0 + 1800.0 * AttackDecay(t, 0.01, 0.2);
    const float v = filter.Process(raw, cutoff, 0.8).Low;
    return v * Adsr(t, seconds, 0.01, 0.12, 0.7, 0.1) * 0.5f * velocity;
  });
}

Buffer Flute(double hz, double seconds, float velocity) {
  Partial p1, p2, p3;
  Noise noise(NextSeed());
  Svf breath;
  return Render(seconds + 0.15, [&](double t) {
    const double f = hz * (1.0 + 0.004 * std::sin(2.0 * kPi * 5.0 * t) * std::min(1.0, t / 0.4));
    // All three harmonics take their pitch from the same f, so the vibrato moves them together and
    // they stay in tune.
    const float tone = p1.Next(f) + 0.22f * p2.Next(2 * f) + 0.06f * p3.Next(3 * f);
    // The noise is band-passed around the second harmonic, so the breath follows the written note,
    // though not its vibrato.
    const float air = breath.Process(noise.Next(), 2.0 * hz, 6.0).Band;
    const float airAmount = 0.04f + 0.3f * Decay(t, 0.05); // a chiff at the start, then a breath
    return (tone * 0.5f + air * airAmount) * Adsr(t, seconds, 0.05, 0.1, 0.85, 0.12) * velocity;
  });
}

Buffer Bell(double hz, double seconds, float velocity) {
  // Even the shortest note rings for 1.7 s: held for 0.1 s it counts as 0.3, plus 1.4.
  const double length = std::max(seconds, 0.3) + 1.4;
  return Render(length, [&](double t) {
    // Velocity sets brightness as well as loudness: the modulation starts at 2.8 for velocity 1
    // but 1.55 for 0.5, and both settle towards 0.3.
    const double index = 2.5 * std::exp(-t / 0.35) * velocity + 0.3;
    // With a ratio of 3.5 the first sidebands fall at 2.5 and 4.5 times the note, which are not
    // whole multiples, and that gives the metallic sound.
    const double mod = std::sin(2.0 * kPi * hz * 3.5 * t);
    const double v = std::sin(2.0 * kPi * hz * t + index * mod);
    // After 1.7 s the exponential is still at about 15%, so the last 0.1 s is ramped down to avoid
    // an abrupt stop.
    const double tail = length - t < 0.1 ? (length - t) / 0.1 : 1.0;
    return static_cast<float>(v * std::exp(-t / 0.9) * std::min(1.0, t / 0.002) * tail * 0.45 *
                              velocity);
  });
}

// The held time is ignored, so every note is 1.6 s long and may ring past its written end.
Buffer MusicBox(double hz, double, float velocity) {
  constexpr double kLength = 1.6;
  return Render(kLength, [&](double t) {
    double v = std::sin(2.0 * kPi * hz * t) * std::exp(-t / 0.7);
    // The pitch is fixed, so an overtone is in or out for the whole note and cannot click midway.
    // This one drops out from 3307.5 Hz, the next from 1837.5 Hz.
    if (3 * hz < kNyquistGuard) v += 0.3 * std::sin(2.0 * kPi * 3 * hz * t) * std::exp(-t / 0.25);
    if (5.4 * hz < kNyquistGuard)
      v += 0.15 * std::sin(2.0 * kPi * 5.4 * hz * t) * std::exp(-t / 0.06);
    const double tail = kLength - t < 0.1 ? (kLength - t) / 0.1 : 1.0;
    return static_cast<float>(v * std::min(1.0, t / 0.001) * tail * 0.5 * velocity);
  });
}

Buffer Marimba(double hz, double, float velocity) {
  constexpr double kLength = 0.9;
  Noise noise(NextSeed());
  return Render(kLength, [&](double t) {
    double v = std::sin(2.0 * kPi * hz * t) * std::exp(-t / 0.3);
    if (4 * hz < kNyquistGuard) v += 0.35 * std::sin(2.0 * kPi * 4 * hz * t) * std::exp(-t / 0.05);
    if (10 * hz < kNyquistGuard)
      v += 0.1 * std::sin(2.0 * kPi * 10 * hz * t) * std::exp(-t / 0.015);
    // The knock of the mallet: noise that fades with a 3 ms time constant, far sooner than any of
    // the partials.
    v += noise.Next() * 0.15 * std::exp(-t / 0.003);
    const double tail = kLength - t < 0.1 ? (kLength - t) / 0.1 : 1.0;
    return static_cast<float>(v * std::min(1.0, t / 0.001) * tail * 0.55 * velocity);
  });
}

Buffer Pad(double hz, double seconds, float velocity) {
  // The start phases are spread about a third of a cycle apart so that the three saws do not begin
  // with their jumps lined up.
  Osc a(Wave::Saw, 0.5f, 0.0), b(Wave::Saw, 0.5f, 0.33), c(Wave::Saw, 0.5f, 0.66);
  Partial sub;
  Svf filter;
  return Render(seconds + 0.7, [&](double t) {
    // The detuning makes a slow beat that rises with pitch: at 220 Hz the outer saws lie 0.88 Hz
    // either side of the middle one.
    const float saws = a.Next(hz * 0.996) + b.Next(hz) + c.Next(hz * 1.004);
    // The cutoff drifts 250 Hz either way about every 3.3 s. The fixed 700 Hz keeps it well above
    // zero at any pitch.
    const double cutoff = 700.0 + hz * 1.2 + 250.0 * std::sin(2.0 * kPi * 0.3 * t);
    const float v = filter.Process(saws * 0.33f + 0.3f * sub.Next(hz * 0.5), cutoff, 0.7).Low;
    return v * Adsr(t, seconds, 0.35, 0.3, 0.8, 0.6) * 0.45f * velocity;
  });
}

Buffer Brass(double hz, double seconds, float velocity) {
  Osc a(Wave::Saw), b(Wave::Saw, 0.5f, 0.5);
  Svf filter;
  return Render(seconds + 0.18, [&](double t) {
    // Starts a quarter of a semitone flat and closes in with a 30 ms time constant: a 440 Hz note
    // begins near 433.7 Hz.
    const double scoop = std::pow(2.0, -0.25 / 12.0 * std::exp(-t / 0.03)); // lands on pitch
    const float raw = a.Next(hz * scoop * 0.997) + b.Next(hz * scoop * 1.003);
    const double cutoff = 300.0 + hz * (1.2 + 4.0 * AttackDecay(t, 0.05, 0.3));
    const float v = filter.Process(raw * 0.5f, cutoff, 0.9).Low;
    return v * Adsr(t, seconds, 0.03, 0.15, 0.75, 0.15) * 0.6f * velocity;
  });
}

Buffer Bass(double hz, double seconds, float velocity) {
  Osc tri(Wave::Triangle);
  Partial sine;
  return Render(seconds + 0.06, [&](double t) {
    const double v = 0.6 * tri.Next(hz) + 0.5 * sine.Next(hz);
    const double env = Adsr(t, seconds, 0.006, 0.15, 0.7, 0.06);
    // tanh keeps the mix within -1 and 1 and adds overtones. The envelope comes after it, so the
    // tone keeps its colour as the note fades instead of turning cleaner.
    return static_cast<float>(std::tanh(1.5 * v) * env * 0.6 * velocity);
  });
}

Buffer PluckBass(double hz, double seconds, float velocity) {
  Osc saw(Wave::Saw);
  Partial sub;
  Svf filter;
  return Render(seconds + 0.08, [&](double t) {
    const double cutoff = hz * 1.5 + 900.0 * Decay(t, 0.08);
    // The sine runs at the note itself, not an octave below as in Pad, and keeps the fundamental
    // firm as the filter closes.
    const float v = filter.Process(saw.Next(hz) * 0.6f + 0.5f * sub.Next(hz), cutoff, 1.0).Low;
    return v * Adsr(t, seconds, 0.004, 0.25, 0.5, 0.07) * 0.7f * velocity;
  });
}

// Four saws a little out of tune with one another, as a section never quite agrees, and a
// vibrato that only comes in once the bow has settled.
Buffer Strings(double hz, double seconds, float velocity) {
  // The four ratios average exactly 1, so the section as a whole stays on pitch. Keep that balance
  // when changing one.
  constexpr double kSpread[4] = {0.993, 0.998, 1.002, 1.007};
  Osc saws[4] = {Osc(Wave::Saw, 0.5f, 0.0), Osc(Wave::Saw, 0.5f, 0.25), Osc(Wave::Saw, 0.5f, 0.5),
                 Osc(Wave::Saw, 0.5f, 0.75)};
  Svf filter;
  return Render(seconds + 0.6, [&](double t) {
    const double vibrato = 1.0 + 0.003 * std::sin(2.0 * kPi * 5.2 * t) * std::min(1.0, t / 0.6);
    float sum = 0;
    for (int i = 0; i < 4; ++i)
      sum += saws[i].Next(hz * vibrato * kSpread[i]);
    const float v = filter.Process(sum * 0.25f, 1200.0 + hz * 1.5, 0.6).Low;
    return v * Adsr(t, seconds, 0.3, 0.2, 0.85, 0.5) * 0.5f * velocity;
  });
}

// An "ah": three slightly detuned voices through the vowel's formants (about 750, 1150 and
// 2600 Hz), with a little breath; it swells in slowly, as a choir does.
Buffer Choir(double hz, double seconds, float velocity) {
  constexpr double kFormants[3] = {750, 1150, 2600};
  constexpr float kFormantGain[3] = {1.0f, 0.6f, 0.2f};
  Osc voices[3] = {Osc(Wave::Saw, 0.5f, 0.0), Osc(Wave::Saw, 0.5f, 0.37),
                   Osc(Wave::Saw, 0.5f, 0.71)};
  // One filter per formant, because each keeps its own state. They run side by side on the same
  // source, at fixed frequencies, so the vowel holds while the pitch changes.
  Svf formant[3];
  // Seeded from the pitch, not from NextSeed: a note of the same pitch always gets the same
  // breath, and a choir note leaves the noise of the other voices unchanged.
  Noise breath(static_cast<uint32_t>(hz * 100));
  return Render(seconds + 0.8, [&](double t) {
    const double vibrato = 1.0 + 0.004 * std::sin(2.0 * kPi * 4.6 * t) * std::min(1.0, t / 0.8);
    // The division by 3 averages the voices only; the breath is added after it at its own level.
    const float source = (voices[0].Next(hz * vibrato * 0.996) + voices[1].Next(hz * vibrato) +
                          voices[2].Next(hz * vibrato * 1.004)) /
                             3 +
                         breath.Next() * 0.08f;
    float v = 0;
    for (int i = 0; i < 3; ++i)
      v += formant[i].Process(source, kFormants[i], 4.0).Band * kFormantGain[i];
    return v * Adsr(t, seconds, 0.45, 0.3, 0.9, 0.7) * 0.7f * velocity;
  });
}

// A struck steel bar: its overtones are not harmonic (2.76 and 5.4 times the note) and die
// long before the note itself.
Buffer Glockenspiel(double hz, double, float velocity) {
  constexpr double kLength = 2.0;
  return Render(kLength, [&](double t) {
    double v = std::sin(2.0 * kPi * hz * t) * std::exp(-t / 0.8);
    if (2.76 * hz < kNyquistGuard)
      v += 0.4 * std::sin(2.0 * kPi * 2.76 * hz * t) * std::exp(-t / 0.2);
    if (5.4 * hz < kNyquistGuard)
      v += 0.2 * std::sin(2.0 * kPi * 5.4 * hz * t) * std::exp(-t / 0.05);
    const double tail = kLength - t < 0.1 ? (kLength - t) / 0.1 : 1.0;
    return static_cast<float>(v * std::min(1.0, t / 0.0008) * tail * 0.5 * velocity);
  });
}

// A French horn: rounder than the brass, a sine body under two soft saws; the tone opens as
// the player leans in and lands on the note from a little below.
Buffer Horn(double hz, double seconds, float velocity) {
  Osc a(Wave::Saw), b(Wave::Saw, 0.5f, 0.5);
  Partial body;
  Svf filter;
  return Render(seconds + 0.25, [&](double t) {
    // A deeper and slower scoop than in Brass: 0.4 of a semitone, so 440 Hz starts near 430 Hz.
    const double scoop = std::pow(2.0, -0.4 / 12.0 * std::exp(-t / 0.05));
    const double vibrato = 1.0 + 0.003 * std::sin(2.0 * kPi * 4.8 * t) * std::min(1.0, t / 0.5);
    const double f = hz * scoop * vibrato;
    const float raw = 0.35f * (a.Next(f * 0.998) + b.Next(f * 1.002)) + 0.6f * body.Next(f);
    // Velocity scales only the moving part of the cutoff, so a soft note opens less while its
    // resting tone stays the same.
    const double cutoff = 250.0 + hz * (1.5 + 1.8 * AttackDecay(t, 0.08, 0.8) * velocity);
    const float v = filter.Process(raw, cutoff, 0.7).Low;
    return v * Adsr(t, seconds, 0.06, 0.2, 0.85, 0.22) * 0.7f * velocity;
  });
}

Buffer Kick(float velocity) {
  Partial body;
  Noise noise(NextSeed());
  return Render(0.4, [&](double t) {
    // The pitch drops from 155 Hz towards 45 Hz, passing about 85 Hz after 35 ms; that fall makes
    // the thump.
    const double hz = 45.0 + 110.0 * std::exp(-t / 0.035);
    const float click = noise.Next() * Decay(t, 0.002) * 0.3f;
    return (body.Next(hz) * AttackDecay(t, 0.002, 0.2) + click) * 0.9f * velocity;
  });
}

Buffer Snare(float velocity) {
  Partial tone;
  Noise noise(NextSeed());
  Svf filter;
  return Render(0.28, [&](double t) {
    const float body = tone.Next(185.0) * Decay(t, 0.05) * 0.5f;
    const float rattle = filter.Process(noise.Next(), 2200.0, 0.7).Band * Decay(t, 0.1) * 1.4f;
    // A 1 ms fade-in. The cast is needed because std::min takes two arguments of the same type.
    return (body + rattle) * std::min(1.0f, float(t / 0.001)) * 0.6f * velocity;
  });
}

namespace {
// Both hats share this noise and filter and differ only in decay and length. Raising tau without
// length would leave the final fade to cut off a louder tail.
Buffer Hat(float velocity, double tau, double length) {
  Noise noise(NextSeed());
  Svf filter;
  return Render(length, [&](double t) {
    return filter.Process(noise.Next(), 7000.0, 0.9).High * Decay(t, tau) * 0.35f * velocity;
  });
}
} // namespace

Buffer HatClosed(float velocity) {
  return Hat(velocity, 0.022, 0.1);
}
Buffer HatOpen(float velocity) {
  return Hat(velocity, 0.12, 0.4);
}

Buffer Shaker(float velocity) {
  Noise noise(NextSeed());
  Svf filter;
  return Render(0.12, [&](double t) {
    return filter.Process(noise.Next(), 5500.0, 1.2).Band * AttackDecay(t, 0.012, 0.03) * 0.5f *
           velocity;
  });
}

Buffer Rim(float velocity) {
  Noise noise(NextSeed());
  Svf filter;
  Partial ring;
  return Render(0.06, [&](double t) {
    const float crack = filter.Process(noise.Next(), 2300.0, 3.0).Band * Decay(t, 0.01);
    return (crack + ring.Next(1750.0) * Decay(t, 0.015) * 0.4f) * 0.6f * velocity;
  });
}

Buffer Clap(float velocity) {
  Noise noise(NextSeed());
  Svf filter;
  return Render(0.3, [&](double t) {
    // Three quick slaps, then the room.
    double env = Decay(t - 0.02, 0.08);
    // Each slap owns a 10 ms window, so at 12 ms only the second counts, at an age of 2 ms. Taking
    // the larger value rather than the sum keeps a slap from stacking on the room.
    for (double at : {0.0, 0.01, 0.02})
      if (t >= at && t < at + 0.01) env = std::max(env, double(Decay(t - at, 0.004)));
    // Deepens the gaps before the last slap so that the three are heard apart: a level of 0.2
    // becomes 0.06.
    if (t < 0.02 && env < 0.3) env *= 0.3;
    return filter.Process(noise.Next(), 1400.0, 1.1).Band * float(env) * 0.9f * velocity;
  });
}

Buffer Tom(double hz, float velocity) {
  Partial body;
  Noise noise(NextSeed());
  return Render(0.6, [&](double t) {
    // Starts 30% sharp and settles on hz: a 100 Hz tom begins at 130 Hz.
    const double f = hz * (1.0 + 0.3 * std::exp(-t / 0.05));
    return (body.Next(f) * Decay(t, 0.28) + noise.Next() * Decay(t, 0.01) * 0.1f) *
           std::min(1.0f, float(t / 0.002)) * 0.7f * velocity;
  });
}

Buffer SleighBell(float velocity) {
  // A handful of little bells, each struck a few times within a shake.
  static constexpr double kPartials[] = {2637.0, 3720.0, 4830.0, 5960.0};
  // The strike times, the partial levels and then the hiss all draw from this one generator, so
  // the order of the draws decides how each shake sounds.
  Noise noise(NextSeed());
  double strikes[6];
  for (double& s : strikes)
    s = noise.Uniform() * 0.07;
  double amp[4];
  for (double& a : amp)
    a = 0.4 + 0.6 * noise.Uniform();
  Svf filter;
  return Render(0.35, [&](double t) {
    // The six strikes add up into one envelope shared by all four partials and the hiss, so
    // overlapping strikes swell. The sines themselves run on without restarting.
    double env = 0;
    for (double s : strikes)
      env += Decay(t - s, 0.035);
    double v = 0;
    for (int i = 0; i < 4; ++i)
      v += amp[i] * std::sin(2.0 * kPi * kPartials[i] * t);
    const float hiss = filter.Process(noise.Next(), 8000.0, 0.8).High * 0.3f;
    return static_cast<float>((v * 0.15 + hiss) * env * 0.5 * velocity);
  });
}

Buffer Brush(float velocity) {
  Noise noise(NextSeed());
  Svf filter;
  return Render(0.25, [&](double t) {
    return filter.Process(noise.Next(), 3500.0, 0.5).Band * AttackDecay(t, 0.03, 0.07) * 0.5f *
           velocity;
  });
}

Buffer Crash(float velocity) {
  Noise noise(NextSeed());
  Svf filter;
  return Render(2.0, [&](double t) {
    const float hiss = filter.Process(noise.Next(), 4500.0, 0.6).High;
    // Multiplying two sines yields their difference and sum, so what sounds is 1320 and 7620 Hz,
    // not 3150 and 4470.
    const double shimmer = 0.2 * std::sin(2.0 * kPi * 3150.0 * t) * std::sin(2.0 * kPi * 4470 * t);
    // The 2.0 here must match the length given to Render, or the ramp will not reach zero at the
    // end.
    const double tail = 2.0 - t < 0.2 ? (2.0 - t) / 0.2 : 1.0;
    return static_cast<float>((hiss + shimmer) * Decay(t, 0.6) * tail * 0.35 * velocity);
  });
}

Buffer Bubble(double hz, float velocity) {
  Partial tone;
  return Render(0.15, [&](double t) {
    // Rises from hz towards 2.5 times hz: 400 Hz reaches about 779 Hz after 30 ms and heads for
    // 1000.
    const double f = hz * (1.0 + 1.5 * (1.0 - std::exp(-t / 0.03)));
    return tone.Next(f) * AttackDecay(t, 0.003, 0.05) * 0.5f * velocity;
  });
}

// The function pointer is captured by value, so the instrument stays valid after this returns. Tom
// and Bubble also need a pitch, so they do not fit this signature and must be wrapped separately.
synth::Instrument Drum(Buffer (*hit)(float)) {
  return [hit](double, double, float velocity) { return hit(velocity); };
}

} // namespace voices
