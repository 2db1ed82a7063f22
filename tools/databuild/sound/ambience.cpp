// The ambient loops. Noise never meets itself at a loop's seam, so each bed is rendered a little
// past its end and that overrun is faded into its start.
#include "sound/ambience.h"

#include "sound/voices.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ambience {
namespace {

using synth::Buffer;
using synth::kPi;
using synth::Noise;
using synth::Svf;

constexpr double kSeamSeconds = 1.5;
constexpr float kAmbiencePeak = 0.7f; // the list's volume sets how loud it plays

// Equal-power crossfade: the wind's noise and its overrun do not correlate, so a straight
// linear one would dip in the middle of the seam.
template <typename Fn> Buffer Seamless(double seconds, Fn fn) {
  const Buffer longer = voices::Render(seconds + kSeamSeconds, fn);
  const size_t n = static_cast<size_t>(synth::Samples(seconds));
  const size_t seam = static_cast<size_t>(synth::Samples(kSeamSeconds));
  Buffer out(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t i = 0; i < seam; ++i) {
    const double t = double(i) / double(seam);
    out[i] = static_cast<float>(out[i] * std::sqrt(t) + longer[n + i] * std::sqrt(1 - t));
  }
  return out;
}

// A slow swell a whole number of times round the loop, so it lines up at the seam by itself.
double Swell(double t, double loop, int cycles, double phase) {
  return std::sin(2 * kPi * cycles * t / loop + phase);
}

// A tawny owl far off: one long "hoo", a pause, then a wavering "hoo-hoo-hooo".
Buffer OwlCall() {
  struct Hoot {
    double At, Length, Hz, Waver;
  };
  constexpr Hoot kHoots[] = {{0.0, 0.5, 430, 0}, {1.3, 0.16, 410, 0}, {1.55, 0.9, 415, 14}};
  Buffer out;
  for (const Hoot& h : kHoots) {
    Svf soften;
    Buffer hoot = voices::Render(h.Length, [&](double t) {
      const double droop = 1.0 - 0.08 * t / h.Length;
      const double waver = h.Waver > 0 ? 1.0 + 0.03 * std::sin(2 * kPi * h.Waver * t) : 1.0;
      const double phase = 2 * kPi * h.Hz * droop * t;
      const float tone = static_cast<float>((std::sin(phase) + 0.25 * std::sin(2 * phase)) * waver *
                                            std::sin(kPi * t / h.Length));
      return soften.Process(tone, 900, 0.7).Low;
    });
    synth::Mix(out, hoot, synth::Samples(h.At), 1.0f, false);
  }
  return out;
}

// Lake ice singing as it cracks far off: a bright chirp that falls from high to low within
// half a second, the high part arriving first as it does along a sheet of ice.
Buffer IcePing(double fromHz, double toHz) {
  constexpr double kLength = 0.45; // seconds
  double phase = 0;
  return voices::Render(kLength, [&](double t) {
    const double d = t / kLength;
    const double hz = toHz + (fromHz - toHz) * std::exp(-d * 5);
    phase += 2 * kPi * hz / synth::kRate;
    return static_cast<float>(std::sin(phase) * synth::AttackDecay(t, 0.004, 0.12));
  });
}

// A deep creak of the ice settling: a low groan whose pitch wanders, roughened by noise.
Buffer IceCreak(double hz, double seconds, uint32_t seed) {
  Noise grit(seed);
  Svf body;
  double phase = 0;
  return voices::Render(seconds, [&](double t) {
    const double wander =
        1.0 + 0.12 * std::sin(2 * kPi * 1.3 * t) + 0.05 * std::sin(2 * kPi * 7 * t);
    phase += 2 * kPi * hz * wander / synth::kRate;
    // A saw-like buzz (the grinding) under a rounder tone.
    const double buzz = std::fmod(phase / (2 * kPi), 1.0) * 2 - 1;
    const float rough =
        body.Process(static_cast<float>(buzz * 0.6 + grit.Next() * 0.5), hz * 3, 1.5).Low;
    const double swell = std::sin(kPi * t / seconds);
    return static_cast<float>((std::sin(phase) * 0.6 + rough) * swell * swell);
  });
}

// A faint crystalline shimmer: a handful of high glassy tones, each a little after the last,
// like ice crystals blown against each other.
Buffer Shimmer(uint32_t seed) {
  constexpr double kTones[] = {1568, 1760, 2093, 2349, 2637, 3136, 3520}; // G6 pentatonic, Hz
  constexpr int kChimes = 6;
  constexpr double kStagger = 0.09; // seconds between chimes
  constexpr double kRing = 1.4;     // seconds each rings
  Noise pick(seed);
  Buffer out;
  for (int i = 0; i < kChimes; ++i) {
    const double hz =
        kTones[static_cast<size_t>(pick.Uniform() * std::size(kTones)) % std::size(kTones)];
    const double detune = 1.0 + 0.004 * pick.Next();
    Buffer chime = voices::Render(kRing, [&](double t) {
      const double v = std::sin(2 * kPi * hz * detune * t) +
                       0.3 * std::sin(2 * kPi * hz * 2.76 * detune * t) * std::exp(-t / 0.08);
      return static_cast<float>(v * std::exp(-t / 0.35) * std::min(1.0, t / 0.004));
    });
    synth::Mix(out, chime, synth::Samples(i * kStagger + 0.02 * pick.Uniform()),
               0.6f + 0.4f * pick.Uniform(), false);
  }
  return out;
}

} // namespace

