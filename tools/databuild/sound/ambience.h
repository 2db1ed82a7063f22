// The ambient loops a level may name with "ambient": long, quiet, seamless beds of sound that
// play under the level's music.
#pragma once

#include "sound/synth.h"

namespace ambience {

synth::Buffer Woods();  // "amb_woods": wind in the leaves, crickets and a distant owl at dusk
synth::Buffer Falls();  // "amb_falls": water under ice, the lake ice creaking and pinging, wind
synth::Buffer Summit(); // "amb_summit": mountain wind, blown snow and a crystal shimmer

} // namespace ambience
