// Data builder step "sound": synthesises every sound and tune the game plays into sfx/*.wav and
// writes the sound list sfx/sound.mgi.
//
// Footsteps are "fs1_"/"fs2_" (the two feet of a step cycle) followed by the surface kind of
// what is stood on; the kinds are the level compiler's (levels/catalogue.h): earth (the
// landscape), wood, stone, snow, ice and the springboard.
#include "databuild.h"
#include "levels/catalogue.h"
#include "sound/ambience.h"
#include "sound/music.h"
#include "sound/synth.h"
#include "sound/voices.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using synth::AttackDecay;
using synth::Buffer;
using synth::Decay;
using synth::kPi;
using synth::Noise;
using synth::Osc;
using synth::Svf;
using synth::Wave;
using voices::Render;

constexpr float kEffectPeak = 0.89f; // -1 dBFS
constexpr double kOnset = 0.0005;    // seconds of fade-in: a hit starts from silence

double Sweep(double t, double from, double to, double seconds) {
  return from * std::pow(to / from, std::min(1.0, t / seconds));
}

// --- The hero -------------------------------------------------------------------------------

// A spring: a rising tone that wobbles as it goes.
Buffer Spring(double fromHz, double toHz, double rise, double wobbleHz, double wobble,
              double length) {
  Osc tri(Wave::Triangle), sq(Wave::Square, 0.5f);
  Svf filter;
  return Render(length, [&](double t) {
    const double hz =
        Sweep(t, fromHz, toHz, rise) *
        (1.0 + wobble * std::sin(2 * kPi * wobbleHz * t) * std::exp(-t / (length * 0.5)));
    const float v = tri.Next(hz) * 0.8f + sq.Next(hz) * 0.2f;
    return filter.Process(v, 2500.0, 0.7).Low * AttackDecay(t, 0.004, length * 0.35);
  });
}

Buffer Jump() {
  return Spring(190, 560, 0.14, 26, 0.07, 0.3);
}

// Off a springboard: higher, longer, with the board's twang under it.
Buffer JumpHigh() {
  Buffer b = Spring(170, 900, 0.32, 17, 0.14, 0.65);
  Buffer twang = Render(0.5, [](double t) {
    const double mod = 2.0 * std::exp(-t / 0.08) * std::sin(2 * kPi * 330.0 * t);
    return static_cast<float>(std::sin(2 * kPi * 110.0 * t + mod) * Decay(t, 0.15) * 0.5);
  });
  synth::Mix(b, twang, 0, 1.0f, false);
  return b;
}

// "Ow": a voice-like buzz that lifts and falls through two vowel formants, over a thump.
Buffer Hurt() {
  Osc saw(Wave::Saw);
  Svf f1, f2, body;
  Noise noise(11);
  return Render(0.4, [&](double t) {
    const double lift = t < 0.06 ? Sweep(t, 330, 440, 0.06) : Sweep(t - 0.06, 440, 240, 0.3);
    const float v = saw.Next(lift * (1.0 + 0.015 * std::sin(2 * kPi * 9 * t)));
    const double open = std::min(1.0, t / 0.3); // "a" closing to "u"
    const float vowel =
        f1.Process(v, 800 - 350 * open, 4).Band + f2.Process(v, 1300 - 500 * open, 5).Band * 0.5f;
    const float thump = body.Process(noise.Next(), 180, 0.8).Low * Decay(t, 0.04) * 2.0f;
    return vowel * AttackDecay(t, 0.015, 0.15) + thump;
  });
}

// The sad trombone: three falling notes and a long wobbling fourth, each with a wah.
Buffer Dead() {
  static constexpr double kNotes[][2] = {{67, 0.3}, {66, 0.3}, {65, 0.3}, {64, 1.1}}; // midi, s
  Buffer out;
  double at = 0;
  for (const auto& note : kNotes) {
    const double hz = synth::MidiHz(note[0]);
    const double held = note[1];
    const bool last = held > 0.5;
    Osc a(Wave::Saw), b(Wave::Saw, 0.5f, 0.5);
    Svf filter;
    Buffer n = Render(held + 0.1, [&](double t) {
      const double wobble =
          last ? 1.0 + 0.02 * std::sin(2 * kPi * 6.0 * t) * std::min(1.0, t / 0.3) : 1.0;
      const double droop = last ? std::pow(2.0, -0.8 / 12.0 * std::max(0.0, t - 0.6)) : 1.0;
      const float raw = a.Next(hz * wobble * droop) + b.Next(hz * 1.004 * wobble * droop);
      const double wah = 350 + 1100 * std::sin(kPi * std::min(1.0, t / std::min(held, 0.35)));
      return filter.Process(raw * 0.5f, wah, 2.0).Low * synth::Adsr(t, held, 0.02, 0.1, 0.8, 0.1);
    });
    synth::Mix(out, n, synth::Samples(at), 1.0f, false);
    at += held;
  }
  return out;
}