// Twenty seconds: wind that gusts through the leaves twice and eases, two crickets chirping
// at their own pace, and once the owl, deep in reverb.
Buffer Woods() {
  constexpr double kLoop = 20;
  Noise windNoise(701), leafNoise(702);
  Svf wind, leaves;
  Buffer out = Seamless(kLoop, [&](double t) {
    const double gust = 0.55 + 0.3 * Swell(t, kLoop, 2, 0.4) + 0.15 * Swell(t, kLoop, 5, 1.9);
    const double centre = 520 + 360 * gust;
    const float air = wind.Process(windNoise.Next(), centre, 0.9).Band * static_cast<float>(gust);
    const float rustle =
        leaves.Process(leafNoise.Next(), 2800, 0.5).Band * static_cast<float>(gust * gust) * 0.25f;
    return air + rustle;
  });

  struct Cricket {
    double Hz, Every, Offset; // chirps every `Every` seconds (a whole number of them a loop)
    float Level;
  };
  constexpr Cricket kCrickets[] = {{4300, kLoop / 24, 0.1, 0.08f}, {4750, kLoop / 17, 0.45, 0.06f}};
  constexpr int kPulses = 3;            // a chirp is three quick pulses
  constexpr double kPulseGap = 0.035;   // seconds between them
  constexpr double kPulseLength = 0.02; // seconds
  for (const Cricket& c : kCrickets) {
    Buffer chirps = voices::Render(kLoop, [&](double t) {
      const double into = std::fmod(t - c.Offset + kLoop, c.Every);
      const int pulse = static_cast<int>(into / kPulseGap);
      const double inPulse = into - pulse * kPulseGap;
      if (pulse >= kPulses || inPulse > kPulseLength) return 0.0f;
      return static_cast<float>(std::sin(2 * kPi * c.Hz * t) *
                                std::sin(kPi * inPulse / kPulseLength));
    });
    synth::Mix(out, chirps, 0, c.Level, true);
  }

  constexpr double kOwlAt = 8.5; // seconds into the loop
  Buffer owl(out.size(), 0.0f);
  synth::Mix(owl, OwlCall(), synth::Samples(kOwlAt), 1.0f, true);
  synth::Reverb(owl, 0.6f, 0.9f, true);
  synth::Mix(out, owl, 0, 0.3f, true);
  synth::Normalize(out, kAmbiencePeak);
  return out;
}

