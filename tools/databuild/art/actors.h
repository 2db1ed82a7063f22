// The other actors' pictures: the seven enemy kinds, the snowball and the pick-ups. The
// drawing functions are shared with the tutorial and story pictures.
#pragma once

#include "art/draw.h"

namespace art {

enum class EnemyKind { Teddy = 1, Snake, Bird, Ghost, Penguin, Lizard, Odd };

// Draws one frame of an enemy into the square (0, 0)-(256, 256) of the current user space:
// facing right, centred, feet on the bottom edge (the bird and the ghost float above it).
// Frames: 0.. walk cycle, 10.. stunned, as the enemy's animation tables number them.
void DrawEnemy(cairo_t* cr, EnemyKind kind, int frame);

// Pick-ups, into (0, 0)-(128, 128): 1 sweet (light, to be tinted), 2 gift, 3 snowball pack,
// 4 big gift. DrawSweetShine is the highlight drawn over the tinted sweet.
void DrawGoodie(cairo_t* cr, int kind);
void DrawSweetShine(cairo_t* cr);
// The thrown snowball into (0, 0)-(64, 64).
void DrawSnowball(cairo_t* cr);

} // namespace art