// --- Fighting -------------------------------------------------------------------------------

// A stomp or a ball on an enemy: a falling "bonk" with a crack on top.
Buffer AiHit() {
  Noise noise(21);
  Svf crack;
  double phase = 0;
  return Render(0.22, [&](double t) {
    phase += Sweep(t, 520, 110, 0.12) / synth::kRate;
    const float bonk = static_cast<float>(std::sin(2 * kPi * phase)) * AttackDecay(t, 0.002, 0.07);
    const float hit = crack.Process(noise.Next(), 1600, 1.2).Band * Decay(t, 0.02) * 1.5f;
    return bonk + hit;
  });
}

// An enemy defeated: a puff of smoke and a quick falling arpeggio.
Buffer Kill() {
  static constexpr double kArpeggio[] = {84, 79, 76, 72, 67}; // C6 G5 E5 C5 G4
  Buffer out = Render(0.5, [noise = Noise(31), filter = Svf()](double t) mutable {
    return filter.Process(noise.Next(), Sweep(t, 3000, 300, 0.4), 0.7).Low *
           AttackDecay(t, 0.01, 0.12) * 1.2f;
  });
  for (size_t i = 0; i < std::size(kArpeggio); ++i) {
    Osc sq(Wave::Square, 0.25f);
    const double hz = synth::MidiHz(kArpeggio[i]);
    Buffer n =
        Render(0.09, [&](double t) { return sq.Next(hz) * AttackDecay(t, 0.002, 0.03) * 0.35f; });
    synth::Mix(out, n, synth::Samples(0.045 * i), 1.0f, false);
  }
  return out;
}

// The throw: air torn by a ball, a band of noise that rises and falls.
Buffer Shoot() {
  Noise noise(41);
  Svf filter;
  return Render(0.32, [&](double t) {
    const double centre = t < 0.12 ? Sweep(t, 500, 2600, 0.12) : Sweep(t - 0.12, 2600, 700, 0.2);
    const double swell = std::sin(kPi * std::min(1.0, t / 0.32));
    return filter.Process(noise.Next(), centre, 1.6).Band * static_cast<float>(swell * swell) *
           2.2f;
  });
}

// Fire with no ammunition: a dry double click. Stored as 8-bit.
Buffer Empty() {
  Noise noise(51);
  Svf filter;
  return Render(0.1, [&](double t) {
    float v = 0;
    for (double at : {0.0, 0.045}) {
      if (t < at) continue;
      const double u = t - at;
      const float level = at == 0.0 ? 1.0f : 0.6f;
      v += level * (static_cast<float>(std::sin(2 * kPi * 2400 * u)) * Decay(u, 0.004) * 0.6f);
    }
    return v + filter.Process(noise.Next(), 4000, 0.8).High *
                   (Decay(t, 0.002) + Decay(t - 0.045, 0.002) * 0.6f);
  });
}

// --- Pick-ups -------------------------------------------------------------------------------

Buffer Chime(double hz, double length, float level) {
  return Render(length, [hz, length, level](double t) {
    const double v =
        std::sin(2 * kPi * hz * t) + 0.3 * std::sin(2 * kPi * 2 * hz * t) * std::exp(-t / 0.05);
    const double tail = length - t < 0.03 ? (length - t) / 0.03 : 1.0;
    return static_cast<float>(v * AttackDecay(t, 0.004, length * 0.3) * tail * level);
  });
}

// Points: two bright notes a fourth apart.
Buffer Pickup() {
  Buffer out = Chime(synth::MidiHz(83), 0.08, 0.5f);                                        // B5
  synth::Mix(out, Chime(synth::MidiHz(88), 0.35, 0.6f), synth::Samples(0.06), 1.0f, false); // E6
  return out;
}

