// The other actors' builder: the enemies (gfx/enemy/NAME+frame.dds), the snowball (gfx/kula.dds)
// and the pick-ups (gfx/goodies/goodie1..4.dds and goodie1ref.dds).
#include "art/actors.h"

#include "databuild.h"

#include <string>

namespace art {
namespace {

struct EnemyFiles {
  EnemyKind Kind;
  const char* Name;
  int WalkFrames;    // frames 0..WalkFrames-1
  int StunnedFrames; // frames 10..10+StunnedFrames-1
};
constexpr EnemyFiles kEnemies[] = {
    {EnemyKind::Teddy, "mis", 6, 4},       {EnemyKind::Snake, "waz", 6, 7},
    {EnemyKind::Bird, "ptak", 8, 4},       {EnemyKind::Ghost, "duch", 8, 5},
    {EnemyKind::Penguin, "pinguin", 7, 5}, {EnemyKind::Lizard, "jaszczur", 8, 4},
    {EnemyKind::Odd, "wtf", 7, 4},
};
constexpr int kSpriteSide = 256, kGoodieSide = 128, kBallSide = 64;

void BuildActors(const databuild::Paths& paths) {
  const auto enemyDir = paths.Out / "gfx" / "enemy";
  for (const EnemyFiles& e : kEnemies) {
    auto one = [&](int frame) {
      SavePicture(enemyDir / (e.Name + std::to_string(frame) + ".dds"), kSpriteSide, kSpriteSide,
                  [&](cairo_t* cr) { DrawEnemy(cr, e.Kind, frame); });
    };
    for (int f = 0; f < e.WalkFrames; ++f)
      one(f);
    for (int f = 10; f < 10 + e.StunnedFrames; ++f)
      one(f);
  }
  const auto goodieDir = paths.Out / "gfx" / "goodies";
  for (int kind = 1; kind <= 4; ++kind)
    SavePicture(goodieDir / ("goodie" + std::to_string(kind) + ".dds"), kGoodieSide, kGoodieSide,
                [&](cairo_t* cr) { DrawGoodie(cr, kind); });
  SavePicture(goodieDir / "goodie1ref.dds", kGoodieSide, kGoodieSide, DrawSweetShine);
  SavePicture(paths.Out / "gfx" / "kula.dds", kBallSide, kBallSide, DrawSnowball);
}

databuild::Registrar reg("art_actors", 21, BuildActors);

} // namespace
} // namespace art
