// The instruments and drums the game's music and effects are played on. Each voice renders one
// note (release tail included) at 22050 Hz; velocity 0..1 scales it.
#pragma once

#include "sound/synth.h"

namespace voices {

using synth::Buffer;

// Renders `seconds` of samples from fn(t in seconds). The last 5 ms fade out, so a voice cut
// short never ends on a click.
template <typename Fn> Buffer Render(double seconds, Fn fn) {
  Buffer b(static_cast<size_t>(synth::Samples(seconds)), 0.0f);
  for (size_t i = 0; i < b.size(); ++i)
    b[i] = fn(double(i) / synth::kRate);
  synth::FadeOut(b, 0.005);
  return b;
}

// Pitched voices: frequency in Hz, held seconds, velocity.
Buffer Pluck(double hz, double seconds, float velocity);        // a plucked string, guitar-like
Buffer Lead(double hz, double seconds, float velocity);         // a soft pulse lead with vibrato
Buffer Flute(double hz, double seconds, float velocity);        // breathy, with vibrato
Buffer Bell(double hz, double seconds, float velocity);         // an FM bell that rings on
Buffer MusicBox(double hz, double seconds, float velocity);     // a small tine, short and bright
Buffer Marimba(double hz, double seconds, float velocity);      // wooden bar with a mallet
Buffer Pad(double hz, double seconds, float velocity);          // slow, warm, filtered saws
Buffer Brass(double hz, double seconds, float velocity);        // bright saws with a filter swell
Buffer Bass(double hz, double seconds, float velocity);         // round triangle bass
Buffer PluckBass(double hz, double seconds, float velocity);    // a filtered saw that decays
Buffer Strings(double hz, double seconds, float velocity);      // a bowed section, slow to swell
Buffer Choir(double hz, double seconds, float velocity);        // voices singing "ah"
Buffer Glockenspiel(double hz, double seconds, float velocity); // steel bars, bright and high
Buffer Horn(double hz, double seconds, float velocity);         // a round French horn

// Drums and other unpitched hits.
Buffer Kick(float velocity);
Buffer Snare(float velocity);
Buffer HatClosed(float velocity);
Buffer HatOpen(float velocity);
Buffer Shaker(float velocity);
Buffer Rim(float velocity);
Buffer Clap(float velocity);
Buffer Tom(double hz, float velocity);
Buffer SleighBell(float velocity);
Buffer Brush(float velocity);
Buffer Crash(float velocity);
Buffer Bubble(double hz, float velocity); // a water drop that rises in pitch

// Adapts a drum to the sequencer's instrument signature (pitch and length ignored).
synth::Instrument Drum(Buffer (*hit)(float));

} // namespace voices