// Ammunition: the clack of a loaded pouch, then two short square beeps going up.
Buffer PickupAmmo() {
  Buffer out = voices::Rim(1.0f);
  synth::Mix(out, voices::Rim(0.7f), synth::Samples(0.05), 1.0f, false);
  for (auto [midi, at] : {std::pair{81.0, 0.09}, std::pair{88.0, 0.16}}) {
    Osc sq(Wave::Square, 0.5f);
    const double hz = synth::MidiHz(midi);
    Buffer beep =
        Render(0.12, [&](double t) { return sq.Next(hz) * AttackDecay(t, 0.002, 0.04) * 0.25f; });
    synth::Mix(out, beep, synth::Samples(at), 1.0f, false);
  }
  return out;
}

// A gift: a rising arpeggio of bells with sparkle.
Buffer Gift() {
  static constexpr double kNotes[] = {72, 76, 79, 84, 88}; // C5 E5 G5 C6 E6
  Buffer out;
  for (size_t i = 0; i < std::size(kNotes); ++i)
    synth::Mix(out, voices::Bell(synth::MidiHz(kNotes[i]), 0.15, 0.8f), synth::Samples(0.065 * i),
               1.0f, false);
  Noise noise(61);
  Svf filter;
  Buffer sparkle = Render(0.9, [&](double t) {
    const float grain = noise.Uniform() > 0.995f ? 1.0f : 0.0f;
    return filter.Process(grain, 7000, 4).Band * AttackDecay(t, 0.2, 0.25) * 3.0f;
  });
  synth::Mix(out, sparkle, 0, 1.0f, false);
  out.resize(static_cast<size_t>(synth::Samples(1.3)));
  synth::FadeOut(out, 0.3);
  return out;
}

// --- Menus and messages ---------------------------------------------------------------------

// The pointer moves onto an item: a tiny soft tick.
Buffer MenuOnTop() {
  double phase = 0;
  return Render(0.05, [&](double t) {
    phase += Sweep(t, 1700, 1400, 0.03) / synth::kRate;
    return static_cast<float>(std::sin(2 * kPi * phase)) * AttackDecay(t, 0.002, 0.012) * 0.6f;
  });
}

// An item confirmed: two notes up, G5 then D6.
Buffer MenuEnter() {
  Buffer out = Chime(synth::MidiHz(79), 0.07, 0.55f);
  synth::Mix(out, Chime(synth::MidiHz(86), 0.22, 0.6f), synth::Samples(0.06), 1.0f, false);
  return out;
}

// A tutorial pop-up opens: two bubbly blips.
Buffer Popup() {
  Buffer out = voices::Bubble(600, 1.0f);
  synth::Mix(out, voices::Bubble(900, 0.8f), synth::Samples(0.08), 1.0f, false);
  return out;
}

// --- Footsteps ------------------------------------------------------------------------------

struct Step {
  uint32_t Seed;
  double Pitch; // the second foot lands a little lower
};

// Grass and earth: a soft low thump with a short rustle of blades.
Buffer StepGrass(Step s) {
  Noise noise(s.Seed);
  Svf low, rustle;
  synth::OnePole soften;
  return Render(0.14, [&](double t) {
    const float thump = low.Process(noise.Next(), Sweep(t, 600, 200, 0.04) * s.Pitch, 0.8).Low *
                        AttackDecay(t, 0.004, 0.025) * 2.5f;
    const float blades = rustle.Process(noise.Next(), 2500 * s.Pitch, 0.8).Band *
                         AttackDecay(t, 0.005, 0.02) * 0.35f;
    const float body = static_cast<float>(std::sin(2 * kPi * 70 * s.Pitch * t)) *
                       AttackDecay(t, 0.003, 0.03) * 0.6f;
    return soften.LowPass(thump + blades + body, 5000);
  });
}

// Stone: a hard, short tock.
Buffer StepStone(Step s) {
  Noise noise(s.Seed);
  Svf crack;
  return Render(0.1, [&](double t) {
    const float click = crack.Process(noise.Next(), 2600 * s.Pitch, 2).Band * Decay(t, 0.01) * 1.2f;
    const float tock = static_cast<float>(std::sin(2 * kPi * 1100 * s.Pitch * t) * 0.4 +
                                          std::sin(2 * kPi * 160 * s.Pitch * t) * 0.5) *
                       Decay(t, 0.018);
    return click + tock;
  });
}

// Snow: a crunch of tiny grains packed together.
Buffer StepSnow(Step s) {
  Noise noise(s.Seed);
  double grains[14];
  for (double& g : grains)
    g = noise.Uniform() * 0.12;
  Svf band, low;
  return Render(0.2, [&](double t) {
    double env = 0;
    for (double g : grains)
      env += Decay(t - g, 0.006);
    const float crunch =
        band.Process(noise.Next(), 3000 * s.Pitch, 1.0).Band * static_cast<float>(env) * 0.6f;
    const float pack =
        low.Process(noise.Next(), 400 * s.Pitch, 0.7).Low * AttackDecay(t, 0.02, 0.05) * 0.8f;
    return (crunch + pack) * AttackDecay(t, 0.01, 0.07);
  });
}