// Twenty seconds at the frozen falls: water trickling and dripping somewhere under the ice,
// muffled by it; a thin cold wind; twice the lake ice creaks deep down, and three times it
// pings as a crack runs off across it.
Buffer Falls() {
  constexpr double kLoop = 20;
  Noise waterNoise(801), windNoise(802), burbleNoise(805);
  Svf water, wind, burbleSmooth;
  synth::OnePole underIce;
  constexpr double kBurbleHz = 9;    // how fast the trickle's note wanders
  constexpr double kBurbleGain = 30; // lifts the slow noise back to about ±1
  Buffer out = Seamless(kLoop, [&](double t) {
    // The trickle: noise in a narrow band whose centre burbles at random, as running water
    // does, never on a beat.
    const double burble = std::clamp(
        double(burbleSmooth.Process(burbleNoise.Next(), kBurbleHz, 0.7).Low) * kBurbleGain, -1.0,
        1.0);
    const float trickle = water.Process(waterNoise.Next(), 900 + 400 * burble, 4).Band *
                          static_cast<float>(0.6 + 0.4 * burble);
    const double gust = 0.45 + 0.25 * Swell(t, kLoop, 3, 2.2) + 0.1 * Swell(t, kLoop, 7, 0.5);
    const float air =
        wind.Process(windNoise.Next(), 1300 + 500 * gust, 2.5).Band * static_cast<float>(gust);
    return underIce.LowPass(trickle, 1800) * 0.9f + air * 0.35f;
  });

  // Drops falling into the water under the ice, at their own uneven pace.
  constexpr int kDrops = 46;
  Noise scatter(803);
  Buffer drops(out.size(), 0.0f);
  for (int i = 0; i < kDrops; ++i) {
    const double at = scatter.Uniform() * kLoop;
    const double hz = 500 + 700 * scatter.Uniform();
    synth::Mix(drops, voices::Bubble(hz, 0.5f + 0.5f * scatter.Uniform()), synth::Samples(at), 1.0f,
               true);
  }
  synth::LowPass(drops, 2500, true);
  synth::Mix(out, drops, 0, 0.35f, true);

  struct Event {
    double At, Hz, Seconds; // seconds into the loop; for a ping, Hz is where it ends
  };
  constexpr Event kCreaks[] = {{3.2, 62, 1.6}, {13.4, 48, 2.2}};
  constexpr Event kPings[] = {{6.8, 320, 0}, {10.1, 260, 0}, {16.9, 380, 0}};
  constexpr double kPingSweep = 9; // a ping starts this many times higher than it ends
  Buffer ice(out.size(), 0.0f);
  uint32_t seed = 806;
  for (const Event& e : kCreaks)
    synth::Mix(ice, IceCreak(e.Hz, e.Seconds, seed++), synth::Samples(e.At), 0.5f, true);
  for (const Event& e : kPings)
    synth::Mix(ice, IcePing(e.Hz * kPingSweep, e.Hz), synth::Samples(e.At), 0.8f, true);
  // The sheet of ice rings on after a ping: a quick fluttering echo, then the air's reverb.
  synth::Echo(ice, 0.09, 0.45f, 0.5f, 4000, true);
  synth::Reverb(ice, 0.5f, 0.9f, true);
  synth::Mix(out, ice, 0, 1.0f, true);
  synth::Normalize(out, kAmbiencePeak);
  return out;
}

// Twenty seconds high on the mountain: wind gusting three times round the loop, with a soft
// howl that rises and falls with it, the fine hiss of snow blown along the ice, and now and
// then a faint crystalline shimmer far off in the cold air.
Buffer Summit() {
  constexpr double kLoop = 20;
  Noise windNoise(801), howlNoise(802), snowNoise(803);
  Svf wind, howl, snow;
  Buffer out = Seamless(kLoop, [&](double t) {
    const double gust = 0.6 + 0.25 * Swell(t, kLoop, 3, 0.7) + 0.15 * Swell(t, kLoop, 7, 2.3);
    const float air =
        wind.Process(windNoise.Next(), 280 + 420 * gust, 0.7).Band * static_cast<float>(gust);
    // The howl is the wind's noise through a narrow band whose pitch follows the gusts.
    const double pitch = 360 + 240 * gust + 40 * Swell(t, kLoop, 11, 0.2);
    const float moan =
        howl.Process(howlNoise.Next(), pitch, 12).Band * static_cast<float>(gust * gust) * 0.45f;
    const float hiss = snow.Process(snowNoise.Next(), 5500, 0.7).High *
                       static_cast<float>(0.25 + 0.5 * gust * gust) * 0.18f;
    return air + moan + hiss;
  });

  constexpr double kShimmerAt[] = {3.4, 11.8, 16.9}; // seconds into the loop
  Buffer shimmer(out.size(), 0.0f);
  for (size_t i = 0; i < std::size(kShimmerAt); ++i)
    synth::Mix(shimmer, Shimmer(900 + static_cast<uint32_t>(i)), synth::Samples(kShimmerAt[i]),
               1.0f, true);
  synth::Reverb(shimmer, 0.7f, 0.9f, true);
  synth::Mix(out, shimmer, 0, 0.08f, true);
  synth::Normalize(out, kAmbiencePeak);
  return out;
}

} // namespace ambience