// Wood: a hollow knock on a plank.
Buffer StepWood(Step s) {
  Noise noise(s.Seed);
  Svf click;
  return Render(0.16, [&](double t) {
    const double modes = std::sin(2 * kPi * 240 * s.Pitch * t) * Decay(t, 0.05) +
                         0.5 * std::sin(2 * kPi * 690 * s.Pitch * t) * Decay(t, 0.025);
    const float hit = click.Process(noise.Next(), 1500 * s.Pitch, 1.5).Band * Decay(t, 0.006);
    return static_cast<float>(modes * std::min(1.0, t / 0.001)) * 0.8f + hit;
  });
}

// Ice: a glassy tick with a slippery scrape.
Buffer StepIce(Step s) {
  Noise noise(s.Seed);
  Svf tick, scrape;
  return Render(0.14, [&](double t) {
    const double ring =
        std::sin(2 * kPi * 2900 * s.Pitch * t) * 0.5 + std::sin(2 * kPi * 4350 * s.Pitch * t) * 0.3;
    const float glass = static_cast<float>(ring) * Decay(t, 0.025);
    const float hit = tick.Process(noise.Next(), 6000, 0.8).High * Decay(t, 0.002);
    const float slide = scrape.Process(noise.Next(), Sweep(t, 5000, 2500, 0.08) * s.Pitch, 3).Band *
                        AttackDecay(t, 0.02, 0.03) * 0.7f;
    return glass * 0.6f + hit + slide;
  });
}

// A springboard stood on: a padded thud and a short low boing.
Buffer StepSpring(Step s) {
  Buffer out = StepGrass(s);
  Buffer boing = Render(0.22, [s](double t) {
    const double hz = 150 * s.Pitch * (1.0 + 0.1 * std::sin(2 * kPi * 22 * t));
    return static_cast<float>(std::sin(2 * kPi * hz * t)) * AttackDecay(t, 0.005, 0.06) * 0.6f;
  });
  synth::Mix(out, boing, 0, 1.0f, false);
  return out;
}

// --- The list -------------------------------------------------------------------------------

enum class Listed { Yes, No }; // No: loaded on demand by the game (level music, the splashes)

struct SoundDef {
  const char* Name;
  Buffer (*Make)();
  Listed InList;
  float Vol;     // the list's "vol"
  bool Loop;     // the list's "loop"
  bool EightBit; // stored as 8-bit samples
  float Peak;
};

constexpr float kMusic = 0.0f; // music is levelled by the tune itself: Peak is not applied
// An ambient loop levels itself too; the onset fade would click at its seam every time round.
constexpr float kAmbience = 0.0f;

constexpr SoundDef kSounds[] = {
    {"music_menu", music::MainMenu, Listed::Yes, 1.0f, true, false, kMusic},
    {"music_levelinfo", music::WorldMap, Listed::Yes, 1.0f, true, false, kMusic},
    {"intro", music::Intro, Listed::Yes, 1.0f, true, false, kMusic},
    {"menu_ontop", MenuOnTop, Listed::Yes, 0.6f, false, false, kEffectPeak},
    {"menu_enter", MenuEnter, Listed::Yes, 0.8f, false, false, kEffectPeak},
    {"jump", Jump, Listed::Yes, 0.6f, false, false, kEffectPeak},
    {"jump_high", JumpHigh, Listed::Yes, 0.7f, false, false, kEffectPeak},
    {"hurt", Hurt, Listed::Yes, 0.8f, false, false, kEffectPeak},
    {"dead", Dead, Listed::Yes, 0.9f, false, false, kEffectPeak},
    {"ai_hit", AiHit, Listed::Yes, 0.8f, false, false, kEffectPeak},
    {"kill", Kill, Listed::Yes, 0.8f, false, false, kEffectPeak},
    {"empty", Empty, Listed::Yes, 0.7f, false, true, kEffectPeak},
    {"shoot", Shoot, Listed::Yes, 0.6f, false, false, kEffectPeak},
    {"pickup", Pickup, Listed::Yes, 0.6f, false, false, kEffectPeak},
    {"pickup_ammo", PickupAmmo, Listed::Yes, 0.6f, false, false, kEffectPeak},
    {"gift", Gift, Listed::Yes, 0.8f, false, false, kEffectPeak},
    {"popup", Popup, Listed::Yes, 0.7f, false, false, kEffectPeak},
    {"end_mission", music::EndMission, Listed::Yes, 1.0f, false, false, kEffectPeak},
    {"game_over", music::GameOver, Listed::Yes, 1.0f, false, false, kEffectPeak},
    {"ctf_mode", music::CtfMode, Listed::Yes, 0.8f, false, false, kEffectPeak},
    // Ambient loops are listed: a level only fades its ambient in, it never loads one.
    {"amb_woods", ambience::Woods, Listed::Yes, 0.45f, true, false, kAmbience},
    {"amb_falls", ambience::Falls, Listed::Yes, 0.45f, true, false, kAmbience},
    {"amb_summit", ambience::Summit, Listed::Yes, 0.45f, true, false, kAmbience},
    {"music_level0", music::Meadow, Listed::No, 1.0f, true, false, kMusic},
    {"music_level1", music::Lake, Listed::No, 1.0f, true, false, kMusic},
    {"music_level2", music::SnowyNight, Listed::No, 1.0f, true, false, kMusic},
    {"music_level3", music::WoodsAtDusk, Listed::No, 1.0f, true, false, kMusic},
    {"splash_music", music::Storybook, Listed::No, 1.0f, true, false, kMusic},
    // Voices draw their noise from one running seed, so new tunes go last: the ones before them
    // sound as they always did.
    {"music_level4", music::FrozenFalls, Listed::No, 1.0f, true, false, kMusic},
    {"music_level5", music::AuroraSummit, Listed::No, 1.0f, true, false, kMusic},
};

// The two feet of a step differ a little: another grain of noise, a slightly lower pitch.
struct SurfaceSteps {
  int Kind;
  Buffer (*Make)(Step);
  uint32_t Seed;
  float Vol;
};

constexpr SurfaceSteps kSurfaces[] = {
    {databuild::level::kSurfaceEarth, StepGrass, 100, 0.5f},
    {databuild::level::kSurfaceWood, StepWood, 400, 0.5f},
    {databuild::level::kSurfaceStone, StepStone, 200, 0.45f},
    {databuild::level::kSurfaceSnow, StepSnow, 300, 0.5f},
    {databuild::level::kSurfaceIce, StepIce, 500, 0.4f},
    {databuild::level::kSurfaceSpring, StepSpring, 600, 0.5f},
};
constexpr const char* kFeet[] = {"fs1_", "fs2_"};
constexpr double kSecondFootPitch = 0.9;

std::string VolText(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string ListEntry(int section, const std::string& name, float vol, bool loop) {
  return "\r\n[" + std::to_string(section) + "]\r\nname=" + name + "\r\nvol=" + VolText(vol) +
         "\r\npitch=1\r\nloop=" + (loop ? "1" : "0") + "\r\n";
}

void WriteSound(const std::filesystem::path& dir, const std::string& name, Buffer b, float peak,
                bool eightBit) {
  if (peak > 0) {
    synth::FadeIn(b, kOnset);
    synth::Normalize(b, peak);
  }
  databuild::WriteFile(dir / (name + ".wav"), eightBit ? synth::Wav8(b) : synth::Wav16(b));
}

void BuildSounds(const databuild::Paths& paths) {
  const auto dir = paths.Out / "sfx";
  std::string list =
      "; The sounds loaded at start-up: name (sfx/<name>.wav), volume, pitch, loop.\r\n";
  int section = 0;
  for (const SoundDef& s : kSounds) {
    WriteSound(dir, s.Name, s.Make(), s.Peak, s.EightBit);
    if (s.InList == Listed::Yes) list += ListEntry(++section, s.Name, s.Vol, s.Loop);
  }
  for (const SurfaceSteps& surface : kSurfaces) {
    for (int foot = 0; foot < 2; ++foot) {
      const std::string name = kFeet[foot] + std::to_string(surface.Kind);
      const Buffer b =
          surface.Make({surface.Seed + foot * 7919u, foot == 0 ? 1.0 : kSecondFootPitch});
      WriteSound(dir, name, b, kEffectPeak, false);
      list += ListEntry(++section, name, surface.Vol, false);
    }
  }
  databuild::WriteFile(dir / "sound.mgi", list);
}

databuild::Registrar reg("sound", 30, BuildSounds);

} // namespace
